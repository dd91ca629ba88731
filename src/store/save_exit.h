#pragma once
// Save-and-exit: the exit stamp on the conclusion records, packing the run's database into the
// working database file, and clearing what the run wrote into the working folder.

#include <QString>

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

// True when `database` passes SQLite's check of its whole file and holds table xy.
ArchiveResult checkDatabase(const QString& database);

// Packs the working folder's database into `workingFile`, replacing it only with an archive
// that was checked, and only when `mayReplace` (if given) allows it just before; a database
// that fails checkDatabase is not packed.
ArchiveResult packWorkingFile(const WorkingFolder& folder, const QString& workingFile, const Progress& progress,
                              const std::function<ArchiveResult()>& mayReplace = {});

// Removes the run's files from the working folder: the database, the templates, the scratch
// folders' contents. The folder itself and its "data" folder stay.
void clearWorkingSet(const WorkingFolder& folder, const Level& level);

}  // namespace store
