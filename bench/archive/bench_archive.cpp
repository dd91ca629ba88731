// What an office waits for at start and at "7", against a plain copy in the same run.
//   bench_archive [size in MiB, default 1024; 4096 for 4 GiB] [scratch folder, default /tmp]
//                 [parts, default office,evidence,text]
// 1. A university office database of that size, compiled by the program from generated faculty
//    files (conclusion records with approval sheets), as a file of an older tool without the
//    program's indexes: the first start (connecting builds the indexes) against reading the
//    file once; "7" right after the compilation (exit stamp of every conclusion record, packing,
//    flush) and "7" of the next run, with nothing changed, against the packing anchor.
// 2. Two office databases of that size (evidence files of incompressible bytes; text only):
//    packing and unpacking against their anchors, zip -1 (the level the program deflates at) and
//    a flush, and the check of the database that save-and-exit runs before packing. Each packing
//    runs in a child process that reports its peak resident memory.
// The anchors do what the program does, the plain way: a database the program stores is packed
// and unpacked against cp and a flush; one it deflates is packed against gzip -1 and a flush
// and unpacked against gzip -d and a flush (and cp and a flush, which writes the same bytes).
// Every step starts with no dirty pages of earlier steps waiting to be written (sync).

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "compile/merge.h"
#include "generator/generator.h"
#include "store/connection.h"
#include "store/level.h"
#include "store/new_office.h"
#include "store/save_exit.h"
#include "store/working_archive.h"
#include "store/working_folder.h"

namespace {

void run(const QString& program, const QStringList& args);

// The best of three timings of `work`, each starting with no dirty pages of earlier steps
// waiting to be written (the machine's disk makes single timings noisy).
double seconds(const std::function<void()>& work, int repeats = 3, const std::function<void()>& setUp = {}) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    if (setUp) setUp();
    run("sync", {});
    QElapsedTimer t;
    t.start();
    work();
    best = std::min(best, double(t.nsecsElapsed()) / 1e9);
  }
  return best;
}

// Runs `program`; its standard output goes to the file `output` when one is given.
void run(const QString& program, const QStringList& args, const QString& output) {
  QProcess p;
  p.setProgram(program);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (!output.isEmpty()) p.setStandardOutputFile(output);
  p.start(program, args);
  p.waitForFinished(-1);
  if (p.exitCode() != 0) std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

void run(const QString& program, const QStringList& args) { run(program, args, QString()); }

// An office database of `mib` MiB (its pages counted as they are added): lecturer rows with
// evidence files (random bytes) or with text only.
void generate(const QString& path, qint64 mib, bool evidence) {
  QFile::remove(path);
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  db.exec("pragma journal_mode = off; pragma synchronous = off");
  SQLite::Transaction tx(db);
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

// fsync of a file and of its folder (nothing left to do when the program flushed them itself).
void flush(const QString& file) { run("sync", {file, QFileInfo(file).absolutePath()}); }

void copyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  run("cp", {from, to});
}

// cp of the file onto the file it replaces (as packing replaces the working file) and a flush
// to disk.
double copyAndFlush(const QString& from, const QString& to) {
  const double t = seconds([&] {
    run("cp", {from, to});
    flush(to);
  }, 3, [&] { copyFile(from, to); });
  QFile::remove(to);
  return t;
}

// The plain way of packing `db` as the program packs it, and a flush: cp onto the file it replaces
// (`cpSeconds`) when the program stores the database, gzip -1 when it deflates it.
struct PackAnchor {
  const char* name;
  double seconds;
};
PackAnchor packAnchor(const QString& db, const QString& dir, double cpSeconds) {
  if (store::chooseMethod(db) == store::PackMethod::Store) return {"cp+sync", cpSeconds};
  const QString gz = dir + "/bench-anchor.gz";
  const double t = seconds([&] {
    run("gzip", {"-1", "-c", db}, gz);
    flush(gz);
  });
  QFile::remove(gz);
  return {"gzip -1 +sync", t};
}

// gzip -d of the gzip -1 file of `db`, and a flush: the plain way of unpacking a deflated database.
double gunzipAndFlush(const QString& db, const QString& dir) {
  const QString gz = dir + "/bench-anchor.gz";
  const QString out = dir + "/bench-anchor.dat";
  run("gzip", {"-1", "-c", db}, gz);
  const double t = seconds([&] {
    run("gzip", {"-d", "-c", gz}, out);
    flush(out);
  });
  QFile::remove(gz);
  QFile::remove(out);
  return t;
}

// Reads the whole file once, as the first start must at least.
double readOnce(const QString& path) {
  return seconds([&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    std::vector<char> buffer(1 << 20);
    while (f.read(buffer.data(), qint64(buffer.size())) > 0) {
    }
  });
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
  SQLite::Statement identity(db, "insert into xy (a, pt, fakultas) values ('IDEN', ?, 'FAKULTAS BENCH')");
  identity.bind(1, officeName.toStdString());
  identity.exec();
  const compile::ConclusionStamp stamp{"pt", officeName};
  for (const generator::GeneratedFile& f : files) {
    const compile::MergeOutcome r = compile::appendSubmissionFile(db, f.path, dir + "/kompi/ds.dat", "FAKULTAS BENCH", {}, stamp);
    if (!r) std::fprintf(stderr, "compilation failed: %s\n", qPrintable(r.error));
    QFile::remove(f.path);
  }
  QDir(dir + "/kiriman").removeRecursively();
  QDir(dir + "/kompi").removeRecursively();
}

// "7" as the university program does it: the main connection closed, the exit stamp (into a
// copy when a record lacks it), packing into the working file, flush.
void saveAndExit(const store::WorkingFolder& folder, const QString& workingFile, const QString& officeName, int* stamped) {
  const store::Level& university = store::level(store::LevelId::University);
  {
    SQLite::Database db(QFile::encodeName(folder.database()).toStdString(), SQLite::OPEN_READONLY);
    *stamped = store::pendingExitStamps(db, university, officeName);
  }
  if (!store::saveWorkingFile(folder, university, officeName, workingFile, {})) std::fprintf(stderr, "packing failed\n");
  flush(workingFile);
}

void measureOffice(const QString& dir, qint64 mib) {
  std::printf("university office of %lld MiB compiled from generated faculty files: generating...\n", mib);
  std::fflush(stdout);
  const QString older = dir + "/bench-office-older.dat";
  const QString officeName = "UNIVERSITAS BENCH";
  compileOffice(older, dir, mib, officeName);
  store::WorkingFolder folder(dir + "/windata");
  QDir().mkpath(folder.dataFolder());
  const QString working = dir + "/bench-office.ext2";
  const qint64 size = QFileInfo(older).size();
  qint64 conclusions = 0;
  {
    SQLite::Database db(older.toStdString());
    conclusions = db.execAndGet("select count(*) from xy where a in ('kesimpulan', 'wajibsimpulan')").getInt64();
  }
  std::printf("  database %.1f MiB, %lld conclusion records\n", size / 1048576.0, qlonglong(conclusions));

  const double read = readOnce(older);
  const double firstStart = seconds(
      [&] {
        store::Connection c;
        c.setDatabase(folder.database());
        c.connect();
      },
      3, [&] { copyFile(older, folder.database()); });
  const QString indexed = dir + "/bench-office-indexed.dat";
  copyFile(folder.database(), indexed);
  const double cp = copyAndFlush(indexed, dir + "/bench-copy.dat");
  const PackAnchor anchor = packAnchor(indexed, dir, cp);

  int firstStamped = 0, renamedStamped = 0, againStamped = 0;
  copyFile(indexed, folder.database());
  const double packOnly = seconds([&] {
    if (!store::packWorkingFile(folder, working, {})) std::fprintf(stderr, "packing failed\n");
    flush(working);
  });
  // The compilation stamped the records it appended with the office name: nothing to rewrite.
  const double afterCompile = seconds([&] { saveAndExit(folder, working, officeName, &firstStamped); }, 3,
                                      [&] { copyFile(indexed, folder.database()); });
  // The office changed its name after compiling: every conclusion record is stamped again, in a
  // copy, with a longer name (every record is rewritten whole).
  const QString newName = officeName + " DENGAN NAMA YANG LEBIH PANJANG";
  const double renamed = seconds([&] { saveAndExit(folder, working, newName, &renamedStamped); }, 3,
                                 [&] { copyFile(indexed, folder.database()); });
  // The next run starts from the saved file; its "7" finds every record stamped.
  const double unchanged = seconds([&] { saveAndExit(folder, working, newName, &againStamped); }, 3, [&] {
    if (!store::extractDatabase(working, folder.database())) std::fprintf(stderr, "unpacking failed\n");
  });

  std::printf("  read once %.2f s | first start (builds the indexes) %.2f s: %.2f x read once (target <= 2)\n", read,
              firstStart, firstStart / read);
  const char* a = anchor.name;
  const double at = anchor.seconds;
  const bool stored = store::chooseMethod(indexed) == store::PackMethod::Store;
  std::printf("  packed %s; packing anchor %s %.2f s", stored ? "stored" : "deflated", a, at);
  if (!stored) std::printf(", cp+sync %.2f s", cp);
  std::printf("\n");
  std::printf("  pack+sync alone (check included) %.2f s (%.2f x %s)\n", packOnly, packOnly / at, a);
  std::printf("  \"7\" after compiling (%d records to stamp) %.2f s: %.2f x %s, %.2f x (pack + one cp) "
              "(target <= 1)\n",
              firstStamped, afterCompile, afterCompile / at, a, afterCompile / (packOnly + cp));
  std::printf("  \"7\" after the office name changed (%d records stamped in a copy) %.2f s: %.2f x %s, "
              "%.2f x (pack + one cp)\n",
              renamedStamped, renamed, renamed / at, a, renamed / (packOnly + cp));
  std::printf("  \"7\" with nothing changed (%d records to stamp) %.2f s: %.2f x %s (target <= 1.5)\n",
              againStamped, unchanged, unchanged / at, a);
  for (const QString& f : {older, indexed, working, folder.database()}) QFile::remove(f);
  QDir(folder.root()).removeRecursively();
}

int packOnly(const QString& database, const QString& archive) {
  const store::ArchiveResult r = store::packDatabase(database, archive);
  std::printf("%ld\n", peakResidentKiB());
  return r.ok ? 0 : 1;
}

void measure(const QString& self, const QString& dir, const QString& kind, qint64 mib) {
  const QString db = dir + "/bench-" + kind + ".dat";
  std::printf("%s database of %lld MiB: generating...\n", qPrintable(kind), mib);
  std::fflush(stdout);
  generate(db, mib, kind == "evidence");
  const qint64 size = QFileInfo(db).size();
  const QString archive = dir + "/bench-" + kind + ".ext1";
  const QString unpacked = dir + "/bench-" + kind + "-unpacked.dat";

  const bool stored = store::chooseMethod(db) == store::PackMethod::Store;
  const double cp = copyAndFlush(db, dir + "/bench-copy.dat");
  const PackAnchor anchor = packAnchor(db, dir, cp);
  const double gunzip = stored ? 0 : gunzipAndFlush(db, dir);
  QByteArray rss;
  const double pack = seconds([&] {
    QProcess p;
    p.start(self, {"--pack", db, archive});
    p.waitForFinished(-1);
    rss = p.readAllStandardOutput().trimmed();
    flush(archive);
  });
  const double unpack = seconds([&] {
    if (const store::ArchiveResult r = store::extractDatabase(archive, unpacked); !r)
      std::fprintf(stderr, "unpacking failed: %s\n", qPrintable(r.error));
    flush(unpacked);
  });
  const qint64 packedSize = QFileInfo(archive).size();
  QFile::remove(dir + "/bench-zip.zip");
  const double zip = seconds(
      [&] {
        run("zip", {"-q", "-1", "-j", dir + "/bench-zip.zip", db});
        flush(dir + "/bench-zip.zip");
      },
      1);
  bool sound = false;
  const double check = seconds([&] { sound = store::checkDatabase(db).ok; });

  std::printf("  database %.1f MiB, archive %.1f MiB (%.2f of the database), method %s\n", size / 1048576.0,
              packedSize / 1048576.0, double(packedSize) / double(size),
              stored ? "stored" : "deflated");
  std::printf("  packing anchor %s %.2f s | pack+sync %.2f s: %.2f x %s | zip -1 +sync %.2f s: pack %.2f x zip -1\n",
              anchor.name, anchor.seconds, pack, pack / anchor.seconds, anchor.name, zip, pack / zip);
  std::printf("  unpack+sync %.2f s: %.2f x cp+sync (%.2f s)", unpack, unpack / cp, cp);
  if (!stored) std::printf(", %.2f x gzip -d +sync (%.2f s)", unpack / gunzip, gunzip);
  std::printf("\n");
  std::printf("  check before packing (quick_check) %.2f s (%.2f x cp+sync)%s\n", check, check / cp,
              sound ? "" : " FAILED");
  std::printf("  peak resident memory while packing: %.1f MiB\n", rss.toDouble() / 1024.0);
  for (const QString& f : {db, archive, unpacked, dir + "/bench-zip.zip"}) QFile::remove(f);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == "--pack") return packOnly(args[2], args[3]);
  const qint64 mib = args.size() > 1 ? args[1].toLongLong() : 1024;
  const QString dir = args.size() > 2 ? args[2] : QDir::tempPath();
  const QStringList parts = (args.size() > 3 ? args[3] : QStringLiteral("office,evidence,text")).split(',');
  if (parts.contains("office")) measureOffice(dir, mib);
  for (const QString kind : {"evidence", "text"})
    if (parts.contains(kind)) measure(app.applicationFilePath(), dir, kind, mib);
  return 0;
}
