// What an office waits for at start and at "7", against doing the same work the plain way, in the
// same run. Every row times the whole of what the user waits for: a start from launching the
// built program (copied into a program folder beside the working database file, offscreen) until
// its login panel offers the names, through its own timers (Qt's start, the one second before the
// opening, unpacking, opening the database); "7", driven through the program's own windows
// (offscreen), from the press until the windows are gone (exit stamp, packing, SQLite's check of
// the database, rename and flush), and, in its own column, until the run ended (freeing what the
// save left behind, which nobody watches).
//   bench_archive [size in MiB, default 1024; 4096 for 4 GiB] [scratch folder, default /tmp]
//                 [parts, default office,evidence,text] [rounds, default 3]
// The scratch folder needs about 8 times the size free; each part removes its files before the
// next.
// 1. A university office database of that size, compiled by the program from generated faculty
//    files (conclusion records with approval sheets), as a file of an older tool without the
//    program's indexes (any index dropped before packing): the first start (the program builds
//    the indexes) against the sqlite3 shell building the program's nine indexes on the same
//    database and against cp+sync of the database and reading it once; "7" right after the
//    compilation, after the office name changed (every conclusion record stamped in a copy) and
//    in the next run with nothing changed, against the packing anchor.
// 2. Two office databases of that size (evidence files of incompressible bytes; text only): the
//    first start of the database as an older tool leaves it (no index) against the sqlite3 shell
//    building the nine indexes on the same database and cp+sync; then, with the program's indexes
//    built into the database before packing (as every start after the first finds it), "7" and
//    the start against their anchors and zip -1 (the level the program deflates at), and, for
//    the record, SQLite's check alone and the peak resident memory of packing in a child.
// The anchors do what the program does, the plain way: a database the program stores is packed
// against cp onto the old file and a flush; one it deflates against gzip -1 and a flush; a start
// unpacks against cp and a flush (a deflated database also against gzip -d and a flush). The
// sides of a row take turns, round by round, each starting with no dirty pages of earlier steps
// waiting to be written (sync); every side prints its minimum and median, and every ratio is
// printed for both.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <cstdio>

#include "compile/merge.h"
#include "generator/generator.h"
#include "store/connection.h"
#include "store/level.h"
#include "store/new_office.h"
#include "store/passwords.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "support/office_run.h"
#include "support/own_home.h"
#include "support/program_start.h"

namespace {

using bench::Side;
using bench::Timings;

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("RAHASIA");

// Runs `program`; its standard output goes to the file `output` when one is given.
void run(const QString& program, const QStringList& args, const QString& output = QString()) {
  QProcess p;
  p.setProgram(program);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (!output.isEmpty()) p.setStandardOutputFile(output);
  p.start(program, args);
  p.waitForFinished(-1);
  if (p.exitCode() != 0) std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

// The office identity record of `level` with a user who logs in.
void addOfficeIdentity(SQLite::Database& db, store::LevelId level, const QString& officeName) {
  SQLite::Statement identity(db, "insert into xy (a, user, passdb, jpt, pt, fakultas, u) "
                                 "values (?, ?, ?, 'UNIVERSITAS', ?, 'FAKULTAS BENCH', 'BANDUNG')");
  identity.bind(1, store::level(level).identityType.toStdString());
  identity.bind(2, kUser.toStdString());
  identity.bind(3, store::hashPassword(kPassword).toStdString());
  identity.bind(4, officeName.toStdString());
  identity.exec();
}

// An office database of `mib` MiB (its pages counted as they are added) of the faculty level:
// lecturer rows with evidence files (random bytes) or with text only.
void generate(const QString& path, qint64 mib, bool evidence) {
  QFile::remove(path);
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  db.exec("pragma journal_mode = off; pragma synchronous = off");
  SQLite::Transaction tx(db);
  addOfficeIdentity(db, store::LevelId::Faculty, QStringLiteral("UNIVERSITAS BENCH"));
  SQLite::Statement insert(db, "insert into xy (a, b, c, d, id, tahun, semester, n, q) values "
                               "('KINERJA BIDANG PENDIDIKAN', ?1, ?2, ?3, ?4, '2016/2017', 'Ganjil', ?5, ?6)");
  SQLite::Statement pages(db, "pragma page_count");
  const qint64 pageSize = db.execAndGet("pragma page_size").getInt64();
  const auto size = [&] {
    pages.executeStep();
    const qint64 bytes = pages.getColumn(0).getInt64() * pageSize;
    pages.reset();
    return bytes;
  };
  QRandomGenerator rng(7);
  const qint64 target = mib * 1024 * 1024;
  QByteArray blob(evidence ? 256 * 1024 : 0, Qt::Uninitialized);
  const int rowsBetweenChecks = evidence ? 1 : 64;
  for (int row = 0; row % rowsBetweenChecks != 0 || size() < target; ++row) {
    const std::string b = "Mengajar mata kuliah Kalkulus " + std::to_string(row % 97) + " kelas " + std::to_string(row % 13);
    const std::string c = "Kuliah (tatap muka, praktikum, tutorial) pada program sarjana semester ganjil";
    const std::string d = "Surat Keputusan Dekan nomor " + std::to_string(1000 + row % 500) + "/FT/2016";
    insert.bind(1, b);
    insert.bind(2, c);
    insert.bind(3, d);
    insert.bind(4, std::to_string(1000000 + row % 400));
    if (evidence) {
      rng.fillRange(reinterpret_cast<quint32*>(blob.data()), size_t(blob.size() / 4));
      insert.bind(5, blob.constData(), int(blob.size()));
      insert.bind(6, blob.constData(), int(blob.size()));
    } else {
      insert.bind(5, std::string("bukti-") + std::to_string(row) + ".pdf");
      insert.bind(6, std::string("laporan-") + std::to_string(row) + ".pdf");
    }
    insert.exec();
    insert.reset();
  }
  tx.commit();
}

// The peak of this process image (getrusage would report the parent's peak, which an exec keeps).
long peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// fsync of a file and of its folder.
void flush(const QString& file) { run("sync", {file, QFileInfo(file).absolutePath()}); }

void copyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  run("cp", {from, to});
}

// The anchor of packing a stored database: cp onto the file it replaces (as packing replaces the
// working file) and a flush. The old file is put back, untimed, before each round.
Side copyOntoOldFileAndFlush(const QString& from, const QString& to) {
  return {[=] { copyFile(from, to); }, [=] {
            return bench::timed([&] {
              run("cp", {from, to});
              flush(to);
            });
          }};
}

// gzip -1 of the database and a flush: the anchor of packing a deflated database.
Side gzipAndFlush(const QString& db, const QString& gz) {
  return {[=] { QFile::remove(gz); }, [=] {
            return bench::timed([&] {
              run("gzip", {"-1", "-c", db}, gz);
              flush(gz);
            });
          }};
}

// gzip -d of the gzip -1 file `gz` and a flush: the plain way of unpacking a deflated database.
Side gunzipAndFlush(const QString& gz, const QString& out) {
  return {[=] { QFile::remove(out); }, [=] {
            return bench::timed([&] {
              run("gzip", {"-d", "-c", gz}, out);
              flush(out);
            });
          }};
}

// zip -1 of the database and a flush.
Side zipAndFlush(const QString& db, const QString& zip) {
  return {[=] { QFile::remove(zip); }, [=] {
            return bench::timed([&] {
              run("zip", {"-q", "-1", "-j", zip, db});
              flush(zip);
            });
          }};
}

// A program folder holding one working database file (and the program, for the starts that
// launch it), a working folder, and the archive each round starts from (copied into place
// untimed: the working file that a save replaces is a file of the office's size, as it is for
// the office).
struct Office {
  store::LevelId level;
  QString programFolder;
  QString workingFolder;
  QString workingFile;
  QString startingArchive;

  bench::ProgramStart program() const { return bench::ProgramStart(level, programFolder, workingFolder); }

  // Everything a run left in the program folder goes, the program's copy excepted.
  void placeWorkingFile() const {
    QDir().mkpath(programFolder);
    QDir(workingFolder).removeRecursively();
    for (const QString& name : QDir(programFolder).entryList(QDir::Files | QDir::Hidden))
      if (name != program().programName()) QFile::remove(programFolder + QLatin1Char('/') + name);
    run("cp", {startingArchive, workingFile});
  }
  void clear() const {
    QDir(programFolder).removeRecursively();
    QDir(workingFolder).removeRecursively();
  }
};

// How long a start of a database of `bytes` may take before the program is taken to hang (a
// message nobody answers): two minutes and one more per GiB.
double startLimitSeconds(qint64 bytes) { return 120 + 60 * double(bytes) / (1024.0 * 1024 * 1024); }

// The start of the program, launched, until its login panel offers the names, in turns with
// `anchors`. A start that ended or hung before it offered them is said and counts as failed.
std::vector<Timings> startInTurns(const Office& office, int rounds, const std::vector<Side>& anchors,
                                  qint64 databaseBytes) {
  const bench::ProgramStart program = office.program();
  Side start{[&] {
               office.placeWorkingFile();
               program.placeProgram();
             },
             [&] { return program.timed(startLimitSeconds(databaseBytes)); }};
  std::vector<Side> sides = anchors;
  sides.push_back(start);
  return bench::takeTurns(rounds, sides);
}

// "7" of a logged-in run, in turns with `anchors`. The last two timings are "7" until the windows
// are gone and until the run ended. `saved`, when given, receives a copy of the last saved file.
std::vector<Timings> saveInTurns(const Office& office, int rounds, const std::vector<Side>& anchors,
                                 const QString& saved = QString()) {
  std::unique_ptr<bench::OfficeRun> running;
  Timings ended;
  Side press{[&] {
               running.reset();
               office.placeWorkingFile();
               running = std::make_unique<bench::OfficeRun>(office.level, office.programFolder, office.workingFolder);
               if (running->start() < 0 || !running->logIn(kUser, kPassword))
                 std::fprintf(stderr, "the start or the login failed\n");
             },
             [&] {
               const bench::OfficeRun::Press p = running->pressSeven();
               if (p.ended < 0) std::fprintf(stderr, "\"7\" did not end the run\n");
               ended.add(p.ended);
               return p.windowsClosed;
             }};
  std::vector<Side> sides = anchors;
  sides.push_back(press);
  std::vector<Timings> t = bench::takeTurns(rounds, sides);
  t.push_back(ended);
  running.reset();
  if (!saved.isEmpty()) copyFile(office.workingFile, saved);
  return t;
}

void printSide(const char* name, const Timings& t) { std::printf("    %-44s %s\n", name, qPrintable(t.text())); }

// The sqlite3 shell building the program's nine indexes, each statement on its own as the shell
// runs them, on a copy of `database` put in place untimed before each round.
Side sqliteShellBuildsTheIndexes(const QString& database, const QString& copy) {
  QStringList statements;
  for (const std::string& sql : store::indexStatements()) statements << QString::fromStdString(sql);
  const QString script = statements.join(QStringLiteral("; "));
  return {[=] { copyFile(database, copy); }, [=] { return bench::timed([&] { run("sqlite3", {copy, script}); }); }};
}

// The first start of `office`, whose archive holds `database` as a file of an older tool leaves
// it (none of the program's indexes), in turns with the sqlite3 shell building the indexes on a
// copy of that database and with `plain` (what the start does the plain way). Prints the row.
void measureFirstStart(const Office& office, int rounds, const QString& database, const QString& copy,
                       const std::pair<const char*, Side>& plain) {
  const QString shellCopy = copy + QStringLiteral(".sqlite3");
  const std::vector<Timings> first = startInTurns(
      office, rounds, {sqliteShellBuildsTheIndexes(database, shellCopy), plain.second}, QFileInfo(database).size());
  QFile::remove(shellCopy);
  std::printf("  first start, no index (launch, unpacking, building the indexes) until the login panel offers the "
              "names\n");
  printSide("sqlite3 shell building the nine indexes", first[0]);
  printSide(plain.first, first[1]);
  printSide("the first start", first[2]);
  std::printf("    %s sqlite3 shell building the indexes (target <= 0.7)\n", qPrintable(bench::ratios(first[2], first[0])));
  std::printf("    %s %s\n", qPrintable(bench::ratios(first[2], first[1])), plain.first);
}

// Prints the rows of a "7": the anchors, "7" until the windows are gone and until the run ended,
// and their ratios to the first anchor (and to the others).
void printSave(const char* what, const std::vector<const char*>& anchorNames, const std::vector<Timings>& t,
               const char* target) {
  std::printf("  %s\n", what);
  for (size_t i = 0; i < anchorNames.size(); ++i) printSide(anchorNames[i], t[i]);
  const Timings& windows = t[anchorNames.size()];
  const Timings& ended = t[anchorNames.size() + 1];
  printSide("\"7\" from the press until the windows are gone", windows);
  printSide("\"7\" from the press until the run ended", ended);
  for (size_t i = 0; i < anchorNames.size(); ++i) {
    std::printf("    until the windows are gone: %s %s%s\n", qPrintable(bench::ratios(windows, t[i])), anchorNames[i],
                i == 0 ? target : "");
    std::printf("    until the run ended:        %s %s\n", qPrintable(bench::ratios(ended, t[i])), anchorNames[i]);
  }
}

// Packs `db` as the working file of `level` would be packed.
QString packed(const QString& db, const QString& archive) {
  if (!store::packDatabase(db, archive)) std::fprintf(stderr, "packing %s failed\n", qPrintable(db));
  return archive;
}

// A university office that compiled generated faculty files of about `mib` MiB, through the
// program's compilation, on a connection without the program's indexes (a file of an older tool).
void compileOffice(const QString& path, const QString& dir, qint64 mib, const QString& officeName) {
  generator::Options o;
  o.level = store::LevelId::University;
  o.folder = dir + "/kiriman";
  o.totalBytes = mib * 1024 * 1024;
  o.lecturers = 20;
  o.semesters = 4;
  o.evidenceSize = 64 * 1024;
  const std::vector<generator::GeneratedFile> files = generator::generate(o);
  QFile::remove(path);
  store::createOfficeDatabase(path);
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
  addOfficeIdentity(db, store::LevelId::University, officeName);
  const compile::ConclusionStamp stamp{"pt", officeName};
  for (const generator::GeneratedFile& f : files) {
    const compile::MergeOutcome r = compile::appendSubmissionFile(db, f.path, dir + "/kompi/ds.dat", "FAKULTAS BENCH", {}, stamp);
    if (!r) std::fprintf(stderr, "compilation failed: %s\n", qPrintable(r.error));
    QFile::remove(f.path);
  }
  QDir(dir + "/kiriman").removeRecursively();
  QDir(dir + "/kompi").removeRecursively();
}

// A file of an older tool has none of the program's indexes: any index on the table is dropped
// (and the room it took given back), so that the first start builds them all. The number dropped.
int dropIndexes(const QString& database) {
  SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READWRITE);
  std::vector<QString> names;
  SQLite::Statement list(db, "select name from sqlite_master where type = 'index' and sql is not null");
  while (list.executeStep()) names.push_back(QString::fromStdString(list.getColumn(0).getString()));
  // An index's name is no value a statement can bind: it is quoted as SQL quotes names.
  for (QString name : names) db.exec(("drop index \"" + name.replace('"', "\"\"") + "\"").toStdString());
  if (!names.empty()) db.exec("vacuum");
  return int(names.size());
}

qint64 count(const QString& database, const char* sql) {
  SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet(sql).getInt64();
}

// Reads the whole file once.
void readOnce(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  std::vector<char> buffer(1 << 20);
  while (f.read(buffer.data(), qint64(buffer.size())) > 0) {
  }
}

void measureOffice(const QString& dir, qint64 mib, int rounds) {
  std::printf("university office of %lld MiB compiled from generated faculty files: generating...\n", mib);
  std::fflush(stdout);
  const QString older = dir + "/bench-office-older.dat";
  const QString officeName = "UNIVERSITAS BENCH";
  compileOffice(older, dir, mib, officeName);
  const int dropped = dropIndexes(older);
  const qint64 size = QFileInfo(older).size();
  std::printf("  database %.1f MiB, %lld conclusion records, %lld indexes (%d dropped)\n", size / 1048576.0,
              count(older, "select count(*) from xy where a in ('kesimpulan', 'wajibsimpulan')"),
              count(older, "select count(*) from sqlite_master where type = 'index'"), dropped);

  Office office{store::LevelId::University, dir + "/bench-program", dir + "/bench-windata",
                dir + "/bench-program/kantor.ext2", dir + "/bench-office-older.ext2"};
  packed(older, office.startingArchive);
  const QString copy = dir + "/bench-copy.dat";
  // The first start: Qt's start, the one second, unpacking, then the indexes are built.
  measureFirstStart(office, rounds, older, copy,
                    {"cp+sync of the database and reading it once", {[&] { QFile::remove(copy); }, [&] {
                                                                       return bench::timed([&] {
                                                                         run("cp", {older, copy});
                                                                         flush(copy);
                                                                         readOnce(copy);
                                                                       });
                                                                     }}});
  // The older file and its copy are no longer needed: their room goes to the rows of "7".
  QFile::remove(older);
  QFile::remove(copy);

  // The database as the first start left it, with the program's indexes.
  const QString indexed = office.workingFolder + "/ds.dat";
  const QString indexedCopy = dir + "/bench-office-indexed.dat";
  {
    office.placeWorkingFile();
    bench::OfficeRun once(office.level, office.programFolder, office.workingFolder);
    if (once.start() < 0) std::fprintf(stderr, "the start failed\n");
    once.app().terminate();
  }
  copyFile(indexed, indexedCopy);
  const bool stored = store::chooseMethod(indexedCopy) == store::PackMethod::Store;
  std::printf("  packed %s\n", stored ? "stored" : "deflated");
  const Side anchor = stored ? copyOntoOldFileAndFlush(indexedCopy, copy) : gzipAndFlush(indexedCopy, copy);
  const char* anchorName = stored ? "cp onto the old file + sync" : "gzip -1 + sync";
  const Side cp = copyOntoOldFileAndFlush(indexedCopy, copy);
  std::vector<Side> anchors = {anchor};
  std::vector<const char*> names = {anchorName};
  if (!stored) {
    anchors.push_back(cp);
    names.push_back("cp onto the old file + sync");
  }

  // The compilation stamped the records it appended with the office name: nothing to rewrite.
  packed(indexedCopy, office.startingArchive);
  printSave("\"7\" after compiling (no record to stamp)", names, saveInTurns(office, rounds, anchors), " (target <= 1.5)");

  // The office changed its name after compiling: every conclusion record is stamped again, in a
  // copy, with a longer name (every record is rewritten whole).
  const QString newName = officeName + " DENGAN NAMA YANG LEBIH PANJANG";
  {
    SQLite::Database db(QFile::encodeName(indexedCopy).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement rename(db, "update xy set pt = ? where user = ?");
    rename.bind(1, newName.toStdString());
    rename.bind(2, kUser.toStdString());
    rename.exec();
  }
  packed(indexedCopy, office.startingArchive);
  const QString saved = dir + "/bench-office-saved.ext2";
  char what[160];
  std::snprintf(what, sizeof what, "\"7\" after the office name changed (%lld records stamped in a copy)",
                count(indexedCopy, "select count(*) from xy where a in ('kesimpulan', 'wajibsimpulan')"));
  printSave(what, names, saveInTurns(office, rounds, anchors, saved), "");

  // The next run starts from the saved file: its "7" finds every record stamped.
  copyFile(saved, office.startingArchive);
  printSave("\"7\" with nothing changed (no record to stamp)", names, saveInTurns(office, rounds, anchors),
            " (target <= 1.5)");

  office.clear();
  for (const QString& f : {older, indexedCopy, copy, saved, office.startingArchive}) QFile::remove(f);
}

int packOnly(const QString& database, const QString& archive) {
  const store::ArchiveResult r = store::packDatabase(database, archive);
  std::printf("%ld\n", peakResidentKiB());
  return r.ok ? 0 : 1;
}

void measure(const QString& self, const QString& dir, const QString& kind, qint64 mib, int rounds) {
  const QString db = dir + "/bench-" + kind + ".dat";
  std::printf("%s database of %lld MiB: generating...\n", qPrintable(kind), mib);
  std::fflush(stdout);
  generate(db, mib, kind == "evidence");
  Office office{store::LevelId::Faculty, dir + "/bench-program", dir + "/bench-windata",
                dir + "/bench-program/kantor.ext1", dir + "/bench-" + kind + "-older.ext1"};
  const QString copy = dir + "/bench-copy.dat";
  const Side cpAndFlush{[&] { QFile::remove(copy); }, [&] {
                          return bench::timed([&] {
                            run("cp", {db, copy});
                            flush(copy);
                          });
                        }};

  // As an older tool leaves it: the first start builds the program's indexes.
  std::printf("  database without indexes %.1f MiB\n", QFileInfo(db).size() / 1048576.0);
  packed(db, office.startingArchive);
  measureFirstStart(office, rounds, db, copy, {"cp+sync", cpAndFlush});
  QFile::remove(office.startingArchive);

  // Every later start finds the indexes the first one built: they are built into the database
  // before it is packed, by the program's own building.
  {
    SQLite::Database indexing(QFile::encodeName(db).toStdString(), SQLite::OPEN_READWRITE);
    store::addMissingIndexes(indexing);
  }
  std::printf("  with the program's %lld indexes built:\n",
              count(db, "select count(*) from sqlite_master where type = 'index'"));
  const qint64 size = QFileInfo(db).size();
  office.startingArchive = dir + "/bench-" + kind + ".ext1";
  packed(db, office.startingArchive);
  const qint64 packedSize = QFileInfo(office.startingArchive).size();
  const bool stored = store::chooseMethod(db) == store::PackMethod::Store;
  std::printf("  database %.1f MiB, archive %.1f MiB (%.2f of the database), method %s\n", size / 1048576.0,
              packedSize / 1048576.0, double(packedSize) / double(size), stored ? "stored" : "deflated");

  const QString gz = dir + "/bench-anchor.gz";
  const QString zip = dir + "/bench-zip.zip";
  std::vector<Side> anchors = {stored ? copyOntoOldFileAndFlush(db, copy) : gzipAndFlush(db, gz),
                               zipAndFlush(db, zip)};
  std::vector<const char*> names = {stored ? "cp onto the old file + sync" : "gzip -1 + sync", "zip -1 + sync"};
  printSave("\"7\" (the check of the database, packing, rename, flush)", names, saveInTurns(office, rounds, anchors),
            " (target <= 1.5)");

  // The start unpacks the working file and opens the database.
  std::vector<Side> unpackAnchors = {cpAndFlush};
  std::vector<const char*> unpackNames = {"cp+sync"};
  if (!stored) {
    run("gzip", {"-1", "-c", db}, gz);
    unpackAnchors.push_back(gunzipAndFlush(gz, copy));
    unpackNames.push_back("gzip -d + sync");
  }
  const std::vector<Timings> start = startInTurns(office, rounds, unpackAnchors, size);
  std::printf("  start with the indexes (launch, unpacking, opening the database) until the login panel offers the "
              "names\n");
  for (size_t i = 0; i < unpackNames.size(); ++i) printSide(unpackNames[i], start[i]);
  printSide("the start", start.back());
  for (size_t i = 0; i < unpackNames.size(); ++i)
    std::printf("    %s %s\n", qPrintable(bench::ratios(start.back(), start[i])), unpackNames[i]);

  // For the record: the check "7" waits for, alone, and the memory packing takes.
  bool sound = true;
  const std::vector<Timings> check = bench::takeTurns(
      rounds, {{{}, [&] { return bench::timed([&] { sound = sound && store::checkDatabase(db).ok; }); }}});
  std::printf("  of which SQLite's check of the database (quick_check) alone: %s%s\n", qPrintable(check[0].text()),
              sound ? "" : " FAILED");
  QProcess p;
  p.start(self, {"--pack", db, dir + "/bench-child.ext1"});
  p.waitForFinished(-1);
  std::printf("  peak resident memory while packing: %.1f MiB\n", p.readAllStandardOutput().trimmed().toDouble() / 1024.0);

  office.clear();
  for (const QString& f : {db, office.startingArchive, copy, gz, zip, dir + "/bench-child.ext1"}) QFile::remove(f);
}

// The files of a part (the database, its archive, the working file beside the program, the
// unpacked copy, the file "7" writes and the one it replaces, the anchors' copies) take about this
// many times the size at once.
constexpr int kRoomPerSize = 8;

const char kHelp[] =
    "bench_archive [size in MiB, default 1024; 4096 for 4 GiB] [scratch folder, default /tmp]\n"
    "              [parts, default office,evidence,text] [rounds, default 3]\n"
    "Times the start (the program launched until its login panel offers the names) and \"7\" of an\n"
    "office of that size against doing the same work the plain way. Parts: office (a compiled\n"
    "university office), evidence and text (a faculty office of evidence files, of text only). Each\n"
    "part times the first start on the file as an older tool leaves it, without the program's\n"
    "indexes, against the sqlite3 shell building the program's nine indexes on the same database\n"
    "and against cp+sync; evidence and text then time \"7\" and the start with the indexes built\n"
    "in (as every later start finds them).\n"
    "The scratch folder needs about 8 times the size free (32 GiB for 4096); each part removes its\n"
    "files before the next.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && QByteArray(argv[1]) == "--pack") {
    QCoreApplication app(argc, argv);
    return packOnly(app.arguments()[2], app.arguments()[3]);
  }
  if (argc > 1 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  bench::useOwnHome();
  bench::useOffscreenWindows();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qint64 mib = args.size() > 1 ? args[1].toLongLong() : 1024;
  const QString dir = args.size() > 2 ? args[2] : QDir::tempPath();
  if (mib <= 0) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  const qint64 free = QStorageInfo(dir).bytesAvailable();
  if (free < kRoomPerSize * mib * 1024 * 1024) {
    std::fprintf(stderr, "%s needs about %lld MiB free for %lld MiB, has %lld MiB\n%s", qPrintable(dir),
                 kRoomPerSize * mib, mib, free / (1024 * 1024), kHelp);
    return 2;
  }
  const QStringList parts = (args.size() > 3 ? args[3] : QStringLiteral("office,evidence,text")).split(',');
  const int rounds = args.size() > 4 ? std::max(1, args[4].toInt()) : 3;
  if (parts.contains("office")) measureOffice(dir, mib, rounds);
  for (const QString kind : {"evidence", "text"})
    if (parts.contains(kind)) measure(app.applicationFilePath(), dir, kind, mib, rounds);
  return 0;
}
