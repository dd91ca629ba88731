#pragma once
// Office databases for the searches and the conclusion detail view: generated offices of every
// level (submission files written by the generator and compiled as the level compiles them),
// and small hand-filled lecturers whose every shown value is known.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "generator/generator.h"
#include "store/level.h"
#include "support/fixtures.h"

namespace searchfx {

// Compiles generated submission files for `level` into `db` and adds the office identity record
// of the level. `scratch` is a folder for the generated files; every `professorEvery`-th lecturer
// is a professor with a special-obligation record. Returns the lecturers.
std::vector<generator::Lecturer> addGeneratedOffice(fixtures::OfficeDatabase& db, store::LevelId level,
                                                    const QString& scratch, int professorEvery = 3);

// One performance row of the detail print.
struct Activity {
  QString type;
  QString description;  // b
  QString credits = QStringLiteral("2");  // e
};

// A lecturer with an identity record, one conclusion record and its performance rows, every
// value derived from the id so that a test can tell two lecturers apart.
struct Lecturer {
  QString id;
  QString name;
  QString institution = QStringLiteral("UNIVERSITAS A");
  QString faculty = QStringLiteral("TEKNIK");
  QString year = QStringLiteral("2016/2017");
  QString semester = QStringLiteral("Ganjil");
  bool identity = true;       // whether the lecturer identity record exists
  QString sheetName = QStringLiteral("Lembar_Pengesahan.pdf");
  store::Value sheet;          // the bytes of the approval sheet (NULL when not set)
  std::vector<Activity> activities;
};

void addLecturer(fixtures::OfficeDatabase& db, const Lecturer& lecturer);
// Only the lecturer's identity record.
void addLecturerIdentity(fixtures::OfficeDatabase& db, const Lecturer& lecturer);

// One obligation period of a professor: a special-obligation conclusion record, stored `copies`
// times as repeated compilations leave it.
struct Period {
  QString start = QStringLiteral("2015");  // tahun
  QString last = QStringLiteral("2019");   // semester
  QString sheetName = QStringLiteral("Pengesahan_Wajib.pdf");  // NULL when not set
  store::Value sheet;  // the approval sheet's bytes (NULL when not set)
  int copies = 1;
};

// A professor: the lecturer's identity record (when `lecturer.identity`) and a special-obligation
// conclusion record per period, every value derived from the id and the period's first year.
struct Professor {
  Lecturer lecturer;
  std::vector<Period> periods;
};

void addProfessor(fixtures::OfficeDatabase& db, const Professor& professor);
QString obligationField(const Professor& p, const Period& period, const QString& column);

// The values a lecturer's records hold, as addLecturer writes them.
QString identityField(const Lecturer& l, const QString& column);
QString conclusionField(const Lecturer& l, const QString& column);

}  // namespace searchfx
