// Packing and unpacking the working database file, against a plain copy and the zip program.
//   bench_archive [size in MiB, default 1024] [scratch folder, default /tmp]
// Builds two office databases of that size (evidence files of incompressible bytes; text
// only), then times in one run: cp followed by a flush of the copy to disk (the anchor: a save
// flushes its archive), packing, unpacking, zip at its default level, and the check of the
// database that save-and-exit runs before packing. Each packing runs in a child process that
// reports its peak resident memory.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "store/new_office.h"
#include "store/save_exit.h"
#include "store/working_archive.h"

namespace {

void run(const QString& program, const QStringList& args);

// The best of three timings of `work`, each starting with no dirty pages of earlier steps
// waiting to be written (the machine's disk makes single timings noisy).
double seconds(const std::function<void()>& work, int repeats = 3) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    run("sync", {});
    QElapsedTimer t;
    t.start();
    work();
    best = std::min(best, double(t.nsecsElapsed()) / 1e9);
  }
  return best;
}

void run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProgram(program);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  p.waitForFinished(-1);
  if (p.exitCode() != 0) std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

// An office database of about `mib` MiB: lecturer rows with evidence files (random bytes) or
// with text only.
void generate(const QString& path, qint64 mib, bool evidence) {
  QFile::remove(path);
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  db.exec("pragma journal_mode = off; pragma synchronous = off");
  SQLite::Transaction tx(db);
  SQLite::Statement insert(db, "insert into xy (a, b, c, d, id, tahun, semester, n, q) values "
                               "('KINERJA BIDANG PENDIDIKAN', ?1, ?2, ?3, ?4, '2016/2017', 'Ganjil', ?5, ?6)");
  QRandomGenerator rng(7);
  const qint64 target = mib * 1024 * 1024;
  QByteArray blob(evidence ? 256 * 1024 : 0, Qt::Uninitialized);
  qint64 written = 0;
  for (int row = 0; written < target; ++row) {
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
      written += 2 * blob.size();
    } else {
      insert.bind(5, std::string("bukti-") + std::to_string(row) + ".pdf");
      insert.bind(6, std::string("laporan-") + std::to_string(row) + ".pdf");
      written += qint64(b.size() + c.size() + d.size() + 60);
    }
    insert.exec();
    insert.reset();
  }
  tx.commit();
}

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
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

  const double cp = seconds([&] {
    QFile::remove(dir + "/bench-copy.dat");
    run("cp", {db, dir + "/bench-copy.dat"});
    run("sync", {dir + "/bench-copy.dat", dir});  // fsync of the copy and of its folder
  });
  QFile::remove(dir + "/bench-copy.dat");
  QByteArray rss;
  const double pack = seconds([&] {
    QProcess p;
    p.start(self, {"--pack", db, archive});
    p.waitForFinished(-1);
    rss = p.readAllStandardOutput().trimmed();
  });
  const double unpack = seconds([&] { store::extractDatabase(archive, unpacked); });
  const qint64 packedSize = QFileInfo(archive).size();
  QFile::remove(dir + "/bench-zip.zip");
  const double zip = seconds([&] { run("zip", {"-q", "-j", dir + "/bench-zip.zip", db}); }, 1);
  bool sound = false;
  const double check = seconds([&] { sound = store::checkDatabase(db).ok; });

  std::printf("  database %.1f MiB, archive %.1f MiB (%.2f of the database), method %s\n", size / 1048576.0,
              packedSize / 1048576.0, double(packedSize) / double(size),
              store::chooseMethod(db) == store::PackMethod::Store ? "stored" : "deflated");
  std::printf("  cp+sync %.2f s | pack %.2f s (%.2f x cp+sync) | unpack %.2f s (%.2f x) | zip %.2f s (%.2f x)\n", cp,
              pack, pack / cp, unpack, unpack / cp, zip, zip / cp);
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
  measure(app.applicationFilePath(), dir, "evidence", mib);
  measure(app.applicationFilePath(), dir, "text", mib);
  return 0;
}
