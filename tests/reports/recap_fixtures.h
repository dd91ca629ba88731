#pragma once
// Office databases for the recap views: office identity records with print parameters and
// signers, lecturer identity records and lecturer conclusion records.

#include <QByteArray>
#include <QString>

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

}  // namespace recapfx
