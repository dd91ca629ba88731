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
//    database, with the shell's defaults and with the settings the program builds them with, and
//    against cp+sync of the unpacked database and reading it once; "7" after compiling more
//    faculty files in the run (through the compilation window, untimed), after the office name
//    changed (every conclusion record stamped in a copy) and in the next run with nothing
//    changed, against the packing anchors.
// 2. Two office databases of that size (evidence files of incompressible bytes; text only): the
//    first start of the database as an older tool leaves it (no index) against the two sqlite3
//    shells building the nine indexes on the same database and cp+sync of the unpacked database;
//    then, with the program's indexes built into the database before packing (as every start
//    after the first finds it), "7" and the start against their anchors, and the peak resident
//    memory of a run (start, login, "7") in a child: of its "7" and of the whole run.
// The anchors do what the program does, the plain way: a database the program stores is packed
// against cp onto the old file and a flush; one it deflates (with ISA-L, at level 1) against
// igzip -1 and a flush (left out, with the reason, where igzip is missing), gzip -1 and a flush,
// and cp; a start unpacks against cp of the unpacked database and a flush (a deflated database
// also against gzip -d and a flush). Every "7" row also times SQLite's check of the database
// (quick_check) alone, which must end before the new file replaces the old one, and prints its
// share of "7". The sides of a row take turns, round by round, each starting with no dirty pages
// of earlier steps waiting to be written (sync); every side prints its minimum and median, and
// every ratio is printed for both, none where a side failed in every round. A row that has a
// target judges it by the medians. The benchmark ends with exit code 1 when a target was missed
// or a side failed in a round, 0 otherwise.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "compile/kompilasi.h"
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

// What the run found that ends it with exit code 1: targets missed (a side that failed in every
// round misses its row's target) and sides that failed in a round. A target whose anchor could
// not run here is not judged, and said.
QStringList missedTargets;
QStringList failures;
QStringList unjudgedTargets;

void fail(const QString& what) {
  std::fprintf(stderr, "%s\n", qPrintable(what));
  failures << what;
}

// A row's preparation that failed (a start, a login, a compilation): the row ends there.
struct RowEnded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs `program`; its standard output goes to the file `output` when one is given. False, after
// saying so, when it could not be run or did not end with exit code 0.
bool run(const QString& program, const QStringList& args, const QString& output = QString()) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (!output.isEmpty()) p.setStandardOutputFile(output);
  p.start(program, args);
  if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
  std::fprintf(stderr, "%s failed\n", qPrintable(program));
  return false;
}

// Times `work`: its seconds, or negative (a failed round) when it says it failed.
double timedIf(const std::function<bool()>& work) {
  bool done = false;
  const double seconds = bench::timed([&] { done = work(); });
  return done ? seconds : -1;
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

// The peak resident memory of this process image in KiB (getrusage would report the parent's
// peak, which an exec keeps), since its start or the last reset.
long peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Starts the peak over from what the process holds now. False where the system cannot.
bool resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// fsync of a file and of its folder.
bool flush(const QString& file) { return run("sync", {file, QFileInfo(file).absolutePath()}); }

void copyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  run("cp", {from, to});
}

// A side that does the work of a row the plain way, its name, and where the row has a target,
// the most the program may take of its time (0: no target).
struct Anchor {
  QString name;
  Side side;
  double target = 0;
};

std::vector<Side> sidesOf(const std::vector<Anchor>& anchors) {
  std::vector<Side> sides;
  for (const Anchor& a : anchors) sides.push_back(a.side);
  return sides;
}

// The anchor of packing a stored database: cp onto the file it replaces (as packing replaces the
// working file) and a flush. The old file is put back, untimed, before each round.
Side copyOntoOldFileAndFlush(const QString& from, const QString& to) {
  return {[=] { copyFile(from, to); }, [=] { return timedIf([&] { return run("cp", {from, to}) && flush(to); }); }};
}

// `program` -1 (gzip, igzip) of the database and a flush: an anchor of packing a deflated
// database.
Side deflateAndFlush(const QString& program, const QString& db, const QString& gz) {
  return {[=] { QFile::remove(gz); },
          [=] { return timedIf([&] { return run(program, {"-1", "-c", db}, gz) && flush(gz); }); }};
}

// gzip -d of the gzip -1 file `gz` and a flush: the plain way of unpacking a deflated database.
Side gunzipAndFlush(const QString& gz, const QString& out) {
  return {[=] { QFile::remove(out); },
          [=] { return timedIf([&] { return run("gzip", {"-d", "-c", gz}, out) && flush(out); }); }};
}

// cp of the unpacked database and a flush: the plain way of what a start unpacks.
Side copyAndFlush(const QString& db, const QString& copy) {
  return {[=] { QFile::remove(copy); }, [=] { return timedIf([&] { return run("cp", {db, copy}) && flush(copy); }); }};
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
  // A run of the program in this office, started and logged in. Throws RowEnded when the start or
  // the login failed.
  std::unique_ptr<bench::OfficeRun> loggedIn() const {
    auto running = std::make_unique<bench::OfficeRun>(level, programFolder, workingFolder);
    if (running->start() < 0) throw RowEnded("the start failed");
    if (!running->logIn(kUser, kPassword)) throw RowEnded("the login failed");
    return running;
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

// Prints a side of the row `row`; a round it failed in is a failure of the run.
void printSide(const QString& row, const QString& name, const Timings& t) {
  std::printf("    %-52s %s\n", qPrintable(name), qPrintable(t.text()));
  if (t.failedSomeRound()) failures << row + ": " + name;
}

// Prints `lead`, the ratio of `x` to the anchor `y` named `anchor` and, where the row has a target
// (`target` > 0), whether the ratio of the medians meets it. A side that failed in every round
// gives no ratio and misses the target.
void printRatio(const QString& row, const QString& lead, const Timings& x, const Timings& y, const QString& anchor,
                double target = 0) {
  const bool failed = x.failedEveryRound() || y.failedEveryRound();
  QString line = failed ? QStringLiteral("    %1no ratio to %2 (a side FAILED in every round)").arg(lead, anchor)
                        : QStringLiteral("    %1%2 %3").arg(lead, bench::ratios(x, y), anchor);
  if (target > 0) {
    const bool met = !failed && x.median() <= target * y.median();
    line += QStringLiteral(" (target <= %1: %2)").arg(target).arg(met ? QLatin1String("met") : QLatin1String("MISSED"));
    if (!met) missedTargets << row + ": " + anchor;
  }
  std::printf("%s\n", qPrintable(line));
}

// The row `title` (`row` in the verdict) that ended before its sides could be timed: no side, no
// ratio; its target is missed.
void printRowEnded(const QString& title, const QString& row, const QString& why, double target) {
  std::printf("  %s\n    FAILED: %s; the row ends\n", qPrintable(title), qPrintable(why));
  failures << row + ": " + why;
  if (target > 0) missedTargets << row;
}

// The sorting threads the program gives its index build: one core is left to the walk of the
// table, and more than four gain little.
long long programSortingThreads() {
  return std::clamp(static_cast<long long>(std::thread::hardware_concurrency()) - 1, 0ll, 4ll);
}

// What the program sets for its build of the indexes, as the shell's statements: one
// transaction, no flush, a 64 MiB cache, the file mapped, the sorting threads.
QString programBuildSettings() {
  return QStringLiteral("pragma synchronous = off; pragma cache_size = -65536; pragma mmap_size = 1099511627776; "
                        "pragma threads = %1; begin immediate")
      .arg(programSortingThreads());
}

// The sqlite3 shell building the program's nine indexes on a copy of `database` put in place
// untimed before each round: with the shell's defaults (each statement its own transaction,
// synchronous full, SQLite's small cache, no sorting thread), or with the program's settings.
Side sqliteShellBuildsTheIndexes(const QString& database, const QString& copy, bool programSettings) {
  QStringList statements;
  if (programSettings) statements << programBuildSettings();
  for (const std::string& sql : store::indexStatements()) statements << QString::fromStdString(sql);
  if (programSettings) statements << QStringLiteral("commit");
  const QString script = statements.join(QStringLiteral("; "));
  // What the pragmas answer is dropped.
  return {[=] { copyFile(database, copy); },
          [=] { return timedIf([&] { return run("sqlite3", {copy, script}, QProcess::nullDevice()); }); }};
}

// The first start of `office`, whose archive holds `database` as a file of an older tool leaves
// it (none of the program's indexes), in turns with the sqlite3 shell building the indexes on a
// copy of that database, with its defaults and with the program's settings, and with `plain`
// (what the start does the plain way). `target`, where the row has one, is the most the first
// start may take of the shell with its defaults. Prints the row.
void measureFirstStart(const QString& part, const Office& office, int rounds, const QString& database,
                       const QString& copy, const Anchor& plain, double target) {
  const QString shellCopy = copy + QStringLiteral(".sqlite3");
  const std::vector<Anchor> anchors = {
      {QStringLiteral("sqlite3 shell building the indexes, its defaults"),
       sqliteShellBuildsTheIndexes(database, shellCopy, false), target},
      {QStringLiteral("sqlite3 shell building them, the program's settings"),
       sqliteShellBuildsTheIndexes(database, shellCopy, true)},
      plain};
  const std::vector<Timings> first = startInTurns(office, rounds, sidesOf(anchors), QFileInfo(database).size());
  QFile::remove(shellCopy);
  const QString row = part + QStringLiteral(": the first start");
  std::printf("  first start, no index (launch, unpacking, building the indexes) until the login panel offers the "
              "names\n");
  std::printf("    (the program's settings: one transaction, synchronous off, a 64 MiB cache, the file mapped, "
              "%lld sorting threads)\n",
              programSortingThreads());
  for (size_t i = 0; i < anchors.size(); ++i) printSide(row, anchors[i].name, first[i]);
  printSide(row, QStringLiteral("the first start"), first.back());
  for (size_t i = 0; i < anchors.size(); ++i)
    printRatio(row, QString(), first.back(), first[i], anchors[i].name, anchors[i].target);
}

// The anchors of packing `db` as "7" packs it, each writing `out`: a stored database against cp
// onto the old file and a flush; a deflated one against igzip -1 and a flush (the program
// deflates with ISA-L, at level 1), gzip -1 and a flush, and cp onto the old file. The first
// carries `target`. Where igzip is missing, `note` says so.
std::vector<Anchor> packingAnchors(const QString& db, const QString& out, double target, QString* note) {
  if (store::chooseMethod(db) == store::PackMethod::Store)
    return {{QStringLiteral("cp onto the old file + sync"), copyOntoOldFileAndFlush(db, out), target}};
  std::vector<Anchor> anchors;
  if (!QStandardPaths::findExecutable(QStringLiteral("igzip")).isEmpty())
    anchors.push_back({QStringLiteral("igzip -1 + sync"), deflateAndFlush(QStringLiteral("igzip"), db, out), target});
  else
    *note = QStringLiteral("igzip -1 + sync left out: igzip is not installed (Debian package isal)") +
            (target > 0 ? QStringLiteral("; the target of this row is not judged") : QString());
  anchors.push_back({QStringLiteral("gzip -1 + sync"), deflateAndFlush(QStringLiteral("gzip"), db, out)});
  anchors.push_back({QStringLiteral("cp onto the old file + sync"), copyOntoOldFileAndFlush(db, out)});
  return anchors;
}

// "7" of a logged-in run, in turns with the packing anchors of `database` (the database "7"
// packs, as the anchors find it; they write `out`) and with SQLite's check of it alone, then
// prints the row `title` of the part `part`: the sides, the check's share of "7", the ratios of
// "7" until the windows are gone and until the run ended. `target`, where the row has one, is the
// most "7" until the windows are gone may take of the first anchor. `beforeSeven`, when given, is what the user
// does in the run before the press (untimed); it returns what went wrong, if anything. A start,
// login or step before the press that fails ends the row. `saved`, when given, receives a copy
// of the last saved file.
void measureSave(const QString& part, const QString& title, const Office& office, int rounds,
                 const QString& database, const QString& out, double target,
                 const std::function<QString(bench::OfficeRun&)>& beforeSeven = {}, const QString& saved = QString()) {
  const QString row = part + QStringLiteral(": ") + title;
  QString note;
  const std::vector<Anchor> anchors = packingAnchors(database, out, target, &note);
  if (!note.isEmpty() && target > 0 && anchors.front().target == 0) unjudgedTargets << row;
  std::unique_ptr<bench::OfficeRun> running;
  Timings ended;
  const Side check{{}, [=] { return timedIf([&] { return store::checkDatabase(database).ok; }); }};
  const Side press{[&] {
                     running.reset();
                     office.placeWorkingFile();
                     running = office.loggedIn();
                     if (beforeSeven)
                       if (const QString wrong = beforeSeven(*running); !wrong.isEmpty())
                         throw RowEnded(wrong.toStdString());
                   },
                   [&] {
                     const bench::OfficeRun::Press p = running->pressSeven();
                     if (p.ended < 0) std::fprintf(stderr, "\"7\" did not end the run\n");
                     ended.add(p.ended);
                     return p.ended < 0 ? -1 : p.windowsClosed;
                   }};
  std::vector<Side> sides = sidesOf(anchors);
  sides.push_back(check);
  sides.push_back(press);
  std::vector<Timings> t;
  try {
    t = bench::takeTurns(rounds, sides);
  } catch (const RowEnded& e) {
    running.reset();
    printRowEnded(title, row, QString::fromStdString(e.what()), target);
    return;
  }
  running.reset();
  if (!saved.isEmpty()) copyFile(office.workingFile, saved);

  const bool stored = store::chooseMethod(database) == store::PackMethod::Store;
  std::printf("  %s, packed %s\n", qPrintable(title), stored ? "stored" : "deflated");
  if (!note.isEmpty()) std::printf("    %s\n", qPrintable(note));
  for (size_t i = 0; i < anchors.size(); ++i) printSide(row, anchors[i].name, t[i]);
  const Timings& checked = t[anchors.size()];
  const Timings& windows = t[anchors.size() + 1];
  printSide(row, QStringLiteral("SQLite's check of the database alone (quick_check)"), checked);
  printSide(row, QStringLiteral("\"7\" from the press until the windows are gone"), windows);
  printSide(row, QStringLiteral("\"7\" from the press until the run ended"), ended);
  printRatio(row, QStringLiteral("share of the check, which must end before the replace: "), checked, windows,
             QStringLiteral("of \"7\" until the windows are gone"));
  for (size_t i = 0; i < anchors.size(); ++i) {
    printRatio(row, QStringLiteral("until the windows are gone: "), windows, t[i], anchors[i].name, anchors[i].target);
    printRatio(row, QStringLiteral("until the run ended:        "), ended, t[i], anchors[i].name);
  }
}

// Packs `db` as the working file of `level` would be packed.
QString packed(const QString& db, const QString& archive) {
  if (!store::packDatabase(db, archive)) fail(QStringLiteral("packing %1 failed").arg(db));
  return archive;
}

// Faculty files of about `mib` MiB in all (at least one) that a university office compiles.
std::vector<generator::GeneratedFile> facultyFiles(const QString& folder, qint64 mib, quint32 seed) {
  generator::Options o;
  o.level = store::LevelId::University;
  o.folder = folder;
  o.totalBytes = mib * 1024 * 1024;
  o.lecturers = 20;
  o.semesters = 4;
  o.evidenceSize = 64 * 1024;
  o.seed = seed;
  return generator::generate(o);
}

// A university office that compiled generated faculty files of about `mib` MiB, through the
// program's compilation, on a connection without the program's indexes (a file of an older tool).
void compileOffice(const QString& path, const QString& dir, qint64 mib, const QString& officeName) {
  const std::vector<generator::GeneratedFile> files = facultyFiles(dir + "/kiriman", mib, 1);
  QFile::remove(path);
  store::createOfficeDatabase(path);
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
  addOfficeIdentity(db, store::LevelId::University, officeName);
  const compile::ConclusionStamp stamp{"pt", officeName};
  for (const generator::GeneratedFile& f : files) {
    const compile::MergeOutcome r = compile::appendSubmissionFile(db, f.path, dir + "/kompi/ds.dat", "FAKULTAS BENCH", {}, stamp);
    if (!r) fail(QStringLiteral("compilation failed: %1").arg(r.error));
    QFile::remove(f.path);
  }
  QDir(dir + "/kiriman").removeRecursively();
  QDir(dir + "/kompi").removeRecursively();
}

// Compiles, in the run, the submission files of the folder of `anyFile` as a user does: the
// compilation window opened from the menu, the folder picked, "Proses", back to the menu. What
// went wrong, or nothing.
QString compileInRun(bench::OfficeRun& running, const QString& anyFile) {
  TForm21* window = running.app().form21();
  window->openFromMenu();
  running.dialogs.fileAnswers << anyFile;
  window->Image4Click();
  const qsizetype before = running.dialogs.messages.size();
  window->sButton2Click();
  const QStringList said = running.dialogs.messages.mid(before);
  window->sButton1Click();
  if (said == QStringList{QStringLiteral("Kompilasi selesai")}) return {};
  return QStringLiteral("the compilation did not end with \"Kompilasi selesai\": ") + said.join(QStringLiteral(" | "));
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
bool readOnce(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  std::vector<char> buffer(1 << 20);
  qint64 n = 0;
  while ((n = f.read(buffer.data(), qint64(buffer.size()))) > 0) {
  }
  return n == 0;
}

void measureOffice(const QString& dir, qint64 mib, int rounds) {
  std::printf("university office of %lld MiB compiled from generated faculty files: generating...\n", mib);
  std::fflush(stdout);
  const QString part = QStringLiteral("office");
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
  const Side copyAndRead{[=] { QFile::remove(copy); }, [=] {
                           return timedIf([&] { return run("cp", {older, copy}) && flush(copy) && readOnce(copy); });
                         }};
  measureFirstStart(part, office, rounds, older, copy,
                    {QStringLiteral("cp+sync of the unpacked database, reading it once"), copyAndRead}, 0);
  // The older file and its copy are no longer needed: their room goes to the rows of "7".
  QFile::remove(older);
  QFile::remove(copy);

  // The database as the first start left it, with the program's indexes.
  const QString indexed = office.workingFolder + "/ds.dat";
  const QString indexedCopy = dir + "/bench-office-indexed.dat";
  const auto cleanUp = [&](const QStringList& files) {
    office.clear();
    for (const QString& f : files) QFile::remove(f);
  };
  {
    office.placeWorkingFile();
    bench::OfficeRun once(office.level, office.programFolder, office.workingFolder);
    const bool started = once.start() >= 0;
    if (started) copyFile(indexed, indexedCopy);
    once.app().terminate();
    if (!started) {
      fail(QStringLiteral("office: the start that builds the indexes failed; the rows of \"7\" are left out"));
      return cleanUp({office.startingArchive});
    }
  }

  // More faculty files, about an eighth of the office, compiled in the run before its "7". The
  // compilation stamps the records it appends with the office name: nothing to rewrite at "7".
  const QString submissions = dir + "/bench-kiriman-baru";
  const std::vector<generator::GeneratedFile> batch = facultyFiles(submissions, std::max<qint64>(1, mib / 8), 2);
  qint64 batchBytes = 0;
  for (const generator::GeneratedFile& f : batch) batchBytes += f.bytes;
  const auto compileBatch = [&](bench::OfficeRun& running) { return compileInRun(running, batch.front().path); };
  const QString afterCompiling =
      QStringLiteral("\"7\" after compiling %1 MiB of faculty files in the run (no record to stamp)")
          .arg(double(batchBytes) / 1048576.0, 0, 'f', 1);
  // The database "7" then packs, for the anchors: compiled once, untimed, by a run of its own.
  packed(indexedCopy, office.startingArchive);
  const QString compiled = dir + "/bench-office-compiled.dat";
  QString wrong;
  try {
    office.placeWorkingFile();
    const std::unique_ptr<bench::OfficeRun> once = office.loggedIn();
    wrong = compileBatch(*once);
    if (wrong.isEmpty()) copyFile(indexed, compiled);
    once->app().terminate();
  } catch (const RowEnded& e) {
    wrong = QString::fromStdString(e.what());
  }
  if (wrong.isEmpty())
    measureSave(part, afterCompiling, office, rounds, compiled, copy, 1.5, compileBatch);
  else
    printRowEnded(afterCompiling, part + QStringLiteral(": ") + afterCompiling, wrong, 1.5);
  QFile::remove(compiled);
  QDir(submissions).removeRecursively();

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
  measureSave(part, QStringLiteral("\"7\" after the office name changed (%1 records stamped in a copy)")
                  .arg(count(indexedCopy, "select count(*) from xy where a in ('kesimpulan', 'wajibsimpulan')")),
              office, rounds, indexedCopy, copy, 0, {}, saved);

  // The next run starts from the saved file: its "7" finds every record stamped.
  copyFile(saved, office.startingArchive);
  measureSave(part, QStringLiteral("\"7\" with nothing changed (no record to stamp)"), office, rounds, indexedCopy,
              copy, 1.5);

  cleanUp({older, indexedCopy, copy, saved, office.startingArchive});
}

// The child that measures the memory of a run: started and logged in on the office beside the
// program, "7" pressed. Prints the peak resident KiB of "7" (-1 where the peak cannot be started
// over) and of the whole run.
int runPeak(const QString& levelName, const QString& programFolder, const QString& workingFolder) {
  try {
    const Office office{store::levelByName(levelName).id, programFolder, workingFolder, {}, {}};
    const std::unique_ptr<bench::OfficeRun> running = office.loggedIn();
    const long beforeSeven = peakResidentKiB();
    const bool reset = resetPeakResident();
    if (running->pressSeven().ended < 0) throw RowEnded("\"7\" did not end the run");
    const long afterSeven = peakResidentKiB();
    std::printf("%ld %ld\n", reset ? afterSeven : -1, std::max(beforeSeven, afterSeven));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

// The peak resident memory of a run of `office` (start, login, "7"), the whole program, in a
// child of this benchmark. Prints the row.
void measureRunMemory(const QString& self, const QString& part, const Office& office) {
  const QString row = part + QStringLiteral(": peak resident memory of a run");
  office.placeWorkingFile();
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(self, {QStringLiteral("--run-peak"), store::level(office.level).name, office.programFolder,
                 office.workingFolder});
  p.waitForFinished(-1);
  const QList<QByteArray> kib = p.readAllStandardOutput().trimmed().split(' ');
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || kib.size() != 2) {
    printRowEnded(QStringLiteral("peak resident memory of a run"), row,
                  QStringLiteral("the run did not end as it should"), 0);
    return;
  }
  const QString seven = kib[0].toLong() < 0 ? QStringLiteral("not measured (the peak cannot be started over here)")
                                            : QStringLiteral("%1 MiB").arg(kib[0].toDouble() / 1024.0, 0, 'f', 1);
  std::printf("  peak resident memory of a run (start, login, \"7\"; the whole program): \"7\" %s, the whole run "
              "%.1f MiB\n",
              qPrintable(seven), kib[1].toDouble() / 1024.0);
}

void measure(const QString& self, const QString& dir, const QString& kind, qint64 mib, int rounds) {
  const QString db = dir + "/bench-" + kind + ".dat";
  std::printf("%s database of %lld MiB: generating...\n", qPrintable(kind), mib);
  std::fflush(stdout);
  generate(db, mib, kind == "evidence");
  Office office{store::LevelId::Faculty, dir + "/bench-program", dir + "/bench-windata",
                dir + "/bench-program/kantor.ext1", dir + "/bench-" + kind + "-older.ext1"};
  const QString copy = dir + "/bench-copy.dat";
  const Anchor cpAndFlush{QStringLiteral("cp+sync of the unpacked database"), copyAndFlush(db, copy)};

  // As an older tool leaves it: the first start builds the program's indexes. The text office's
  // first start has a target.
  std::printf("  database without indexes %.1f MiB\n", QFileInfo(db).size() / 1048576.0);
  packed(db, office.startingArchive);
  measureFirstStart(kind, office, rounds, db, copy, cpAndFlush, kind == "text" ? 0.7 : 0);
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

  measureSave(kind, QStringLiteral("\"7\" (the check of the database, packing, rename, flush)"), office, rounds, db,
              copy, 1.5);

  // The start unpacks the working file and opens the database.
  const QString row = kind + QStringLiteral(": the start with the indexes");
  const QString gz = dir + "/bench-anchor.gz";
  std::vector<Anchor> unpackAnchors = {cpAndFlush};
  if (!stored) {
    run("gzip", {"-1", "-c", db}, gz);
    unpackAnchors.push_back({QStringLiteral("gzip -d + sync"), gunzipAndFlush(gz, copy)});
  }
  const std::vector<Timings> start = startInTurns(office, rounds, sidesOf(unpackAnchors), size);
  std::printf("  start with the indexes (launch, unpacking, opening the database) until the login panel offers the "
              "names\n");
  for (size_t i = 0; i < unpackAnchors.size(); ++i) printSide(row, unpackAnchors[i].name, start[i]);
  printSide(row, QStringLiteral("the start"), start.back());
  for (size_t i = 0; i < unpackAnchors.size(); ++i)
    printRatio(row, QString(), start.back(), start[i], unpackAnchors[i].name);

  measureRunMemory(self, kind, office);

  office.clear();
  for (const QString& f : {db, office.startingArchive, copy, gz}) QFile::remove(f);
}

// The files of a part (the database, its archive, the working file beside the program, the
// unpacked copy, the file "7" writes and the one it replaces, the anchors' copies; for the
// office, the database after compiling) take about this many times the size at once.
constexpr int kRoomPerSize = 8;

const char kHelp[] =
    "bench_archive [size in MiB, default 1024; 4096 for 4 GiB] [scratch folder, default /tmp]\n"
    "              [parts, default office,evidence,text] [rounds, default 3]\n"
    "Times the start (the program launched until its login panel offers the names) and \"7\" of an\n"
    "office of that size against doing the same work the plain way. Parts: office (a compiled\n"
    "university office), evidence and text (a faculty office of evidence files, of text only). Each\n"
    "part times the first start on the file as an older tool leaves it, without the program's\n"
    "indexes, against the sqlite3 shell building the program's nine indexes on the same database\n"
    "(with its defaults, and with the program's settings for the building) and against cp+sync of\n"
    "the unpacked database. The office part then times \"7\" after compiling more faculty files in\n"
    "the run, after the office name changed and with nothing changed; evidence and text time \"7\",\n"
    "the start with the indexes built in (as every later start finds them) and the peak memory of\n"
    "a run, of its \"7\" and of the whole run. Every \"7\" row gives the share of SQLite's check.\n"
    "A deflated database is packed against igzip -1 (Debian package isal; left out where missing),\n"
    "gzip -1 and cp. Exit code 1 when a target was missed or a side failed in a round.\n"
    "The scratch folder needs about 8 times the size free (32 GiB for 4096); each part removes its\n"
    "files before the next.\n";

// Says what the run found: 0 when every target was met and no side failed, 1 otherwise.
int verdict() {
  for (const QString& row : unjudgedTargets) std::printf("target not judged: %s\n", qPrintable(row));
  for (const QString& row : missedTargets) std::printf("target MISSED: %s\n", qPrintable(row));
  for (const QString& what : failures) std::printf("FAILED: %s\n", qPrintable(what));
  if (!missedTargets.isEmpty() || !failures.isEmpty()) return 1;
  std::printf("every target judged was met; no side failed\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  bench::useOwnHome();
  bench::useOffscreenWindows();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[1] == QLatin1String("--run-peak")) return runPeak(args[2], args[3], args[4]);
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
  std::fflush(stdout);
  return verdict();
}
