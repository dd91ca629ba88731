#pragma once
// A new office starts from an empty working database file: an archive whose "ds.dat" holds
// table xy with its 68 columns and no row.

#include <QString>

#include "store/working_archive.h"

namespace store {

// Creates an SQLite database file with the empty table xy. Throws on failure.
void createOfficeDatabase(const QString& path);

// Creates the working database file `archive` holding an empty office database.
ArchiveResult createEmptyWorkingFile(const QString& archive);

}  // namespace store
