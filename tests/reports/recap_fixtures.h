#pragma once
// Office databases for the recap views: office identity records with print parameters and
// signers, lecturer identity records, lecturer conclusion records and special-obligation
// conclusion records.

#include <QByteArray>
#include <QString>

#include "reports/engine/dataset.h"
#include "store/level.h"
#include "support/fixtures.h"

namespace recapfx {

struct Conclusion {
  QString id;
  QString name;  // w
  QString institution;  // pt
  QString faculty;      // fakultas
  QString a1 = QStringLiteral("3");
  QString year = QStringLiteral("2016/2017");
  QString semester = QStringLiteral("Ganjil");
  QByteArray sheet;  // the approval sheet; none when empty
};

Conclusion conclusion(const QString& id, const QString& name, const QString& institution, const QString& faculty,
                      const QString& a1 = QStringLiteral("3"));
void addConclusion(fixtures::OfficeDatabase& db, const Conclusion& c);
void addLecturerIdentity(fixtures::OfficeDatabase& db, const QString& id, const QString& institution,
                         const QString& department);

// The office identity record of `level`, with its signers and place-and-date line.
struct Office {
  QString name = QStringLiteral("UNIVERSITAS CONTOH");
  QString head = QStringLiteral("Prof. Dr. Hartono Wibisono");
  QString headNumber = QStringLiteral("0011223344");
  QString dean = QStringLiteral("Dr. Sri Rahayu");
  QString deanNumber = QStringLiteral("0099887766");
  QString faculty = QStringLiteral("TEKNIK");
  QString user = QStringLiteral("admin");
  QByteArray logo = fixtures::jpeg(64, 64);
};
void addOffice(fixtures::OfficeDatabase& db, const QString& identityType, const Office& office);

// The conclusions every recap test lists: six distinct records of 2016/2017 Ganjil (one of them
// stored twice), one of Genap and one of 2015/2016, over institutions and faculties that include
// a name equal to a column name and names holding a double quote; lecturer identity records of
// two institutions and two departments; and the office of `level` (twice, as two users) beside
// an office record of another level.
void addRecapData(fixtures::OfficeDatabase& db, const store::Level& level, const Office& office = Office());

// A special-obligation conclusion record of the period `start`-`last`.
struct Obligation {
  QString id;
  QString name;         // w
  QString institution;  // pt
  QString faculty;      // fakultas
  QString start = QStringLiteral("2015");  // tahun
  QString last = QStringLiteral("2019");   // semester
  QString position = QStringLiteral("Profesor");  // c1
  QString a1 = QStringLiteral("3");
  QString facultyParameters;  // i, j, k and l as a faculty's search left them; none when empty
};
Obligation obligation(const QString& id, const QString& name, const QString& institution, const QString& faculty,
                      const QString& start = QStringLiteral("2015"), const QString& last = QStringLiteral("2019"));
void addObligation(fixtures::OfficeDatabase& db, const Obligation& o);

// The records every special-obligation recap test lists: five distinct records of the period
// 2015-2019 (one of them stored twice), one of 2015-2020 and one of 2016-2020, over institutions
// and faculties that include a name equal to a column name and names holding a double quote; a
// lecturer conclusion of a faculty with no special-obligation record; lecturer identity records
// of two institutions and two departments; and the office of `level` (twice, as two users) beside
// an office record of another level.
void addObligationData(fixtures::OfficeDatabase& db, const store::Level& level, const Office& office = Office());

// A dataset of text values, for feeding templates directly.
reports::Dataset textTable(const QStringList& fields, const QList<QStringList>& rows);

}  // namespace recapfx
