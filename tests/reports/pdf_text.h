#pragma once
// Reads back a PDF the program wrote, with the poppler tools: its text and its page sizes.

#include <QSizeF>
#include <QString>
#include <QVector>

namespace pdf {

// The text of every page as `pdftotext -layout` gives it; pages are separated by form feeds.
QString text(const QString& pdf);
// The size of every page in points (width x height).
QVector<QSizeF> pageSizes(const QString& pdf);

}  // namespace pdf
