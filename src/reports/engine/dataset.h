#pragma once
// The data a report reads: named datasets, each a snapshot of the rows a window listed. A
// template reaches a dataset by its name and a field by its column name.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "store/query.h"

namespace reports {

struct Dataset {
  QStringList fields;
  std::vector<store::Row> rows;

  // The rows and column names a reading query returned.
  static Dataset fromQuery(const store::Query& query);

  int rowCount() const { return int(rows.size()); }
  bool isEmpty() const { return rows.empty(); }
  int fieldIndex(const QString& name) const;  // compared without regard to case; -1 when absent
  // The text of a field of row `row`; empty for an unknown field or row.
  QString text(int row, const QString& field) const;
};

// The datasets a report can reach, by name. Only the names it was made with exist.
class DatasetRegistry {
 public:
  void add(const QString& name);
  bool contains(const QString& name) const { return datasets_.count(name) > 0; }
  // Throws std::out_of_range for a name the registry was not made with.
  Dataset& operator[](const QString& name);
  const Dataset& at(const QString& name) const;
  QStringList names() const;

 private:
  std::map<QString, Dataset> datasets_;
};

}  // namespace reports
