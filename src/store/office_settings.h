#pragma once
// What the settings window does to the office's data: Clear Data, the check and replacement of
// the working database file by an imported one, and the change of the login password.

#include <QString>

#include "store/working_archive.h"

namespace SQLite {
class Database;
}

namespace store {

struct Level;

// Empties the database but for the office's own identity (the record of the level's identity
// type with the login, its logo and password) and the lecturer identity records of the login or
// of no user, and leaves exactly one assessor account of each kind ("1" "nqveqa9" and
// "2" "vbswls6") with `assessorPassword`. One transaction: a failure throws and changes nothing.
void clearOfficeData(SQLite::Database& db, const Level& level, const QString& loginName,
                     const QString& assessorPassword);

// True when `archive` is a zip whose entry "ds.dat" is an intact SQLite database whose table xy
// the program can use (checkWorkingTable) and which lets the office of `level` in: it holds an
// office identity record of the level's type with a login and a password (holdsOfficeLogin). The
// entry is unpacked to `scratch` for the check and removed again.
ArchiveResult checkImportFile(const QString& archive, const QString& scratch, const Level& level);

// Replaces `workingFile` by a copy of `chosen`: the copy is written beside the working file,
// checked as above and renamed over it. On any failure the working file is untouched and no
// copy stays behind. Choosing the working file itself replaces nothing.
ArchiveResult importWorkingFile(const QString& chosen, const QString& workingFile, const QString& scratch,
                                const Level& level);

// Removes the copy beside `workingFile` that an import cut short left behind (the program's own
// name for it, program_temporaries.h), and no other file.
void removeImportTemporaries(const QString& workingFile);

// Changes the login password of `loginName`: the old password must match the stored one as the
// login checks it, the new one must not be empty nor longer than the login's password box takes.
// Both are taken in capitals (toCapitalsKeepingLength), as the login's password box delivers
// them. The new password is stored as a hash in the office identity record(s) of the level's
// type with that login only.
// False, changing nothing, when the old password does not match, the new one is empty or too
// long, or there is no such record.
bool changeLoginPassword(SQLite::Database& db, const Level& level, const QString& loginName,
                         const QString& oldPassword, const QString& newPassword);

}  // namespace store
