#pragma once
// Generator of realistic submission files for any compilation level, for tests, benchmarks and
// demonstrations. Deterministic: the same options give the same rows and the same evidence bytes.
//
//   generator::Options o;
//   o.level = store::LevelId::University;   // the level that will compile the files
//   o.folder = "/tmp/demo";
//   o.files = 3;
//   const auto files = generator::generate(o);   // three faculty working files "*.ext1"
//
// What a file holds depends on the level that compiles it:
//  - into a faculty ("*.ext"): the database of one lecturer, as the lecturer's own tool writes it:
//    the lecturer identity record with its evidence files and photo, the two assessor accounts,
//    per semester the performance rows of the four record types (each with evidence files) and
//    the conclusion record with its approval sheet, and for professors the obligation items and
//    the special-obligation conclusion with its approval sheet (optionally the professor output
//    records too);
//  - into a university ("*.ext1"): the working database of a faculty: its office identity record
//    and the rows of its lecturers as the faculty compiled them, with the faculty's exit stamp;
//  - into the coordinator ("*.ext2"): the working database of a university: its office identity
//    record and the rows of its faculties as the university compiled them, with its exit stamp.
// Text is Windows-1252 (names with accents included); evidence files are random bytes, which no
// packer can shrink.

#include <QString>
#include <QStringList>
#include <vector>

#include "store/level.h"

namespace generator {

struct Options {
  store::LevelId level = store::LevelId::Faculty;  // the level that compiles the generated files
  QString folder;                                   // where the files are written (created when missing)
  int files = 3;                                    // number of files
  qint64 totalBytes = 0;       // when > 0: files are written until they total at least this size
  int lecturers = 3;           // lecturers per faculty (a lecturer file always holds one)
  int faculties = 2;           // faculties per university (coordinator level)
  int semesters = 2;           // semesters reported, "Ganjil" of startYear first
  int startYear = 2015;
  int activitiesPerType = 3;   // performance rows per record type and semester (1 to 10)
  int evidencePerActivity = 2; // evidence files per performance row (0 to 5)
  qint64 evidenceSize = 16 * 1024;  // bytes of every evidence file and approval sheet
  int professorEvery = 3;      // every n-th lecturer is a professor; 0 for none
  // Adds the professor output records (publications, proceedings, patents, works of art) to
  // lecturer files. Their `h` holds a title, so a compiling faculty refuses such a file.
  bool professorOutputs = false;
  quint32 seed = 1;
  QString namePrefix;          // file names; "dosen", "fakultas" or "universitas" by level
};

struct Lecturer {
  QString nidn;
  QString name;  // full name with titles
  QString faculty;
  QString institution;
  bool professor = false;
};

struct GeneratedFile {
  QString path;  // the submission file
  QString name;  // its name without extension
  qint64 rows = 0;
  qint64 bytes = 0;
  std::vector<Lecturer> lecturers;
};

// Writes the submission files. Throws std::runtime_error when a file cannot be written.
std::vector<GeneratedFile> generate(const Options& options);

// The level whose working database files `level` compiles (the lecturer level has none).
QString lowerLevelName(store::LevelId level);

}  // namespace generator
