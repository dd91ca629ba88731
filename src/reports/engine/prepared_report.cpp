/*
 * Sorts a page's draw items by kind and looks up texts by name. Each getter returns pointers into
 * the page's own items, so they stay valid only while that vector is neither changed nor
 * destroyed.
 */
#include "reports/engine/prepared_report.h"

namespace reports {
namespace {
template <class T>
std::vector<const T*> itemsOf(const std::vector<DrawItem>& items) {
  std::vector<const T*> found;
  for (const DrawItem& item : items)
    if (const T* t = std::get_if<T>(&item)) found.push_back(t);
  return found;
}
}  // namespace

std::vector<const TextItem*> PreparedPage::texts() const { return itemsOf<TextItem>(items); }
std::vector<const PictureItem*> PreparedPage::pictures() const { return itemsOf<PictureItem>(items); }
std::vector<const LineItem*> PreparedPage::lines() const { return itemsOf<LineItem>(items); }

// A name used twice finds only its first text in painting order.
const TextItem* PreparedPage::text(const QString& name) const {
  for (const TextItem* t : texts())
    if (t->name == name) return t;
  return nullptr;
}

QStringList PreparedPage::allText() const {
  QStringList all;
  // One entry per text item, with that item's lines joined by newlines.
  for (const TextItem* t : texts()) all << t->text();
  return all;
}

}  // namespace reports
