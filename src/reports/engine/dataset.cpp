/*
 * Builds datasets from store queries and keeps them in a registry keyed by name. A Dataset copies
 * every row of its query up front, so later reads never return to the query. The registry's
 * lookups throw std::out_of_range for any name that add did not create.
 */
#include "reports/engine/dataset.h"

#include <stdexcept>

namespace reports {

Dataset Dataset::fromQuery(const store::Query& query) {
  Dataset d;
  d.fields = query.columnNames();
  d.rows.reserve(size_t(query.rowCount()));
  for (int r = 0; r < query.rowCount(); ++r) d.rows.push_back(query.row(r));
  return d;
}

int Dataset::fieldIndex(const QString& name) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString Dataset::text(int row, const QString& field) const {
  const int column = fieldIndex(field);
  // An index out of range gives an empty string instead of throwing. This includes a row shorter
  // than the field list; for example, row 3 of a three-row dataset is past the end.
  if (column < 0 || row < 0 || row >= rowCount() || size_t(column) >= rows[size_t(row)].size()) return {};
  return rows[size_t(row)][size_t(column)].displayText();
}

// The map's operator[] default-constructs an empty Dataset; a name already present keeps its data.
void DatasetRegistry::add(const QString& name) { datasets_[name]; }

Dataset& DatasetRegistry::operator[](const QString& name) {
  const auto it = datasets_.find(name);
  if (it == datasets_.end()) throw std::out_of_range("no dataset named " + name.toStdString());
  return it->second;
}

const Dataset& DatasetRegistry::at(const QString& name) const {
  const auto it = datasets_.find(name);
  if (it == datasets_.end()) throw std::out_of_range("no dataset named " + name.toStdString());
  return it->second;
}

QStringList DatasetRegistry::names() const {
  QStringList names;
  for (const auto& [name, dataset] : datasets_) names << name;
  return names;
}

}  // namespace reports
