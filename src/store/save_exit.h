#pragma once
// Save-and-exit: the exit stamp on the conclusion records, packing the run's database into the
// working database file, and clearing what the run wrote into the working folder.

#include <QString>
#include <QStringList>
#include <string>

#include "store/working_archive.h"

namespace SQLite {
class Database;
}

namespace store {

struct Level;
class WorkingFolder;

// Writes the level's exit stamp (the office name or the own faculty) into every conclusion
// record that does not hold it yet; returns the number of records written. An empty value
// writes nothing: it would blank every record.
int applyExitStamp(SQLite::Database& db, const Level& level, const QString& value);

// The number of conclusion records that applyExitStamp would write.
int pendingExitStamps(SQLite::Database& db, const Level& level, const QString& value);

// True when `database` passes SQLite's check of its whole file and holds table xy
// (tableXyProblem).
ArchiveResult checkDatabase(const QString& database);

// The problems these checks find are said in the user's words (Indonesian): what was found in
// the file, as the start's message shows it.
//
// Why the database `schema` ("main", or the name a file is attached under) of `db` does not hold
// the table xy; empty when it does. The one rule of the start, the import, compilation and the
// save: SQLite finds a table by its name without regard to case, so a table "XY" is the table xy;
// it must be a plain table, no view or virtual table. Throws when the schema cannot be read.
QString tableXyProblem(SQLite::Database& db, const std::string& schema);

// Why the table xy of the database `schema` ("main", or the name a file is attached under) on
// `db` cannot be read by the program; empty when it can. It must be the table xy (tableXyProblem)
// without generated or hidden columns, holding every column of `requiredColumns`, in a file
// without triggers (triggerProblem). Compilation holds a submission file to it, an import the
// office's database.
QString xyTableProblem(SQLite::Database& db, const std::string& schema, const QStringList& requiredColumns);

// Why the table xy of `db` cannot be the office's working table; empty when it can. The file's
// text must be UTF-8, as the program binds it, and its table xy must pass xyTableProblem with
// every column of table xy, held in their order, as the windows read them by position. Reads only
// the schema; throws when SQLite cannot read it.
QString workingTableProblem(SQLite::Database& db);

// True when `database`, opened read-only, holds a table xy that can be the office's working table
// (workingTableProblem); what an import asks of the file that is to replace the office's.
ArchiveResult checkWorkingTable(const QString& database);

// What the start asks of the unpacked `database` before anything writes to it: refused as
// unsuitable (FailureCause::Unsuitable, the error saying what was found) when its schema reads and
// its table xy cannot be the working table (a view, a trigger, columns missing or out of order,
// text not in UTF-8, a schema SQLite finds malformed), which the run must not open for writing,
// or when the table's own constraints refuse the rows the run writes, tried as the run writes them
// in a transaction that is rolled back.
// A file that SQLite cannot read as a database at all is not refused here: opening it fails before
// anything is written, as for any file that is no database.
ArchiveResult checkWorkingTableAtStart(const QString& database);

// Packs the working folder's database into `workingFile`, replacing it only with an archive
// that was checked, and only when `mayReplace` (if given) allows it just before; a database
// that fails checkDatabase is not packed.
ArchiveResult packWorkingFile(const WorkingFolder& folder, const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace = {});

// What a successful save does with the files it no longer needs: the stamped copy of the
// database and the replaced working file. Removing a file of gigabytes frees its blocks, which
// takes seconds: `Keep` leaves them for removeSaveLeftovers, run when nobody waits any more.
enum class SaveLeftovers { Remove, Keep };

// What "7" packs for the level above: the working folder's database with the level's exit stamp
// `stampValue`, into `workingFile`. When a conclusion record still lacks the stamp, it is
// written into a copy of the database ("data/ds.dat") and the copy is packed: the run's own
// database is never rewritten, so a save that fails or is cut short leaves it as it was. As in
// packWorkingFile, only an archive of a sound database replaces the working file. With
// `SaveLeftovers::Keep` the replaced working file stays, until removeSaveLeftovers, under
// replacedWorkingFile(workingFile) (where the disk has hard links), and so does the stamped copy;
// a save that fails leaves neither. That second name moves the working file's change time (as its
// removal after a failed save does again): `relinked`, when given, is called right after each.
ArchiveResult saveWorkingFile(const WorkingFolder& folder, const Level& level, const QString& stampValue,
                              const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace = {},
                              SaveLeftovers leftovers = SaveLeftovers::Remove,
                              const std::function<void()>& relinked = {});

// Where a save keeps the working file it replaces: beside it, under the program's own hidden name
// for it (program_temporaries.h), which no start takes for a working file and no pack, import or
// unpacking writes.
QString replacedWorkingFile(const QString& workingFile);

// Removes what a save with `SaveLeftovers::Keep` left: the replaced working file and the stamped
// copy. A start removes them too, when the run that saved ended before it could.
void removeSaveLeftovers(const WorkingFolder& folder, const QString& workingFile);

// Removes the run's files from the working folder: the database, the templates, the scratch
// folders' contents (temporaries in "data" too). The folder itself and its "data" folder stay.
void clearWorkingSet(const WorkingFolder& folder, const Level& level);

}  // namespace store
