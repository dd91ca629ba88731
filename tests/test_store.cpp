// Table xy, the text encoding at the store boundary, the query class and the level table.

#include <SQLiteCpp/Database.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <cstdarg>
#include <thread>

#include "store/assessor_directory.h"
#include "store/connection.h"
#include "store/level.h"
#include "store/office_login.h"
#include "store/query.h"
#include "store/save_exit.h"
#include "store/text_codec.h"
#include "store/trigger_guard.h"
#include "store/working_folder.h"
#include "store/xy_table.h"
#include "support/fixtures.h"

using store::Value;
Q_DECLARE_METATYPE(store::Value)

namespace {
// The option of sqlite3_db_config that fails, as on an SQLite that lacks it; 0 fails none.
int failingDbConfig = 0;
}  // namespace

// Stands in for SQLite's sqlite3_db_config in this test program: the program calls it with the
// options that turn a setting on or off (an int and an int* to report the setting), and every
// call but one of `failingDbConfig` goes on to SQLite's own.
extern "C" int sqlite3_db_config(sqlite3* db, int option, ...) {
  va_list arguments;
  va_start(arguments, option);
  const int onOff = va_arg(arguments, int);
  int* setting = va_arg(arguments, int*);
  va_end(arguments);
  if (option == failingDbConfig) return SQLITE_ERROR;
  using DbConfig = int (*)(sqlite3*, int, ...);
  static const auto sqlites = reinterpret_cast<DbConfig>(dlsym(RTLD_NEXT, "sqlite3_db_config"));
  return sqlites(db, option, onOff, setting);
}

class TestStore : public QObject {
  Q_OBJECT
 private slots:
  void columnsInPhysicalOrder();
  void everyByteSurvivesTheCodec();
  void accentedLettersDecode();
  void textRoundTripsByteIdenticalThroughTheDatabase();
  void nullAndEmptyTextStayApart();
  void displayText_data();
  void displayText();
  void levelTable_data();
  void levelTable();
  void connectingAFileWithoutIndexesAddsThemAndKeepsItsSettings();
  void aFileWhoseIndexesCannotBeReadConnectsAndFailsOnUse();
  void interruptedIndexBuildingKeepsNoneOfThem();
  void triggerThatGotInNeverActs_data();
  void triggerThatGotInNeverActs();
  void loginsOwnUpdateFiresNoTrigger();
  void noConnectionTrustsASchemaItCouldNotDistrust_data();
  void noConnectionTrustsASchemaItCouldNotDistrust();
  void assessorDirectoryDistrustsItsSchema();
  void saveAndStartFindTheTableXyByOneRule_data();
  void saveAndStartFindTheTableXyByOneRule();
  void workingFileLock();
  void workingFolderLockWaitsOnlyForAnEndingRun();
};

void TestStore::columnsInPhysicalOrder() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  SQLite::Database raw(db.path().toStdString());
  store::Query q(raw, "select * from xy");
  q.open();
  QCOMPARE(q.columnNames().size(), xy::kColumnCount);
  for (int i = 0; i < xy::kColumnCount; ++i) QCOMPARE(q.columnNames()[i], QString(xy::kColumns[size_t(i)]));
  // Positions the windows read by number.
  QCOMPARE(q.columnNames()[xy::kPosId], QString("id"));
  QCOMPARE(q.columnNames()[xy::kPosB1], QString("b1"));
  QCOMPARE(xy::columnIndex("Jurusan"), 5);
  QCOMPARE(xy::columnIndex("nope"), -1);
}

void TestStore::everyByteSurvivesTheCodec() {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString decoded = text::fromCp1252(all);
  QCOMPARE(decoded.size(), 256);
  QCOMPARE(text::toCp1252(decoded), all);
}

void TestStore::accentedLettersDecode() {
  QCOMPARE(text::fromCp1252(QByteArray("Caf\xE9")), QString::fromUtf8("Café"));
  QCOMPARE(text::fromCp1252(QByteArray("\x80 \x93x\x94")), QString::fromUtf8("€ “x”"));
  QCOMPARE(text::toCp1252(QString::fromUtf8("é€")), QByteArray("\xE9\x80"));
  QCOMPARE(text::toCp1252(QString::fromUtf8("日")), QByteArray("?"));
}

void TestStore::textRoundTripsByteIdenticalThroughTheDatabase() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  const QByteArray stored("Jos\xE9 \x81\x9D \x80");  // includes the bytes Windows-1252 leaves undefined
  db.add({{"a", Value::rawText(stored)}, {"w", Value::text(QString::fromUtf8("Dr. Hélène"))}});

  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  store::Query read(raw, "select * from xy");
  read.open();
  const Value a = read.first(xy::kPosA);
  QCOMPARE(a.kind(), Value::Kind::Text);
  QCOMPARE(read.first("w").toString(), QString::fromUtf8("Dr. Hélène"));

  // Written back through its decoded text: the same bytes.
  store::Query(raw, "update xy set b = :b").bind("b", Value::text(a.toString())).exec();
  store::Query hex(raw, "select hex(a), hex(b), hex(w), typeof(b) from xy");
  hex.open();
  QCOMPARE(hex.first(0).toString(), QString(stored.toHex().toUpper()));
  QCOMPARE(hex.first(1).toString(), hex.first(0).toString());
  QCOMPARE(hex.first(2).toString(), QString("44722E2048E96CE86E65"));
  QCOMPARE(hex.first(3).toString(), QString("text"));
}

void TestStore::nullAndEmptyTextStayApart() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  db.add({{"a", Value::text("")}, {"logo", Value::blob(QByteArray())}, {"h", Value::real(2.5)}});
  SQLite::Database raw(db.path().toStdString());
  store::Query q(raw, "select a, jpt, logo, h, typeof(logo) from xy");
  q.open();
  QCOMPARE(q.first(0).kind(), Value::Kind::Text);
  QVERIFY(q.first(0).toString().isEmpty());
  QVERIFY(q.first(1).isNull());
  QCOMPARE(q.first(2).kind(), Value::Kind::Blob);
  QCOMPARE(q.first(3).toString(), QString("2.5"));
  QCOMPARE(q.first(4).toString(), QString("blob"));
  QCOMPARE(db.count("jpt not null"), 0);
  QCOMPARE(db.count("a not null"), 1);
  QCOMPARE(db.count("a <> ''"), 0);
}

void TestStore::displayText_data() {
  QTest::addColumn<Value>("value");
  QTest::addColumn<QString>("shown");
  // Credits compiled as numbers show as the office's tool printed them.
  QTest::newRow("whole real") << Value::real(2.0) << "2";
  QTest::newRow("fraction") << Value::real(2.5) << "2.5";
  QTest::newRow("integer") << Value::integer(12) << "12";
  QTest::newRow("text stays") << Value::text("2.0") << "2.0";
  QTest::newRow("null") << Value() << "";
}

void TestStore::displayText() {
  QFETCH(Value, value);
  QFETCH(QString, shown);
  QCOMPARE(value.displayText(), shown);
  if (value.kind() == Value::Kind::Real) QVERIFY(value.toString().contains('.'));  // SQLite's own text is kept
}

void TestStore::levelTable_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("identity");
  QTest::addColumn<QString>("working");
  QTest::addColumn<QString>("submission");
  QTest::addColumn<QStringList>("templates");
  QTest::newRow("koordinator") << int(store::LevelId::Coordinator) << "IDE" << "*.ext3" << "*.ext2"
                               << QStringList{"1.fr3", "2.fr3", "5.fr3", "11.fr3", "22.fr3"};
  QTest::newRow("universitas") << int(store::LevelId::University) << "IDEN" << "*.ext2" << "*.ext1"
                               << QStringList{"1.fr3", "2.fr3", "5.fr3", "11.fr3", "22.fr3"};
  QTest::newRow("fakultas") << int(store::LevelId::Faculty) << "IDENTITAS" << "*.ext1" << "*.ext"
                            << QStringList{"1.fr3", "2.fr3", "5.fr3"};
}

void TestStore::levelTable() {
  QFETCH(int, level);
  QFETCH(QString, identity);
  QFETCH(QString, working);
  QFETCH(QString, submission);
  QFETCH(QStringList, templates);
  const store::Level& l = store::level(store::LevelId(level));
  QCOMPARE(l.identityType, identity);
  QCOMPARE(l.workingFilePattern(), working);
  QCOMPARE(l.submissionPattern(), submission);
  QCOMPARE(l.templatesWritten, templates);
  QCOMPARE(&store::levelByName(l.name), &l);
}

// A file of an older tool has none of the program's indexes: the first connect builds them over
// the records with their approval sheets; the database stays sound and the connection keeps its
// usual reading settings afterwards.
void TestStore::connectingAFileWithoutIndexesAddsThemAndKeepsItsSettings() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  const QByteArray sheet = fixtures::randomBytes(20000);
  for (int i = 0; i < 30; ++i)
    db.add({{"a", fixtures::text(i % 3 ? "kesimpulan" : "wajibsimpulan")},
            {"id", fixtures::text(QString::number(i))},
            {"tahun", fixtures::text("2016/2017")},
            {"af", Value::blob(sheet)},
            {"ak", Value::blob(sheet)}});
  auto settings = [](SQLite::Database& raw) {
    return QPair<qint64, qint64>(raw.execAndGet("pragma mmap_size").getInt64(),
                                 raw.execAndGet("pragma cache_size").getInt64());
  };
  store::Connection connection;
  connection.setDatabase(db.path());
  QPair<qint64, qint64> before;
  {
    SQLite::Database fresh(db.path().toStdString());
    before = settings(fresh);
  }
  connection.connect();
  SQLite::Database& raw = connection.db();
  QCOMPARE(settings(raw), before);
  QCOMPARE(QString::fromStdString(raw.execAndGet("pragma integrity_check").getString()), QString("ok"));
  QStringList names;
  SQLite::Statement st(raw, "select name from sqlite_master where type = 'index' order by name");
  while (st.executeStep()) names << QString::fromStdString(st.getColumn(0).getString());
  QCOMPARE(names, QStringList({"xy_ide", "xy_iden", "xy_identitas", "xy_identitas_dosen", "xy_kesimpulan",
                               "xy_kesimpulan_dosen", "xy_lecturer", "xy_wajibsimpulan", "xy_wajibsimpulan_dosen"}));
  SQLite::Statement counted(raw, "select count(*) from xy indexed by xy_lecturer where id = '7'");
  QVERIFY(counted.executeStep());
  QCOMPARE(counted.getColumn(0).getInt(), 1);
}

// The preparation at start-up builds the indexes on a thread of its own, which a run that ends
// interrupts (sqlite3_interrupt): the building stops at the index it was at, and none is kept.
void TestStore::interruptedIndexBuildingKeepsNoneOfThem() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase office(dir.filePath("x.db"));
  for (int i = 0; i < 200; ++i)
    office.add({{"a", fixtures::text(i % 2 ? "kesimpulan" : "IDENTITAS DOSEN")},
                {"id", fixtures::text(QString::number(i))}});
  SQLite::Database db(office.path().toStdString(), SQLite::OPEN_READWRITE);
  // Interrupts the first index statement once it runs, as another thread would.
  struct Interruption {
    bool inIndexStatement = false;
    int interrupted = 0;
  } interruption;
  sqlite3_trace_v2(
      db.getHandle(), SQLITE_TRACE_STMT,
      [](unsigned, void* context, void*, void* sql) {
        static_cast<Interruption*>(context)->inIndexStatement =
            QByteArray(static_cast<const char*>(sql)).startsWith("create index");
        return 0;
      },
      &interruption);
  sqlite3_progress_handler(
      db.getHandle(), 1,
      [](void* context) {
        auto* state = static_cast<Interruption*>(context);
        if (!state->inIndexStatement || state->interrupted > 0) return 0;
        ++state->interrupted;
        return 1;
      },
      &interruption);
  store::addMissingIndexes(db);
  QCOMPARE(interruption.interrupted, 1);
  QVERIFY(sqlite3_get_autocommit(db.getHandle()));
  QCOMPARE(db.execAndGet("select count(*) from sqlite_master where type = 'index'").getInt(), 0);

  // A later opening builds them all.
  sqlite3_progress_handler(db.getHandle(), 0, nullptr, nullptr);
  sqlite3_trace_v2(db.getHandle(), 0, nullptr, nullptr);
  store::addMissingIndexes(db);
  QCOMPARE(db.execAndGet("select count(*) from sqlite_master where type = 'index'").getInt(), 9);
  QCOMPARE(QString::fromStdString(db.execAndGet("pragma integrity_check").getString()), QString("ok"));
}

// Looking for the indexes reads the file: when that fails, connect does not fail half-way (the
// connection open although connect threw); the file's fault surfaces in the statements that use it.
void TestStore::aFileWhoseIndexesCannotBeReadConnectsAndFailsOnUse() {
  QTemporaryDir dir;
  const QString path = dir.filePath("x.db");
  fixtures::writeFile(path, QByteArray(8192, 'q'));
  store::Connection connection;
  connection.setDatabase(path);
  bool threw = false;
  try {
    connection.connect();
  } catch (const std::exception&) {
    threw = true;
  }
  QCOMPARE(connection.isConnected(), !threw);
  QVERIFY_THROWS_EXCEPTION(SQLite::Exception, store::Query(connection, "select count(*) from xy").openFirst());
}

void TestStore::triggerThatGotInNeverActs_data() {
  QTest::addColumn<int>("form");
  for (size_t i = 0; i < fixtures::triggerForms().size(); ++i)
    QTest::newRow(fixtures::triggerForms()[i].name) << int(i);
}

// Should a trigger get past the checks, the program's connection still never lets it act: the
// statement that would fire it fails before anything runs.
void TestStore::triggerThatGotInNeverActs() {
  QFETCH(int, form);
  const fixtures::SchemaRow& trigger = fixtures::triggerForms()[size_t(form)];
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  for (int i = 0; i < 3; ++i) db.add({{"a", fixtures::text("kesimpulan")}, {"passdb", fixtures::text("X")}});
  fixtures::addSchemaRow(db.path(), trigger);
  store::Connection connection;
  connection.setDatabase(db.path());
  try {
    connection.db().exec(trigger.fire);
    QFAIL("the statement that fires the trigger ran");
  } catch (const SQLite::Exception& e) {
    QVERIFY2(QByteArray(e.what()).contains("not authorized"), e.what());
  }
  QCOMPARE(db.count("a = 'kesimpulan'"), 3);
  // The program's own statements go on.
  store::Query count(connection, "select count(*) from xy where a = 'kesimpulan'");
  count.openFirst();
  QCOMPARE(count.first(0).toDouble(), 3.0);
}

// The login turns a password stored in clear into a hash: with a trigger on that update (written
// as "Trigger"), the update fails and nothing else changes.
void TestStore::loginsOwnUpdateFiresNoTrigger() {
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  db.addOfficeIdentity("IDEN", "ADMIN", "RAHASIA");
  for (int i = 0; i < 3; ++i) db.add({{"a", fixtures::text("kesimpulan")}});
  fixtures::addSchemaRow(db.path(), fixtures::triggerForms()[1]);
  QCOMPARE(QString(fixtures::triggerForms()[1].type), QString("Trigger"));
  store::Connection connection;
  connection.setDatabase(db.path());
  QVERIFY_THROWS_EXCEPTION(SQLite::Exception, store::checkLogin(connection.db(), "ADMIN", "RAHASIA", "UNIVERSITAS"));
  QCOMPARE(db.count("a = 'kesimpulan'"), 3);
  QCOMPARE(db.count("user = 'ADMIN' and passdb = 'RAHASIA'"), 1);
}

void TestStore::noConnectionTrustsASchemaItCouldNotDistrust_data() {
  QTest::addColumn<int>("option");
  QTest::newRow("functions of the schema trusted") << int(SQLITE_DBCONFIG_TRUSTED_SCHEMA);
  QTest::newRow("FTS3 tokenizer function") << int(SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER);
}

// An SQLite that does not turn off its trust in a file's schema leaves no connection open.
void TestStore::noConnectionTrustsASchemaItCouldNotDistrust() {
  QFETCH(int, option);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  QVERIFY(store::openDatabase(db.path(), SQLite::OPEN_READONLY).getHandle());
  failingDbConfig = option;
  const auto restore = qScopeGuard([] { failingDbConfig = 0; });
  QVERIFY_THROWS_EXCEPTION(SQLite::Exception, store::openDatabase(db.path(), SQLite::OPEN_READONLY));
  store::Connection connection;
  connection.setDatabase(db.path());
  QVERIFY_THROWS_EXCEPTION(SQLite::Exception, connection.connect());
  QVERIFY(!connection.isConnected());
}

// The assessor directory comes from outside as an office's file does: a function its schema calls
// that SQLite does not count as harmless (json_valid, in the SQLite of Debian 12) never runs.
void TestStore::assessorDirectoryDistrustsItsSchema() {
  QTemporaryDir dir;
  const QString path = dir.filePath("ses.ext1");
  {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("create table cek (i, b, c, d, g as (json_valid(b)))");
    db.exec("insert into cek (i, b, c, d) values ('7', 'DR. RINA', 'POLITEKNIK', 'SIPIL')");
  }
  QVERIFY_THROWS_EXCEPTION(SQLite::Exception, store::searchAssessors(path, "RINA"));
}

void TestStore::saveAndStartFindTheTableXyByOneRule_data() {
  QTest::addColumn<QString>("schema");
  QTest::addColumn<bool>("holdsXy");
  QTest::newRow("xy") << "create table xy (%1)" << true;
  QTest::newRow("XY") << "create table XY (%1)" << true;
  QTest::newRow("quoted Xy") << "create table \"Xy\" (%1)" << true;
  QTest::newRow("xy beside SQLite's own tables")
      << "create table xy (%1); create table seq (n integer primary key autoincrement); "
         "insert into seq default values; create index xy_a on xy (a); analyze" << true;
  QTest::newRow("view XY") << "create table rows (%1); create view XY as select * from rows" << false;
  QTest::newRow("virtual xy") << "create virtual table xy using fts5(%1)" << false;
  QTest::newRow("xy_lama only") << "create table xy_lama (%1)" << false;
}

// The save's check of the database (checkDatabase) and the start's and the import's
// (checkWorkingTable) find table xy alike: as SQLite's statements find it, without regard to case.
void TestStore::saveAndStartFindTheTableXyByOneRule() {
  QFETCH(QString, schema);
  QFETCH(bool, holdsXy);
  QTemporaryDir dir;
  const QString path = dir.filePath("x.db");
  QStringList columns;
  for (const char* c : xy::kColumns) columns << QString("\"%1\"").arg(c);
  {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(schema.arg(columns.join(", ")).toStdString());
  }
  const store::ArchiveResult saved = store::checkDatabase(path);
  const store::ArchiveResult started = store::checkWorkingTable(path);
  QVERIFY2(saved.ok == holdsXy, qPrintable(saved.error));
  QVERIFY2(started.ok == holdsXy, qPrintable(started.error));
  QCOMPARE(store::checkWorkingTableAtStart(path).ok, holdsXy);
}

void TestStore::workingFileLock() {
  using Outcome = store::WorkingFileLock::Outcome;
  QTemporaryDir dir;
  store::WorkingFileLock first, second;
  QCOMPARE(first.lock(dir.filePath("kantor.ext1")), Outcome::Taken);
  QCOMPARE(second.lock(dir.filePath("kantor.ext1")), Outcome::HeldByAnother);
  first.unlock();
  QCOMPARE(second.lock(dir.filePath("kantor.ext1")), Outcome::Taken);
  // Where no lock can be written, the program still starts, without one.
  store::WorkingFileLock nowhere;
  QCOMPARE(nowhere.lock(dir.filePath("missing-folder/kantor.ext1")), Outcome::NotWritable);
}

// A run that marked itself ending is waited for, up to the patience given, and its folder taken
// once it lets go; a run that did not is refused at once. Its mark goes with its lock.
void TestStore::workingFolderLockWaitsOnlyForAnEndingRun() {
  using store::LockOutcome;
  QTemporaryDir dir;
  const QString root = dir.filePath("windata");
  const QString mark = root + "/.kompilasi-berakhir";
  store::WorkingFolder running(root), starting(root);
  QCOMPARE(running.lock(), LockOutcome::Taken);
  QElapsedTimer clock;

  clock.start();
  QCOMPARE(starting.lock(std::chrono::milliseconds(2000)), LockOutcome::HeldByAnother);
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

  running.markEnding();
  QVERIFY(QFile::exists(mark));
  clock.restart();
  QCOMPARE(starting.lock(std::chrono::milliseconds(400)), LockOutcome::HeldByAnother);
  QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));

  std::thread ending([&running] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    running.unlock();
  });
  clock.restart();
  const LockOutcome outcome = starting.lock(std::chrono::milliseconds(10000));
  ending.join();
  QCOMPARE(outcome, LockOutcome::Taken);
  QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
  QVERIFY(!QFile::exists(mark));

  // The run now holding the folder has its windows open.
  store::WorkingFolder third(root);
  clock.restart();
  QCOMPARE(third.lock(std::chrono::milliseconds(2000)), LockOutcome::HeldByAnother);
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  starting.markEnding();
  starting.unlock();
  QVERIFY(!QFile::exists(mark));
}

QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
