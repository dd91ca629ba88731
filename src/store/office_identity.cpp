/*
 * Maps the identity columns of table xy to OfficeIdentity fields and writes them.
 * saveOfficeIdentity builds each UPDATE from a column list with assignments, then bindIdentity
 * asks identityValue for each column's value, read from the field table, the logo, the
 * place-and-date line or the role titles. The propagating update runs before the own-record update
 * in one transaction, so a missing own record undoes both. institutionTitles serves a type's
 * captions and role titles from a fixed table, limited to the types the level offers.
 */
#include "store/office_identity.h"

#include <SQLiteCpp/Transaction.h>

#include <QStringList>

#include "store/month_names.h"
#include "store/level.h"
#include "store/query.h"

namespace store {
namespace {

// Pairs an institution type text with the captions and role titles it sets.
struct TypeTitles {
  const char* type;
  InstitutionTitles titles;
};

// Matched by exact text, first match wins. POLITEKNIK_2 sets only three captions and titles; its
// last two are empty.
const TypeTitles kTypeTitles[] = {
    {"UNIVERSITAS",
     {{"Nama Rektor", "Nama Dekan", "Nama Fakultas", "Nama Jurusan/Prodi", "Nama Ketua Jurusan/Prodi"},
      {"Rektor", "Dekan", "FAKULTAS", "Jurusan/PRODI", "Ketua Jurusan/Prodi"}}},
    {"INSTITUT",
     {{"Nama Rektor", "Nama Dekan", "Nama Fakultas", "Nama Jurusan/Prodi", "Nama Ketua Jurusan/Prodi"},
      {"Rektor", "Dekan", "FAKULTAS", "Jurusan/PRODI", "Ketua Jurusan/Prodi"}}},
    {"SEKOLAH TINGGI",
     {{"Nama Ketua", "Nama Ketua Prodi", "Nama Prodi", "Nama Jurusan", "Nama Ketua Jurusan"},
      {"Ketua", "Ketua Prodi", "PRODI", "Jurusan", "Ketua Jurusan"}}},
    {"POLITEKNIK",
     {{"Nama Direktur", "Nama Ketua Prodi", "Nama Prodi", "Nama Jurusan", "Nama Ketua Jurusan"},
      {"Direktur", "Ketua Prodi", "PRODI", "Jurusan", "Ketua Jurusan"}}},
    {"POLITEKNIK_1",
     {{"Nama Direktur", "Nama Ketua Prodi", "Nama Prodi", "Nama Jurusan", "Nama Ketua Jurusan"},
      {"Direktur", "Ketua Prodi", "PRODI", "Jurusan", "Ketua Jurusan"}}},
    {"POLITEKNIK_2",
     {{"Nama Direktur", "Nama Ketua Jurusan", "Nama Jurusan", "", ""}, {"Direktur", "Ketua Jurusan", "JURUSAN", "", ""}}},
};

// A column name and the OfficeIdentity text member bound to it; identityValue reads the member
// through the pointer.
struct IdentityText {
  const char* column;
  QString OfficeIdentity::*field;
};
// Both fakultas and c3 resolve to faculty, so each save writes the same text to the two columns.
const IdentityText kIdentityTexts[] = {
    {"jpt", &OfficeIdentity::institutionType}, {"pt", &OfficeIdentity::unitName},
    {"rektor", &OfficeIdentity::head},         {"fakultas", &OfficeIdentity::faculty},
    {"c3", &OfficeIdentity::faculty},          {"dekan", &OfficeIdentity::dean},
    {"jurusan", &OfficeIdentity::department},  {"kajur", &OfficeIdentity::departmentHead},
    {"u", &OfficeIdentity::city},              {"v", &OfficeIdentity::headNidn},
    {"w", &OfficeIdentity::deanNidn},          {"z", &OfficeIdentity::departmentHeadNidn}};
// Position in this list is the roleTitles index: a1 takes roleTitles[0], a5 takes roleTitles[4].
const QStringList kRoleColumns = {"a1", "a2", "a3", "a4", "a5"};

// Logo goes as a blob, b as the given line, listed text columns from their members, a1 to a5 from
// roleTitles; any other column yields a default Value().
Value identityValue(const OfficeIdentity& id, const QString& column, const QString& placeAndDate) {
  if (column == QLatin1String("logo")) return Value::blob(id.logo);
  if (column == QLatin1String("b")) return Value::text(placeAndDate);
  for (const IdentityText& t : kIdentityTexts)
    if (column == QLatin1String(t.column)) return Value::text(id.*t.field);
  const int role = kRoleColumns.indexOf(column);
  return role >= 0 ? Value::text(id.roleTitles[size_t(role)]) : Value();
}

// Binds the identity's values to the statement's parameters named after their columns.
void bindIdentity(Query& q, const QStringList& columns, const OfficeIdentity& id, const QString& placeAndDate) {
  for (const QString& c : columns) q.bind(c, identityValue(id, c, placeAndDate));
}

// Quotes each name and reuses it as the parameter name: for pt and logo it gives "pt" = :pt,
// "logo" = :logo.
QString assignments(const QStringList& columns) {
  QStringList parts;
  for (const QString& c : columns) parts << QStringLiteral("\"%1\" = :%1").arg(c);
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// False both when the level does not offer the type and when an offered type has no table row;
// titles is written only on success.
bool institutionTitles(const Level& level, const QString& type, InstitutionTitles* titles) {
  if (!level.institutionTypes.contains(type)) return false;
  for (const TypeTitles& t : kTypeTitles) {
    if (type != QLatin1String(t.type)) continue;
    *titles = t.titles;
    // The faculty level writes the department title in capitals.
    if (level.departmentTitleInCapitals) titles->roleTitles[3] = titles->roleTitles[3].toUpper();
    return true;
  }
  return false;
}

IdentitySave saveOfficeIdentity(SQLite::Database& db, const Level& level, const QString& login,
                                const OfficeIdentity& identity, const QDate& today) {
  // Returning before commit rolls back the propagation as well as the own update.
  SQLite::Transaction transaction(db);
  if (!level.propagatedTypes.isEmpty()) {
    QStringList params;
    // One placeholder per propagated type: two types give :type0, :type1 inside the in list.
    for (int i = 0; i < level.propagatedTypes.size(); ++i) params << QStringLiteral(":type%1").arg(i);
    Query propagate(db, QStringLiteral("update xy set %1 where a in (%2)")
                            .arg(assignments(level.propagatedColumns), params.join(QStringLiteral(", "))));
    // An empty place-and-date line is passed here, so a b column among the propagated ones
    // receives empty text.
    bindIdentity(propagate, level.propagatedColumns, identity, QString());
    for (int i = 0; i < level.propagatedTypes.size(); ++i)
      propagate.bindText(QStringLiteral("type%1").arg(i), level.propagatedTypes[i]);
    propagate.exec();
  }
  // All 19 columns of the own record, including the logo and the b line built from the saved city
  // and today.
  const QStringList own = {"jpt", "pt", "rektor", "fakultas", "dekan", "jurusan", "kajur", "logo", "a1", "a2",
                           "a3",  "a4", "a5",     "c3",       "u",     "v",       "w",     "z",    "b"};
  Query update(db, QStringLiteral("update xy set %1 where user = :login and a = :type").arg(assignments(own)));
  bindIdentity(update, own, identity, placeAndDateLine(identity.city, today));
  update.bindText(QStringLiteral("login"), login).bindText(QStringLiteral("type"), level.identityType);
  if (update.exec() == 0) return IdentitySave::NoOwnRecord;  // the transaction rolls back
  transaction.commit();
  return IdentitySave::Saved;
}

// Runs in no transaction of its own and touches only column b; when no own record matches, nothing
// is reported.
void writePlaceAndDate(SQLite::Database& db, const Level& level, const QString& login, const QString& line) {
  Query(db, QStringLiteral("update xy set b = :b where user = :login and a = :type"))
      .bindText(QStringLiteral("b"), line)
      .bindText(QStringLiteral("login"), login)
      .bindText(QStringLiteral("type"), level.identityType)
      .exec();
}

}  // namespace store
