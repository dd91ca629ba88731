#pragma once
// Reads report templates in the program's own XML format:
//
//   <report>
//     <page orientation="landscape" marginLeft="10" ...>
//       <header name="Header1" height="6"> objects </header>
//       <masterdata name="MasterData1" dataset="frxDBDataset1" height="8"> objects </masterdata>
//     </page>
//   </report>
//
// with the objects
//   <text left= top= width= height= font= size= bold= italic= align= valign= wrap= clip=
//         frame= frameWidth= gapX= gapY=>fixed text, [Dataset."field"] and [Line]</text>
//   <picture left= top= width= height= file="pt.jpg" keepAspectRatio= frame= frameWidth=/>
//   <line left= top= width= height= lineWidth=/>
// Lengths in millimetres, font sizes and line widths in points; gapX and gapY are the inner gaps
// between a text object's edges and its text (2 and 1 pixels at 96 dpi when not given). A template holds no script and
// no statement; anything the format does not know is an error with its line and column.

#include <QIODevice>
#include <QString>
#include <stdexcept>

#include "reports/engine/template_model.h"
#include "store/indonesian_error.h"

namespace reports {

class TemplateError : public store::IndonesianError {
 public:
  TemplateError(const QString& templateName, qint64 line, qint64 column, const QString& reason);
  QString text() const { return QString::fromUtf8(what()); }
  qint64 line() const { return line_; }
  qint64 column() const { return column_; }
  QString reason() const { return reason_; }

 private:
  qint64 line_;
  qint64 column_;
  QString reason_;
};

// Parses a template; `name` only names it in errors. Throws TemplateError.
Template parseTemplate(QIODevice& device, const QString& name);

// The file `path` names, its file name compared without regard to case ("1.Fr3" finds
// "1.fr3"); empty when the folder holds no such file.
QString findFileIgnoringCase(const QString& path);

// Reads the template file `path` (found without regard to case). Throws TemplateError when the
// file cannot be read or is damaged. `found` tells whether the file exists; a missing file
// gives an empty template.
Template loadTemplateFile(const QString& path, bool* found = nullptr);

}  // namespace reports
