#pragma once
// Why a step on a file or a database failed, as far as the system says: SQLite's result code or
// the system's error number. The messages lead with the cause found here and guess none.

#include <QString>
#include <exception>

namespace store {

enum class FailureCause {
  Unknown,     // the system named no cause the user can act on
  NoRoom,      // the disk (or the user's quota) is full
  NoAccess,    // no right to read or write the file or its folder
  Unsuitable,  // the file is damaged, no database, or refuses what the program writes
  Missing,     // the file is gone
};

// The cause of SQLite's result code `code` (primary or extended).
FailureCause causeOfSqliteCode(int code);

// The cause of the system's error number `error` (errno) of a failed file operation.
FailureCause causeOfSystemError(int error);

// The cause of `e`: SQLite's result code for SQLite's errors, the error number for the system's
// (std::system_error, std::filesystem::filesystem_error), Unknown for anything else.
FailureCause causeOf(const std::exception& e);

// As causeOf, for a failure on the file `file`: a file that could not be opened because it is
// gone is Missing, not a lack of rights.
FailureCause causeOf(const std::exception& e, const QString& file);

}  // namespace store
