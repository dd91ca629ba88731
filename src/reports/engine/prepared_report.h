#pragma once
// A prepared report: the pages a template and its datasets give, each a list of draw items in
// millimetres from the page's top-left corner, in painting order. The preview, the printer and
// PDF export all paint these pages.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

#include "reports/engine/template_model.h"

namespace reports {

// A text broken into lines as its rectangle's width less the inner gaps wraps it; the
// rectangle holds every line whole, and a clipped text paints nothing outside it.
struct TextItem {
  QString name;
  QRectF rect;
  QStringList lines;
  double lineHeight = 0;  // millimetres
  double firstLineTop = 0;  // millimetres from the page's top edge
  double gapX = 0;  // the inner gap left and right, millimetres
  FontSpec font;
  HAlign hAlign = HAlign::Left;
  bool clip = true;
  Frame frame;
  QString text() const { return lines.join(QLatin1Char('\n')); }
  // Where line `i` is written: between the gaps, one line high.
  QRectF lineRect(int i) const {
    return {rect.left() + gapX, firstLineTop + i * lineHeight, std::max(0.0, rect.width() - 2 * gapX), lineHeight};
  }
};

// A picture; a null image (missing or unreadable file) prints as a blank area.
struct PictureItem {
  QString name;
  QRectF rect;
  QImage image;
  bool keepAspectRatio = true;
  Frame frame;
};

struct LineItem {
  QString name;
  QPointF from;
  QPointF to;
  double width = 1;  // points
};

using DrawItem = std::variant<TextItem, PictureItem, LineItem>;

struct PreparedPage {
  Orientation orientation = Orientation::Portrait;
  QSizeF size;  // millimetres
  std::vector<DrawItem> items;

  std::vector<const TextItem*> texts() const;
  std::vector<const PictureItem*> pictures() const;
  std::vector<const LineItem*> lines() const;
  // The first text item of that name, or null.
  const TextItem* text(const QString& name) const;
  // Every text of the page, in painting order.
  QStringList allText() const;
};

struct PreparedReport {
  QString name;
  std::vector<PreparedPage> pages;
  PageSetup setup;  // the paper and margins the pages were laid out on
  // Lays the same report out again on another paper or margins; empty for a report that cannot.
  std::function<PreparedReport(const PageSetup&)> relayout;
  int pageCount() const { return int(pages.size()); }
};

}  // namespace reports
