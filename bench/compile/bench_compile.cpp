// Compiles generated submission files through the compilation window ("Proses", from the press
// until the run ends with "Kompilasi selesai"; the program's windows offscreen) and, in turns
// with it, round by round, does the same work the plain way: the stored bytes of "ds.dat" copied
// out of the archive as cp copies a file (copy_file_range; an entry that is deflated is unpacked
// by unzip instead), then the sqlite3 program ATTACHes it and appends its rows with one
// INSERT ... SELECT per file that copies the columns the compilation copies (no evidence files of
// the rows that are not conclusions, the compiling-office stamp), into an office database that
// has the program's indexes, like the compilation's. Where each entry lies in its archive is read
// before the clock starts. Both start with no dirty pages waiting (sync) and a fresh office.
// Prints each side's minimum and median, their ratios and the peak resident memory of the
// compilation (the whole program included).
//
//   bench_compile [--level fakultas] [--size 1G|4G] [--evidence-size 256K] [--rounds 3] [--dir DIR]
//
// The target: the compilation takes at most 1.5 times the reference, under 200 MiB resident.

#include <SQLiteCpp/Database.h>

#include <QCommandLineParser>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "compile/merge.h"
#include "generator/generator.h"
#include "store/connection.h"
#include "store/new_office.h"
#include "store/passwords.h"
#include "store/working_archive.h"
#include "store/zip_stored.h"
#include "compile/kompilasi.h"
#include "support/office_run.h"
#include "support/own_home.h"

namespace {

qint64 parseSize(QString s) {
  s = s.trimmed().toUpper();
  qint64 unit = 1;
  if (s.endsWith('G')) unit = qint64(1) << 30;
  if (s.endsWith('M')) unit = qint64(1) << 20;
  if (s.endsWith('K')) unit = qint64(1) << 10;
  if (unit > 1) s.chop(1);
  return qint64(s.toDouble() * double(unit));
}

// Peak resident memory of this process since the last reset, in KiB (Linux).
qint64 peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  return -1;
}

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error((program + " failed").toStdString());
}

// A new office database with the indexes the program's connection adds.
QString freshOffice(const QString& path) {
  for (const char* suffix : {"", "-journal"}) QFile::remove(path + QLatin1String(suffix));
  store::createOfficeDatabase(path);
  store::Connection connection;
  connection.setDatabase(path);
  connection.connect();
  return path;
}

// The plain statement that appends what the compilation appends: the same columns, the
// evidence files of conclusion records only, the stamp; numbers and days converted by SQL.
QString plainAppend() {
  QStringList targets, values;
  const QString conclusion = QStringLiteral("a IN ('kesimpulan', 'wajibsimpulan')");
  for (const QString& column : compile::appendedColumns()) {
    targets << QStringLiteral("\"%1\"").arg(column);
    if (column == QLatin1String("c3"))
      values << QStringLiteral("'FAKULTAS BENCH'");
    else if (column == QLatin1String("h"))
      values << QStringLiteral("CAST('0' || ifnull(h, '') AS REAL)");
    else if (column == QLatin1String("mulai") || column == QLatin1String("akhir"))
      values << QStringLiteral("ifnull(julianday(%1) - 2415018.5, 0) + 0.444").arg(column);
    else if (column == QLatin1String("af") || column == QLatin1String("ai") || column == QLatin1String("ak"))
      values << QStringLiteral("CASE WHEN %1 THEN ifnull(%2, x'') END").arg(conclusion, column);
    else
      values << QStringLiteral("\"%1\"").arg(column);
  }
  return QStringLiteral("INSERT INTO xy (%1) SELECT %2 FROM sub.xy;").arg(targets.join(','), values.join(','));
}

qint64 rowsIn(const QString& database) {
  SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("select count(*) from xy").getInt64();
}

// Where the bytes of each file's entry "ds.dat" (its only entry) lie.
std::vector<store::StoredEntry> locateEntries(const std::vector<generator::GeneratedFile>& files) {
  std::vector<store::StoredEntry> entries;
  for (const generator::GeneratedFile& f : files) {
    store::StoredEntry entry;
    QString error;
    if (!store::locateEntry(f.path, 0, &entry, &error)) throw std::runtime_error(error.toStdString());
    entries.push_back(entry);
  }
  return entries;
}

// Copies `size` bytes at `offset` of `source` into the new file `target` the way cp copies a
// whole file: by copy_file_range, nothing checked.
void copyRange(const QString& source, qint64 offset, qint64 size, const QString& target) {
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  loff_t from = offset;
  qint64 left = in < 0 || out < 0 ? -1 : size;
  while (left > 0) {
    const ssize_t n = ::copy_file_range(in, &from, out, nullptr, size_t(left), 0);
    if (n <= 0) break;
    left -= n;
  }
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  if (left != 0) throw std::runtime_error(("copying out of " + source + " failed").toStdString());
}

// The plain way, per file: the entry's bytes copied out as cp copies a file (unzip for a
// deflated entry), attached, its table appended with one statement.
double reference(const std::vector<generator::GeneratedFile>& files, const std::vector<store::StoredEntry>& entries,
                 const QString& office, const QString& scratch) {
  const QString append = plainAppend();
  QElapsedTimer clock;
  clock.start();
  for (size_t i = 0; i < files.size(); ++i) {
    const store::StoredEntry& entry = entries[i];
    if (entry.method == 0) {
      copyRange(files[i].path, entry.dataOffset, entry.size, scratch + QStringLiteral("/ds.dat"));
    } else {
      run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), files[i].path, QStringLiteral("ds.dat"),
                                    QStringLiteral("-d"), scratch});
    }
    run(QStringLiteral("sqlite3"),
        {office, QStringLiteral("ATTACH '%1/ds.dat' AS sub; %2 DETACH sub;").arg(scratch, append)});
    QFile::remove(scratch + QStringLiteral("/ds.dat"));
  }
  return double(clock.nsecsElapsed()) / 1e9;
}

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("RAHASIA");

// The working database file of a new office of `level` whose user logs in, beside the program.
void placeNewOffice(store::LevelId level, const QString& programFolder, const QString& scratch) {
  QDir(programFolder).removeRecursively();
  QDir().mkpath(programFolder);
  QFile::remove(scratch);
  store::createOfficeDatabase(scratch);
  {
    SQLite::Database db(QFile::encodeName(scratch).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement identity(db, "insert into xy (a, user, passdb, jpt, pt, fakultas, u) "
                                   "values (?, ?, ?, 'UNIVERSITAS', 'UNIVERSITAS BENCH', 'FAKULTAS BENCH', 'BANDUNG')");
    identity.bind(1, store::level(level).identityType.toStdString());
    identity.bind(2, kUser.toStdString());
    identity.bind(3, store::hashPassword(kPassword).toStdString());
    identity.exec();
  }
  const QString archive = programFolder + QStringLiteral("/kantor.") + store::level(level).workingFileExtension;
  if (!store::packDatabase(scratch, archive)) throw std::runtime_error("packing the new office failed");
  QFile::remove(scratch);
}

// A run of the program logged in on a new office, its compilation window open on the folder of
// the submission files.
std::unique_ptr<bench::OfficeRun> openCompilation(store::LevelId level, const QString& work,
                                                  const std::vector<generator::GeneratedFile>& files) {
  const QString programFolder = work + QStringLiteral("/program");
  const QString workingFolder = work + QStringLiteral("/windata");
  QDir(workingFolder).removeRecursively();
  placeNewOffice(level, programFolder, work + QStringLiteral("/kantor-baru.db"));
  auto running = std::make_unique<bench::OfficeRun>(level, programFolder, workingFolder);
  if (running->start() < 0 || !running->logIn(kUser, kPassword)) throw std::runtime_error("the start or the login failed");
  TForm21* window = running->app().form21();
  window->openFromMenu();
  running->dialogs.fileAnswers << files.front().path;
  window->Image4Click();
  return running;
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOwnHome();
  bench::useOffscreenWindows();
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption level("level", "Level that compiles: koordinator, universitas, fakultas.", "level", "fakultas");
  const QCommandLineOption size("size", "Total size of the submission files.", "size", "1G");
  const QCommandLineOption evidence("evidence-size", "Size of each evidence file.", "size", "256K");
  const QCommandLineOption rounds("rounds", "Rounds of reference and compilation, in turns.", "n", "3");
  const QCommandLineOption dir("dir", "Work folder (default: a temporary folder).", "folder");
  parser.addOptions({level, size, evidence, rounds, dir});
  parser.process(app);

  try {
    QTemporaryDir temporary(parser.isSet(dir) ? parser.value(dir) + QStringLiteral("/bench-XXXXXX") : QString());
    const QString work = temporary.path();
    generator::Options o;
    o.level = store::levelByName(parser.value(level)).id;
    o.folder = work + QStringLiteral("/kiriman");
    o.totalBytes = parseSize(parser.value(size));
    o.evidenceSize = parseSize(parser.value(evidence));
    o.semesters = 4;
    o.lecturers = 10;
    QElapsedTimer clock;
    clock.start();
    const std::vector<generator::GeneratedFile> files = generator::generate(o);
    qint64 bytes = 0, rows = 0;
    for (const auto& f : files) bytes += f.bytes, rows += f.rows;
    std::printf("%s: %zu submission files, %.1f MiB, %lld rows (generated in %.1f s)\n",
                qPrintable(parser.value(level)), files.size(), double(bytes) / 1048576.0, qlonglong(rows),
                double(clock.elapsed()) / 1000.0);

    const store::LevelId compiling = o.level;
    const std::vector<store::StoredEntry> entries = locateEntries(files);
    const QString referenceOffice = work + QStringLiteral("/referensi.db");
    const QString referenceScratch = work + QStringLiteral("/ref");
    std::unique_ptr<bench::OfficeRun> running;
    qint64 peak = 0, compiledRows = 0, referenceRows = 0;
    std::vector<bench::Side> sides = {
        {[&] {
           freshOffice(referenceOffice);
           QDir().mkpath(referenceScratch);
         },
         [&] {
           const double s = reference(files, entries, referenceOffice, referenceScratch);
           referenceRows = rowsIn(referenceOffice);
           return s;
         }},
        {[&] {
           running.reset();
           running = openCompilation(compiling, work, files);
         },
         [&] {
           resetPeakResident();
           const qsizetype before = running->dialogs.messages.size();
           const double s = bench::timed([&] { running->app().form21()->sButton2Click(); });
           peak = std::max(peak, peakResidentKiB());
           if (running->dialogs.messages.mid(before) != QStringList{QStringLiteral("Kompilasi selesai")})
             throw std::runtime_error("the compilation did not end as it should");
           running->app().terminate();
           compiledRows = rowsIn(work + QStringLiteral("/windata/ds.dat")) - 1;  // the office's own record
           return s;
         }}};
    const std::vector<bench::Timings> t = bench::takeTurns(std::max(1, parser.value(rounds).toInt()), sides);
    running.reset();
    std::printf("  reference (stored bytes copied as cp copies, or unzip; then sqlite3), %lld rows: %s\n",
                qlonglong(referenceRows), qPrintable(t[0].text()));
    std::printf("  compilation (\"Proses\" until \"Kompilasi selesai\"), %lld rows: %s\n", qlonglong(compiledRows),
                qPrintable(t[1].text()));
    std::printf("  compilation / reference: %s\n", qPrintable(bench::ratios(t[1], t[0])));
    const double ratio = t[1].median() / t[0].median();
    std::printf("RATIO %.2f of the medians (target <= 1.50), peak resident %.1f MiB (target < 200)\n", ratio,
                double(peak) / 1024.0);
    return ratio <= 1.5 && peak < 200 * 1024 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_compile: %s\n", e.what());
    return 2;
  }
}
