#pragma once
// What compiling a row must give, worked out here on its own terms, and helpers to read the rows
// of a database or a submission file.

#include <QString>
#include <vector>

#include "store/query.h"

namespace expect {

// Every row of table xy of a database, in table order, by the column order of the office table
// (a table with its columns in another order is read by name).
std::vector<store::Row> rows(const QString& database, const QString& where = QStringLiteral("1"));

// The rows of the database inside a submission file.
std::vector<store::Row> submissionRows(const QString& archive);

// The row compilation appends for `source` (read with rows()), stamped with `ownFaculty`; a
// conclusion record also carries `stampValue` in `stampColumn`, when both are given.
store::Row compiled(const store::Row& source, const QString& ownFaculty, const QString& stampColumn = QString(),
                    const QString& stampValue = QString());

// The first difference between two rows, by column name; empty when they are equal.
QString difference(const store::Row& actual, const store::Row& expected);

}  // namespace expect
