#include "store/office_login.h"

#include "store/level.h"
#include "store/passwords.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace store {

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
  const PasswordCheck check = checkPassword(stored.toString(), typedPassword);
  if (!check.matches) return LoginOutcome::Refused;
  if (check.storedInClear)
    Query(db, QStringLiteral("update xy set passdb = :hash where user = :user and a = :a and passdb = :old"))
        .bindText(QStringLiteral("hash"), hashPassword(typedPassword))
        .bindText(QStringLiteral("user"), name)
        .bindText(QStringLiteral("a"), rowType)
        .bind(QStringLiteral("old"), stored)
        .exec();
  if (contextInstitutionType.isEmpty()) return LoginOutcome::IdentityNotEntered;
  return LoginOutcome::Accepted;
}

}  // namespace store
