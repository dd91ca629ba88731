#pragma once
// The merge of one submission file into the office's own table xy.
//
// A submission file is a working database file of the level below: a zip archive with the one
// entry "ds.dat". Only that entry is unpacked, to a fixed scratch name; the copy is attached to
// the main connection read-only, by a bound path, checked (table xy is a plain table holding the
// columns the merge reads, the file holds no trigger) and appended by one INSERT ... SELECT in one
// transaction: a file either arrives whole or leaves no row behind. The copy is always detached
// and removed again. Columns are matched by name, so the order of the file's columns is free.

#include <QString>
#include <QStringList>
#include <functional>

namespace SQLite {
class Database;
}

namespace compile {

// The columns every appended row receives, in table order: all of table xy but `n`, `q`, `t`.
QStringList appendedColumns();
// The columns a submission file's xy must have: the appended ones but `c3`, which the merge
// stamps with the own faculty.
QStringList requiredColumns();
// Record types whose approval sheets (`af`, `ai`, `ak`) travel with them.
QStringList conclusionTypes();

struct MergeOutcome {
  bool ok = false;
  qint64 rows = 0;  // rows appended
  QString error;    // why the file was refused (for logs and tests; the window shows its message)
  // Set when the file was not refused but found no room on the working folder's disk (for its
  // unpacked copy, or for its rows in the office's database): about the bytes it needs there.
  qint64 spaceNeeded = 0;
  explicit operator bool() const { return ok; }
  bool outOfSpace() const { return !ok && spaceNeeded > 0; }
};

struct MergeHooks {
  // Called once the submission's database is unpacked, before it is appended.
  std::function<void()> unpacked;
  // Called now and then during long work (unpacking, appending) so that the caller can keep its
  // window responsive. Never called more often than every few milliseconds of work.
  std::function<void()> tick;
};

// The office's exit stamp (the column and the value that save-and-exit writes into every
// conclusion record). Compilation writes it into the conclusion records it appends, so that the
// first save after a compilation finds them stamped and need not rewrite them, approval sheets
// and all. No view of the office's own level reads that column of conclusion records. An empty
// column or value stamps nothing.
struct ConclusionStamp {
  QString column;
  QString value;
};

// Appends every row of table xy of the SQLite database file `database` to the table xy of
// `main`, converted as compilation converts them, with `c3` := `ownFaculty` and the conclusion
// records carrying `stamp`. On failure nothing is appended; a database that cannot grow for want
// of room is outOfSpace().
MergeOutcome appendDatabase(SQLite::Database& main, const QString& database, const QString& ownFaculty,
                            const MergeHooks& hooks = {}, const ConclusionStamp& stamp = {});

// Unpacks the entry "ds.dat" of the submission file `archive` to `scratchDatabase` (a stale file
// of that name is removed first, so it is never appended in place of this one), appends it as
// appendDatabase does and removes the scratch copy again. A disk without room for the copy is
// outOfSpace(), not a refusal of the file.
MergeOutcome appendSubmissionFile(SQLite::Database& main, const QString& archive, const QString& scratchDatabase,
                                  const QString& ownFaculty, const MergeHooks& hooks = {},
                                  const ConclusionStamp& stamp = {});

}  // namespace compile
