#pragma once
// An office database holding two lecturers (identity, conclusion, special-obligation conclusion
// and performance rows each), the office's own identity record and the two assessor accounts;
// and an assessor directory.

#include <QString>
#include <QStringList>

#include "support/fixtures.h"

namespace identity {

inline const QString kLecturerA = QStringLiteral("1001");
inline const QString kLecturerB = QStringLiteral("2002");

// Lecturer A's identity record comes first in table order; each identity record holds a file in
// every evidence slot ("<slot column>-<NIDN>.pdf" holding "<bytes column>:<NIDN>").
void addTwoLecturers(fixtures::OfficeDatabase& db);

// The assessor account pair ("1" and "2") of the lecturer with that NIDN, as a compiled office
// database holds one per lecturer: login names "<assessor>-<nidn>", passwords "<assessor>:<nidn>".
void addAssessorAccountsOf(fixtures::OfficeDatabase& db, const QString& nidn);

// Every row matching `where` with every column as its type and bytes, in table order: two
// dumps are equal exactly when those rows are byte-identical.
QStringList dumpRows(const QString& databasePath, const QString& where);

// Rowid of the first row matching `where`.
qint64 rowidOf(const QString& databasePath, const QString& where);
QString textOf(const QString& databasePath, const QString& sql);

// An assessor directory with table `cek`.
void writeAssessorDirectory(const QString& path);

}  // namespace identity
