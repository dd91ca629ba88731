// Building the program's indexes on a file of an older tool, as the first start does.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "store/connection.h"
#include "support/fixtures.h"

using store::Value;

namespace {

// A VFS over the system's that counts the flushes (xSync) of the files it opens.
class CountingFlushes {
 public:
  static CountingFlushes& instance() {
    static CountingFlushes counting;
    return counting;
  }
  static constexpr const char* kName = "counting-flushes";
  int flushes = 0;

 private:
  CountingFlushes() {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    vfs_ = *system;
    vfs_.zName = kName;
    vfs_.pAppData = system;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 0);
  }
  // The system's file, with its methods but the flush counted first.
  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int rc = system->xOpen(system, name, file, flags, outFlags);
    if (rc == SQLITE_OK && file->pMethods) {
      static sqlite3_io_methods methods;
      static int (*systemSync)(sqlite3_file*, int);
      methods = *file->pMethods;
      systemSync = file->pMethods->xSync;
      methods.xSync = [](sqlite3_file* f, int syncFlags) {
        ++instance().flushes;
        return systemSync(f, syncFlags);
      };
      file->pMethods = &methods;
    }
    return rc;
  }
  sqlite3_vfs vfs_;
};

// An office database of an older tool (no index) with records of every kind the indexes take.
void fillOlderOffice(fixtures::OfficeDatabase& office) {
  const char* kinds[] = {"kesimpulan", "wajibsimpulan", "IDENTITAS DOSEN", "IDE", "IDEN", "IDENTITAS", "KINERJA"};
  for (int i = 0; i < 70; ++i)
    office.add({{"a", fixtures::text(kinds[i % 7])},
                {"id", fixtures::text(QString::number(i % 40))},
                {"tahun", fixtures::text("2016/2017")},
                {"semester", fixtures::text("Ganjil")}});
}

int workerThreads(sqlite3* connection) { return sqlite3_limit(connection, SQLITE_LIMIT_WORKER_THREADS, -1); }

}  // namespace

class TestIndexBuilding : public QObject {
  Q_OBJECT
 private slots:
  void theIndexesBuiltAreTheProgramsNine();
  void buildingSortsOnThreadsOfItsConnectionAlone();
  void buildingFlushesNothingAndLaterChangesAreFlushedAgain();
};

// The indexes stored are the program's own, name and statement, whatever a later start checks
// them by.
void TestIndexBuilding::theIndexesBuiltAreTheProgramsNine() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase office(dir.filePath("ds.dat"));
  fillOlderOffice(office);
  SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE);
  store::addMissingIndexes(db);

  QMap<QString, QString> expected;
  for (const std::string& statement : store::indexStatements()) {
    const QString sql = QString::fromStdString(statement);
    const QString prefix = QStringLiteral("create index if not exists ");
    QVERIFY(sql.startsWith(prefix));
    const QString rest = sql.mid(prefix.size());
    expected.insert(rest.section(' ', 0, 0), QStringLiteral("CREATE INDEX ") + rest);
  }
  QCOMPARE(expected.size(), 9);
  QMap<QString, QString> stored;
  SQLite::Statement st(db, "select name, sql from sqlite_master where type = 'index'");
  while (st.executeStep())
    stored.insert(QString::fromStdString(st.getColumn(0).getString()),
                  QString::fromStdString(st.getColumn(1).getString()));
  QCOMPARE(stored, expected);
  QCOMPARE(QString::fromStdString(db.execAndGet("pragma integrity_check").getString()), QString("ok"));
  // Each index holds its records.
  QCOMPARE(db.execAndGet("select count(*) from xy indexed by xy_iden where a = 'IDEN'").getInt(), 10);
  QCOMPARE(db.execAndGet("select count(*) from xy indexed by xy_lecturer where id = '7'").getInt(), 2);
}

// SQLite sorts each index's entries on helper threads (as many as this SQLite allows, which a
// build without them would report as none) while the building runs, on the building connection
// only: afterwards it, and any other connection all along, runs without them.
void TestIndexBuilding::buildingSortsOnThreadsOfItsConnectionAlone() {
  if (std::thread::hardware_concurrency() < 2) QSKIP("one core: the building sorts on its own thread");
  QTemporaryDir dir;
  fixtures::OfficeDatabase office(dir.filePath("ds.dat"));
  fillOlderOffice(office);
  SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Database other(office.path().toStdString(), SQLite::OPEN_READONLY);
  struct Seen {
    sqlite3* building;
    sqlite3* other;
    int buildingThreads = 0;
    int otherThreads = 0;
  } seen{db.getHandle(), other.getHandle()};
  const int before = workerThreads(db.getHandle());
  sqlite3_progress_handler(
      db.getHandle(), 100,
      [](void* context) {
        auto* s = static_cast<Seen*>(context);
        s->buildingThreads = std::max(s->buildingThreads, workerThreads(s->building));
        s->otherThreads = std::max(s->otherThreads, workerThreads(s->other));
        return 0;
      },
      &seen);
  store::addMissingIndexes(db);
  sqlite3_progress_handler(db.getHandle(), 0, nullptr, nullptr);
  QCOMPARE(db.execAndGet("select count(*) from sqlite_master where type = 'index'").getInt(), 9);
  QVERIFY2(seen.buildingThreads >= 1 && seen.buildingThreads <= 4, qPrintable(QString::number(seen.buildingThreads)));
  QCOMPARE(seen.otherThreads, 0);
  QCOMPARE(workerThreads(db.getHandle()), before);
  QCOMPARE(workerThreads(other.getHandle()), 0);
}

// The building works on the run's unpacked copy, which the next start unpacks again: it flushes
// nothing to disk. The run's own changes afterwards are flushed as before.
void TestIndexBuilding::buildingFlushesNothingAndLaterChangesAreFlushedAgain() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase office(dir.filePath("ds.dat"));
  fillOlderOffice(office);
  CountingFlushes& counting = CountingFlushes::instance();
  SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE, 0, CountingFlushes::kName);
  const int synchronous = db.execAndGet("pragma synchronous").getInt();
  counting.flushes = 0;
  store::addMissingIndexes(db);
  QCOMPARE(db.execAndGet("select count(*) from sqlite_master where type = 'index'").getInt(), 9);
  QCOMPARE(counting.flushes, 0);

  QCOMPARE(db.execAndGet("pragma synchronous").getInt(), synchronous);
  db.exec("update xy set semester = 'Genap' where a = 'IDE'");
  QVERIFY(counting.flushes > 0);
}

QTEST_GUILESS_MAIN(TestIndexBuilding)
#include "test_index_building.moc"
