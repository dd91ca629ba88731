/*
 * Turns prepared pages, measured in millimetres, into painter calls on any paint device. Scale
 * converts millimetres and points into the device's logical pixels. paintPage sends each item to
 * its own routine in list order, so later items cover earlier ones. paintReport sets each page's
 * layout before painting that page. exportPdf runs it through a PDF writer over a save file that
 * is committed only on success.
 */
#include "reports/engine/paint.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace reports {
namespace {

// Millimetres to the device's pixels.
class Scale {
 public:
  // The x and y scales stay separate for devices whose dpi differs between the axes, and pen
  // widths follow the horizontal dpi. At 300 dpi one millimetre is about 11.8 pixels and one point
  // about 4.17.
  explicit Scale(const QPaintDevice& device)
      : x_(device.logicalDpiX() / 25.4), y_(device.logicalDpiY() / 25.4), perPoint_(device.logicalDpiX() / 72.0) {}
  QPointF point(const QPointF& mm) const { return {mm.x() * x_, mm.y() * y_}; }
  QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
  double y(double mm) const { return mm * y_; }
  // A pen is never thinner than one device pixel, so a 0.1 pt frame still shows on a screen.
  double pen(double points) const { return std::max(1.0, points * perPoint_); }

 private:
  double x_;
  double y_;
  double perPoint_;
};

QFont paintingFont(const FontSpec& style) {
  QFont font(style.family);
  font.setPointSizeF(style.pointSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

Qt::Alignment alignment(HAlign h) {
  switch (h) {
    case HAlign::Center:
      return Qt::AlignHCenter;
    case HAlign::Right:
      return Qt::AlignRight;
    case HAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

void paintFrame(const Frame& frame, const QRectF& mm, QPainter& painter, const Scale& scale) {
  if (!frame.any()) return;
  painter.setPen(QPen(Qt::black, scale.pen(frame.width), Qt::SolidLine, Qt::SquareCap));
  const QRectF r = scale.rect(mm);
  if (frame.top) painter.drawLine(r.topLeft(), r.topRight());
  if (frame.bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
  if (frame.left) painter.drawLine(r.topLeft(), r.bottomLeft());
  if (frame.right) painter.drawLine(r.topRight(), r.bottomRight());
}

void paintText(const TextItem& item, QPainter& painter, const Scale& scale) {
  painter.save();
  // IntersectClip keeps any clip the caller already set. The restore below undoes both clip and
  // font before the frame is drawn, so the frame itself is never clipped.
  if (item.clip) painter.setClipRect(scale.rect(item.rect), Qt::IntersectClip);
  painter.setFont(paintingFont(item.font));
  painter.setPen(Qt::black);
  for (int i = 0; i < item.lines.size(); ++i) {
    // Each line is centred vertically in its own line box. TextDontClip lets glyphs spill past
    // that box, so only item.clip cuts them.
    painter.drawText(scale.rect(item.lineRect(i)), int(alignment(item.hAlign) | Qt::AlignVCenter | Qt::TextDontClip),
                     item.lines[i]);
  }
  painter.restore();
  paintFrame(item.frame, item.rect, painter, scale);
}

void paintPicture(const PictureItem& item, QPainter& painter, const Scale& scale) {
  if (!item.image.isNull()) {
    QRectF target = scale.rect(item.rect);
    if (item.keepAspectRatio) {
      const QSizeF fitted = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
      // The fitted size is centred in the target; a 200x100 image in a 50x50 box becomes 50x25,
      // starting 12.5 pixels down.
      target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    painter.drawImage(target, item.image);
  }
  paintFrame(item.frame, item.rect, painter, scale);
}

void paintLine(const LineItem& item, QPainter& painter, const Scale& scale) {
  painter.setPen(QPen(Qt::black, scale.pen(item.width)));
  painter.drawLine(scale.point(item.from), scale.point(item.to));
}

QPageLayout pageLayout(const PreparedPage& page) {
  // page.size is already turned, so it is put back short side first and the orientation turns it
  // again; 297x210 landscape gives 210x297 plus Landscape.
  const QSizeF portrait(std::min(page.size.width(), page.size.height()), std::max(page.size.width(), page.size.height()));
  return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                     page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

}  // namespace

void paintPage(const PreparedPage& page, QPainter& painter) {
  const Scale scale(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const DrawItem& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) paintText(*text, painter, scale);
    else if (const auto* picture = std::get_if<PictureItem>(&item)) paintPicture(*picture, painter, scale);
    else if (const auto* line = std::get_if<LineItem>(&item)) paintLine(*line, painter, scale);
  }
  painter.restore();
}

bool paintReport(const PreparedReport& report, QPagedPaintDevice& device) {
  if (report.pages.empty()) return true;
  device.setPageLayout(pageLayout(report.pages.front()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (size_t i = 0; i < report.pages.size(); ++i) {
    if (i > 0) {
      // The next layout has to be set before newPage for that page to take its own size and
      // orientation.
      device.setPageLayout(pageLayout(report.pages[i]));
      if (!device.newPage()) return false;
    }
    paintPage(report.pages[i], painter);
  }
  return painter.end();
}

bool exportPdf(const PreparedReport& report, const QString& path, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  bool painted = false;
  {
    QPdfWriter writer(&file);
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("Kompilasi"));
    writer.setResolution(300);
    painted = paintReport(report, writer);
    if (report.pages.empty()) {
      // A report without pages still gives a valid file of one blank page.
      QPainter blank(&writer);
      painted = blank.end();
    }
  }
  // Without commit the save file discards what was written, so a failed painting leaves any
  // existing file at path as it was.
  if (!painted || !file.commit()) {
    if (error) *error = painted ? file.errorString() : QStringLiteral("PDF tidak dapat ditulis");
    return false;
  }
  return true;
}

}  // namespace reports
