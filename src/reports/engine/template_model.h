#pragma once
// A report template as the program's own XML format describes it: pages with their paper
// orientation and margins, bands on the pages, and the objects a band prints. Lengths are in
// millimetres, positions of objects relative to the top-left corner of their band.

#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <vector>

namespace reports {

enum class Orientation { Portrait, Landscape };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FontSpec {
  QString family = QStringLiteral("Arial");
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec& o) const {
    return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic;
  }
};

// The sides of a rectangle that carry a line, and its width in points.
struct Frame {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  double width = 1;
  bool any() const { return left || top || right || bottom; }
};

// One piece of a text object's content: fixed text, a field of a dataset or the number of the
// band's row.
struct TextPart {
  enum class Kind { Literal, Field, Line };
  Kind kind = Kind::Literal;
  QString text;     // Literal
  QString dataset;  // Field
  QString field;    // Field
};

// One pixel at 96 dots per inch, in millimetres: the unit of the text gaps below.
constexpr double kScreenPixelMm = 25.4 / 96;

struct TextObject {
  QString name;
  QRectF rect;
  std::vector<TextPart> parts;
  FontSpec font;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wordWrap = true;
  bool clip = true;
  Frame frame;
  // The inner gap between the object's edges and its text: 2 pixels left and right, 1 pixel top
  // and bottom, unless the template sets another.
  double gapX = 2 * kScreenPixelMm;
  double gapY = kScreenPixelMm;
};

// A picture read from a file beside the program when the report is prepared.
struct PictureObject {
  QString name;
  QRectF rect;
  QString file;  // a bare file name
  bool keepAspectRatio = true;
  Frame frame;
};

// A straight line from (left, top) to (left + width, top + height).
struct LineObject {
  QString name;
  QRectF geometry;
  double width = 1;  // points
};

struct ReportObject {
  enum class Kind { Text, Picture, Line };
  Kind kind = Kind::Text;
  TextObject text;
  PictureObject picture;
  LineObject line;
};

// A header prints once before the rows of the master data band that follows it, and only when
// that band prints at least one row. A master data band prints once per row of its dataset.
struct Band {
  enum class Kind { Header, MasterData };
  Kind kind = Kind::MasterData;
  QString name;
  QString dataset;  // master data bands only
  double height = 0;
  std::vector<ReportObject> objects;
};

// A page of the template, A4 unless the print's page setup chooses another paper; its bands
// continue on further pages of the same layout when they do not fit.
struct TemplatePage {
  QString name;
  Orientation orientation = Orientation::Portrait;
  double marginLeft = 10;
  double marginTop = 10;
  double marginRight = 10;
  double marginBottom = 10;
  std::vector<Band> bands;

  double paperWidth() const { return orientation == Orientation::Portrait ? 210 : 297; }
  double paperHeight() const { return orientation == Orientation::Portrait ? 297 : 210; }
};

struct Template {
  QString name;
  std::vector<TemplatePage> pages;
};

// A paper the user can print on, portrait (width below height), in millimetres.
struct PaperSize {
  QString name;
  QSizeF size;
};
// The papers offered for a print, A4 first.
const std::vector<PaperSize>& paperSizes();

// The paper and margins chosen for one print in place of the template's A4 and margins; each
// template page keeps its orientation.
struct PageSetup {
  PaperSize paper = {QStringLiteral("A4"), QSizeF(210, 297)};
  bool ownMargins = false;  // false: every page keeps the template's margins
  QMarginsF margins = QMarginsF(10, 10, 10, 10);  // left, top, right, bottom
};

}  // namespace reports
