#include "store/office_login.h"

#include <QStringList>

#include <algorithm>

#include "store/capitals.h"
#include "store/level.h"
#include "store/passwords.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace store {
namespace {

// The password box of earlier versions turned each change to full capitals, in which a character
// may grow ("ß" -> "SS"), and put the cursor back where it was: typed straight through, the
// characters after a grown one landed in front of its tail ("STRASE99S" for "straße99").
QString typedThroughEarlierBox(const QString& password) {
  QString text;
  qsizetype cursor = 0;
  for (qsizetype i = 0; i < password.size();) {
    const bool pair =
        password.at(i).isHighSurrogate() && i + 1 < password.size() && password.at(i + 1).isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    const qsizetype room = kPasswordMaxLength - text.size();
    if (room > 0) {
      const QString key = password.mid(i, std::min(units, room));
      text.insert(cursor, key);
      cursor += key.size();
      text = text.toUpper().left(kPasswordMaxLength);
      cursor = std::min(cursor, text.size());
    }
    i += units;
  }
  return text;
}

// The forms in which earlier versions hashed `password`, other than itself: in full capitals, as
// a paste gave it (cut to what the box took), and as typing it straight through gave it. None
// when no character of it has a capital that the rule of today leaves alone.
QStringList earlierForms(const QString& password) {
  if (password.toUpper() == toCapitalsKeepingLength(password)) return {};
  const QString full = password.toUpper().left(kPasswordMaxLength);
  QStringList forms{full, typedThroughEarlierBox(password)};
  forms.removeDuplicates();
  forms.removeAll(password);
  return forms;
}

struct StoredPasswordCheck {
  bool matches = false;
  bool replace = false;  // the stored value should be replaced by the hash of the password as given
};

// A stored value that an earlier version made of the password matches too, a hash as well as
// the clear text an older file kept ("STRASSE99", as its upper-casing box typed "straße99"). A
// hash stays as it is: the other passwords that gave the same earlier form (the same word typed
// in capitals, or with "ss") keep opening the office. A clear text is to be replaced by the hash
// of itself, which lets in the same passwords.
StoredPasswordCheck checkStoredPassword(const QString& stored, const QString& password) {
  const PasswordCheck check = checkPassword(stored, password);
  if (check.matches) return {true, check.storedInClear};
  for (const QString& form : earlierForms(password))
    if (checkPassword(stored, form).matches) return {true, check.storedInClear};
  return {};
}

}  // namespace

void createFirstUser(SQLite::Database& db, const Level& level, const QString& name, const QString& password) {
  Query(db, QStringLiteral("insert into xy (user, passdb, a) values (:user, :passdb, :a)"))
      .bindText(QStringLiteral("user"), name)
      .bindText(QStringLiteral("passdb"), hashPassword(password))
      .bindText(QStringLiteral("a"), level.identityType)
      .exec();
}

bool holdsOfficeLogin(SQLite::Database& db, const Level& level) {
  // The names the login list offers, with a password the login can compare with.
  Query q(db, QStringLiteral("select 1 from xy where a = :type and user <> '' and user <> :assessor1 "
                             "and user <> :assessor2 and length(passdb) > 0 limit 1"));
  q.bindText(QStringLiteral("type"), level.identityType)
      .bindText(QStringLiteral("assessor1"), xy::kAssessorLogin1)
      .bindText(QStringLiteral("assessor2"), xy::kAssessorLogin2)
      .openFirst();
  return !q.isEmpty();
}

LoginOutcome checkLogin(SQLite::Database& db, const QString& name, const QString& typedPassword,
                        const QString& contextInstitutionType) {
  Query q(db, QStringLiteral("select passdb, a from xy where user = :user and a in (:t1, :t2, :t3) limit 1"));
  const QStringList types = xy::type::officeIdentityTypes();
  q.bindText(QStringLiteral("user"), name)
      .bindText(QStringLiteral("t1"), types[0])
      .bindText(QStringLiteral("t2"), types[1])
      .bindText(QStringLiteral("t3"), types[2])
      .open();
  const Value stored = q.first(0);
  const QString rowType = q.first(1).toString();

  if (stored.toString().isEmpty() || name.isEmpty()) return LoginOutcome::Refused;
  if (name == xy::kAssessorLogin1 || name == xy::kAssessorLogin2) return LoginOutcome::Refused;
  const StoredPasswordCheck check = checkStoredPassword(stored.toString(), typedPassword);
  if (!check.matches) return LoginOutcome::Refused;
  if (check.replace)
    Query(db, QStringLiteral("update xy set passdb = :hash where user = :user and a = :a and passdb = :old"))
        .bindText(QStringLiteral("hash"), hashPassword(stored.toString()))
        .bindText(QStringLiteral("user"), name)
        .bindText(QStringLiteral("a"), rowType)
        .bind(QStringLiteral("old"), stored)
        .exec();
  if (contextInstitutionType.isEmpty()) return LoginOutcome::IdentityNotEntered;
  return LoginOutcome::Accepted;
}

}  // namespace store
