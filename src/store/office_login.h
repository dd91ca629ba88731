#pragma once
// The office's logins: the first user and the login check.

#include <QString>

namespace SQLite {
class Database;
}

namespace store {

struct Level;

// The longest password the login's password box takes. No longer password is ever stored: the
// login could never deliver it, and the office would be locked out.
constexpr int kPasswordMaxLength = 50;

// Creates the office identity record of a new office: its login name, its password (as a
// hash) and the level's identity type; every other column stays NULL.
void createFirstUser(SQLite::Database& db, const Level& level, const QString& name, const QString& password);

// True when `db` holds what the start needs to let the office of `level` in: an office identity
// record of the level's type with a login name (not an assessor account's) and a stored password.
bool holdsOfficeLogin(SQLite::Database& db, const Level& level);

enum class LoginOutcome {
  Refused,             // unknown name, wrong password or an assessor account
  IdentityNotEntered,  // all holds but the institution type of the login context is empty
  Accepted,
};

// Checks a login against the office identity records (any level's type) of that name: the
// first such row's password decides. `typedPassword` is taken as the login's password box gives
// it, in capitals (toCapitalsKeepingLength). A hash that an earlier version made of the password
// in full capitals ("SS" for "ß"), pasted or typed straight through its box, matches too and is
// kept as it is, so that every password that opened the office before ("STRASSE99" as well as
// "STRAßE99") still does. A password still stored in the clear matches in the same forms as its
// hash would, and is replaced by that hash when it matched.
LoginOutcome checkLogin(SQLite::Database& db, const QString& name, const QString& typedPassword,
                        const QString& contextInstitutionType);

}  // namespace store
