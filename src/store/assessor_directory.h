#pragma once
// The assessor directory: an SQLite file supplied from outside ("ses.ext1" in the working
// folder) with one table `cek` of assessors. The program only reads it: it is opened read-only
// for each search, as every SQLite file from outside is (store::openDatabase), and closed again,
// and never created when it is missing.

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "store/indonesian_error.h"
#include "store/query.h"

namespace store {

class AssessorDirectoryMissing : public IndonesianError {
 public:
  using IndonesianError::IndonesianError;
};

// The columns of a search result, in order: row number, name, institution, field of science,
// assessor number.
const QStringList& assessorColumns();

// The assessors whose name, institution or field of science holds `keyword` (compared as SQLite's
// `like` does: letter case of plain letters ignored, "%" and "_" kept as wildcards), in table
// order. Throws AssessorDirectoryMissing when the file is not there, and the database's error when
// it cannot be read.
std::vector<Row> searchAssessors(const QString& directoryFile, const QString& keyword);

}  // namespace store
