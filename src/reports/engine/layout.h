#pragma once
// The layout pass: a template and its datasets give the pages of a prepared report. Pure but
// for reading the pictures the template names; text is measured with the fonts the system has
// (QtGui), so a QGuiApplication must exist.

#include <QString>
#include <stdexcept>

#include "reports/engine/dataset.h"
#include "reports/engine/prepared_report.h"
#include "reports/engine/template_model.h"
#include "store/indonesian_error.h"

namespace reports {

// A template that names a dataset the registry does not hold.
class LayoutError : public store::IndonesianError {
 public:
  explicit LayoutError(const QString& text) : store::IndonesianError(text) {}
};

// Pictures are read from `pictureFolder`; the pages are of the paper and margins of `setup`.
// Throws LayoutError.
PreparedReport layoutReport(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder,
                            const PageSetup& setup = PageSetup());

// The report laid out as layoutReport does, able to be laid out again with another page setup
// from its preview: it keeps the template and refers to `datasets`, which must stay as they
// are while the report is shown.
PreparedReport prepareReport(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder);

// The lines a text takes in a rectangle `width` millimetres wide, and the height of one line.
struct WrappedText {
  QStringList lines;
  double lineHeight = 0;
};
WrappedText wrapText(const QString& text, const FontSpec& font, double width, bool wordWrap);

// The width in millimetres of one line of text, measured as wrapText measures it.
double textWidth(const QString& line, const FontSpec& font);

// Whether `item` shows `query` (without regard to case, a wrapped text read as one line).
bool showsText(const TextItem& item, const QString& query);
// Where on the page `item` shows `query`: one area per occurrence within a line, or the whole
// item where the text runs over a line break.
std::vector<QRectF> foundTextAreas(const TextItem& item, const QString& query);

}  // namespace reports
