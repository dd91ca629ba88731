// Compiles generated submission files and, in the same run, does the same work the plain way: the
// stored bytes of "ds.dat" copied out of the archive as cp copies a file (copy_file_range; an
// entry that is deflated is unpacked by unzip instead), then the sqlite3 program ATTACHes it and
// appends its rows with one INSERT ... SELECT per file that copies the columns the compilation
// copies (no evidence files of the rows that are not conclusions, the compiling-office stamp),
// into an office database that has the program's indexes, like the compilation's. Where each
// entry lies in its archive is read before the clock starts. Both start with no dirty pages
// waiting (sync). Prints both times, their ratio and the peak resident memory of the compilation.
//
//   bench_compile [--level fakultas] [--size 1G|4G] [--evidence-size 256K] [--rounds 1] [--dir DIR]
//
// The target: the compilation takes at most 1.5 times the reference, under 200 MiB resident.

#include <SQLiteCpp/Database.h>

#include <QCommandLineParser>
#include <QCoreApplication>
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
#include "store/zip_stored.h"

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
double reference(const std::vector<generator::GeneratedFile>& files, const QString& work) {
  const QString office = freshOffice(work + QStringLiteral("/referensi.db"));
  const QString scratch = work + QStringLiteral("/ref");
  QDir().mkpath(scratch);
  const QString append = plainAppend();
  const std::vector<store::StoredEntry> entries = locateEntries(files);
  int deflated = 0;
  run(QStringLiteral("sync"), {});
  QElapsedTimer clock;
  clock.start();
  for (size_t i = 0; i < files.size(); ++i) {
    const store::StoredEntry& entry = entries[i];
    if (entry.method == 0) {
      copyRange(files[i].path, entry.dataOffset, entry.size, scratch + QStringLiteral("/ds.dat"));
    } else {
      ++deflated;
      run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), files[i].path, QStringLiteral("ds.dat"),
                                    QStringLiteral("-d"), scratch});
    }
    run(QStringLiteral("sqlite3"),
        {office, QStringLiteral("ATTACH '%1/ds.dat' AS sub; %2 DETACH sub;").arg(scratch, append)});
    QFile::remove(scratch + QStringLiteral("/ds.dat"));
  }
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  std::printf("  reference (stored bytes copied as cp copies: %zu files, unzip: %d files; then sqlite3): %.2f s, "
              "%lld rows, database %.1f MiB\n",
              files.size() - size_t(deflated), deflated, seconds, qlonglong(rowsIn(office)),
              double(QFileInfo(office).size()) / 1048576.0);
  return seconds;
}

// The compilation, one submission file after another, keeping an event loop served as the
// window does.
double compilation(const std::vector<generator::GeneratedFile>& files, const QString& work, qint64* peakKiB) {
  const QString office = freshOffice(work + QStringLiteral("/kantor.db"));
  const QString scratch = work + QStringLiteral("/kompi/ds.dat");
  run(QStringLiteral("sync"), {});
  resetPeakResident();
  QElapsedTimer clock;
  clock.start();
  {
    SQLite::Database db(QFile::encodeName(office).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    compile::MergeHooks hooks;
    hooks.tick = [] { QCoreApplication::processEvents(); };
    for (const generator::GeneratedFile& f : files) {
      const compile::MergeOutcome outcome =
          compile::appendSubmissionFile(db, f.path, scratch, QStringLiteral("FAKULTAS BENCH"), hooks);
      if (!outcome) throw std::runtime_error(outcome.error.toStdString());
      QCoreApplication::processEvents();
    }
  }
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  *peakKiB = peakResidentKiB();
  std::printf("  compilation: %.2f s, %lld rows, database %.1f MiB, peak resident %.1f MiB\n", seconds,
              qlonglong(rowsIn(office)), double(QFileInfo(office).size()) / 1048576.0, double(*peakKiB) / 1024.0);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption level("level", "Level that compiles: koordinator, universitas, fakultas.", "level", "fakultas");
  const QCommandLineOption size("size", "Total size of the submission files.", "size", "1G");
  const QCommandLineOption evidence("evidence-size", "Size of each evidence file.", "size", "256K");
  const QCommandLineOption rounds("rounds", "Rounds of reference and compilation.", "n", "1");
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

    double totalReference = 0, totalCompilation = 0;
    qint64 peak = 0;
    for (int r = 1; r <= parser.value(rounds).toInt(); ++r) {
      std::printf("round %d\n", r);
      const double ref = reference(files, work);
      qint64 roundPeak = 0;
      const double ours = compilation(files, work, &roundPeak);
      std::printf("  ratio compilation / reference: %.2f\n", ours / ref);
      totalReference += ref;
      totalCompilation += ours;
      peak = std::max(peak, roundPeak);
    }
    const double ratio = totalCompilation / totalReference;
    std::printf("RATIO %.2f (target <= 1.50), peak resident %.1f MiB (target < 200)\n", ratio, double(peak) / 1024.0);
    return ratio <= 1.5 && peak < 200 * 1024 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_compile: %s\n", e.what());
    return 2;
  }
}
