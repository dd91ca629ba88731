#pragma once
// The office identity record: what the identity panel enters and the reports print.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

namespace SQLite {
class Database;
}

namespace store {

struct Level;

struct OfficeIdentity {
  QString institutionType;  // jpt
  QString unitName;         // pt
  QString head;             // rektor
  QString faculty;          // fakultas, and its copy c3
  QString dean;             // dekan
  QString department;       // jurusan
  QString departmentHead;   // kajur
  QByteArray logo;          // JPEG bytes
  std::array<QString, 5> roleTitles;  // a1 to a5
  QString city;             // u
  QString headNidn;         // v
  QString deanNidn;         // w
  QString departmentHeadNidn;  // z
};

// Captions of the identity panel and role titles that an institution type sets. An empty
// text leaves the caption or title as it is.
struct InstitutionTitles {
  std::array<QString, 5> captions;  // head, dean, faculty, department, department head
  std::array<QString, 5> roleTitles;
};
// The titles of `type` at `level`; false when the type is not one of the level's.
bool institutionTitles(const Level& level, const QString& type, InstitutionTitles* titles);

enum class IdentitySave { Saved, NoOwnRecord };

// Saves the office's own identity record (type of the level, user `login`) and, where the
// level propagates, stamps the institution onto the identity records of the levels below.
// One transaction: when the own record is not there nothing is changed. The place-and-date
// line is written from the city saved here. Throws on a failing statement (nothing changed).
IdentitySave saveOfficeIdentity(SQLite::Database& db, const Level& level, const QString& login,
                                const OfficeIdentity& identity, const QDate& today);

// The place-and-date line written into the own record at login.
void writePlaceAndDate(SQLite::Database& db, const Level& level, const QString& login, const QString& line);

}  // namespace store
