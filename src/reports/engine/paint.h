#pragma once
// One painting of prepared pages serves the preview, the printer and PDF export.

#include <QString>

#include "reports/engine/prepared_report.h"

class QPainter;
class QPagedPaintDevice;

namespace reports {

// Paints `page` with its top-left corner at the painter's origin, at the resolution of the
// painter's device; a transformation already set on the painter (a zoom) applies on top.
void paintPage(const PreparedPage& page, QPainter& painter);

// Paints every page on a paged device (a printer or a PDF writer), each page with its own
// orientation, edge to edge. False when the device cannot be painted on.
bool paintReport(const PreparedReport& report, QPagedPaintDevice& device);

// Writes the report as a PDF file, replacing `path` only when the whole file was written.
bool exportPdf(const PreparedReport& report, const QString& path, QString* error);

}  // namespace reports
