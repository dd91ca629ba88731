/*
 * Maps a failure to one of the FailureCause values. SQLite result codes are mapped by their
 * primary code, system error numbers by errno, and exceptions by their dynamic type. causeOf tries
 * SQLite::Exception first, then std::system_error of the generic or system category. The overload
 * taking a file turns NoAccess into Missing when that file is no longer there.
 */
#include "store/failure_cause.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <cerrno>
#include <system_error>

namespace store {

FailureCause causeOfSqliteCode(int code) {
  // Only the low byte is the primary code, so an extended code such as SQLITE_READONLY_DBMOVED
  // maps like SQLITE_READONLY; codes not listed, SQLITE_IOERR among them, are Unknown.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return FailureCause::NoRoom;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return FailureCause::NoAccess;
    // The program's connections deny only what a trigger of the file would do.
    case SQLITE_AUTH:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return FailureCause::Unsuitable;
    default:
      return FailureCause::Unknown;
  }
}

FailureCause causeOfSystemError(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return FailureCause::NoRoom;
    case EACCES:
    case EPERM:
#ifdef EROFS
    case EROFS:
#endif
      return FailureCause::NoAccess;
    case ENOENT:
      return FailureCause::Missing;
    default:
      return FailureCause::Unknown;
  }
}

FailureCause causeOf(const std::exception& e) {
  if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e)) {
    // SQLite's own codes are positive; SQLiteCpp's own errors (a wrong column) carry -1.
    const int code = sqlite->getExtendedErrorCode() > 0 ? sqlite->getExtendedErrorCode() : sqlite->getErrorCode();
    return code > 0 ? causeOfSqliteCode(code) : FailureCause::Unknown;
  }
  // Codes of any other category are not error numbers, so such an exception stays Unknown.
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() || system->code().category() == std::system_category())
      return causeOfSystemError(system->code().value());
  return FailureCause::Unknown;
}

FailureCause causeOf(const std::exception& e, const QString& file) {
  const FailureCause cause = causeOf(e);
  // SQLITE_CANTOPEN, for one, maps to NoAccess; when the file is not there, Missing is the cause
  // the user can act on.
  return cause == FailureCause::NoAccess && !QFileInfo::exists(file) ? FailureCause::Missing : cause;
}

}  // namespace store
