// Evidence file slots on a real database: files stream in and out byte-identical, a failed
// upload changes nothing, and a download never writes over the office's own files.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <SQLiteCpp/Transaction.h>

#include "store/connection.h"
#include "store/evidence_slot.h"
#include "store/query.h"
#include "support/fixtures.h"

using fixtures::text;

// Runs the evidence slot functions straight on a database file, with no running program. Each test
// gets a fresh copy holding two lecturer rows, and one row's slot must never leak into the other.
class TestEvidenceSlot : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before every test function, so each test starts from the two unchanged rows.
  void init();
  void filesRoundTripByteIdentical_data();
  void filesRoundTripByteIdentical();
  void failedUploadsChangeNothing_data();
  void failedUploadsChangeNothing();
  void uploadInsideARolledBackTransactionLeavesNothing();
  void clearEmptiesBothColumnsOfThatRowOnly();
  void downloadNames_data();
  void downloadNames();
  void downloadNeverReplacesTheOfficesOwnFiles_data();
  void downloadNeverReplacesTheOfficesOwnFiles();
  void downloadOfAnEmptySlotWritesNothing();

 private:
  qint64 rowidOf(const QString& id);
  QString file(const QString& name, const QByteArray& bytes);

  // Each init replaces this, and the previous temporary folder is removed together with its files.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<store::Connection> connection_;
  const store::EvidenceSlot slot_{QStringLiteral("m"), QStringLiteral("n")};
};

void TestEvidenceSlot::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  const QString path = dir_->filePath(QStringLiteral("ds.dat"));
  fixtures::OfficeDatabase office(path);
  // The two rows hold different names and bytes, so a write that lands on the wrong row shows up.
  office.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("101")}, {"m", text("lama.pdf")}, {"n", store::Value::blob("lama")}});
  office.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("202")}, {"m", text("lain.pdf")}, {"n", store::Value::blob("lain")}});
  connection_ = std::make_unique<store::Connection>();
  connection_->setDatabase(path);
  connection_->connect();
}

qint64 TestEvidenceSlot::rowidOf(const QString& id) {
  store::Query q(*connection_, QStringLiteral("select rowid from xy where id = :id"));
  return q.bindText(QStringLiteral("id"), id).openFirst().first(0).toString().toLongLong();
}

QString TestEvidenceSlot::file(const QString& name, const QByteArray& bytes) {
  // Sources for uploads go into a "pick" subfolder, so their names never clash with "ds.dat".
  QDir(dir_->path()).mkpath(QStringLiteral("pick"));
  const QString path = dir_->filePath(QStringLiteral("pick/") + name);
  fixtures::writeFile(path, bytes);
  return path;
}

void TestEvidenceSlot::filesRoundTripByteIdentical_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("size");
  QTest::newRow("one byte") << "a.txt" << 1;
  // 3 << 20 is 3145728, so this file is 3145733 bytes long.
  QTest::newRow("several pieces") << "ijazah S1.pdf" << (3 << 20) + 5;
  // "ç" and "€" both have Windows-1252 codes, so this name must be stored and read back unchanged.
  QTest::newRow("Windows-1252 name") << QString::fromUtf8("Sertifikat Façade €.pdf") << 4000;
}

void TestEvidenceSlot::filesRoundTripByteIdentical() {
  QFETCH(QString, name);
  QFETCH(int, size);
  const QByteArray bytes = fixtures::randomBytes(size, 7);
  const qint64 row = rowidOf(QStringLiteral("101"));
  store::uploadEvidence(*connection_, row, slot_, file(name, bytes));
  QCOMPARE(store::evidenceName(*connection_, row, slot_), name);

  QTemporaryDir out;
  // With an empty guard, the file is written into `out` under the stored name, and its full path
  // is returned.
  const QString written = store::downloadEvidence(*connection_, row, slot_, out.path(), {});
  QCOMPARE(written, QDir(out.path()).filePath(name));
  QCOMPARE(fixtures::readFile(written), bytes);
  // The other lecturer's slot is untouched.
  QCOMPARE(store::evidenceName(*connection_, rowidOf(QStringLiteral("202")), slot_), QStringLiteral("lain.pdf"));
}

void TestEvidenceSlot::failedUploadsChangeNothing_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("empty file") << "empty";
  QTest::newRow("missing file") << "missing";
  QTest::newRow("no such row") << "norow";
  QTest::newRow("name outside Windows-1252") << "name";
}

void TestEvidenceSlot::failedUploadsChangeNothing() {
  QFETCH(QString, what);
  qint64 row = rowidOf(QStringLiteral("101"));
  QString path = file(QStringLiteral("baru.pdf"), "isi");
  if (what == QLatin1String("empty")) path = file(QStringLiteral("kosong.pdf"), QByteArray());
  if (what == QLatin1String("missing")) path = dir_->filePath(QStringLiteral("tidak-ada.pdf"));
  if (what == QLatin1String("norow")) row = 99999;
  // These characters have no Windows-1252 code, so the upload must refuse the name.
  if (what == QLatin1String("name")) path = file(QString::fromUtf8("李明.pdf"), "isi");
  // Each failing case must throw EvidenceError and leave row 101's name and bytes as they were.
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError, store::uploadEvidence(*connection_, row, slot_, path));
  store::Query q(*connection_, QStringLiteral("select m, n from xy where id = '101'"));
  q.openFirst();
  QCOMPARE(q.first(0).toString(), QStringLiteral("lama.pdf"));
  QCOMPARE(q.first(1).bytes(), QByteArray("lama"));
}

void TestEvidenceSlot::uploadInsideARolledBackTransactionLeavesNothing() {
  const qint64 row = rowidOf(QStringLiteral("101"));
  {
    // SQLiteCpp's Transaction rolls back in its destructor when it was not committed. The old name
    // can only come back if uploadEvidence writes inside the caller's open transaction.
    SQLite::Transaction outer(connection_->db());
    store::uploadEvidence(*connection_, row, slot_, file(QStringLiteral("baru.pdf"), "baru"));
  }  // not committed
  QCOMPARE(store::evidenceName(*connection_, row, slot_), QStringLiteral("lama.pdf"));
}

void TestEvidenceSlot::clearEmptiesBothColumnsOfThatRowOnly() {
  store::clearEvidence(*connection_, rowidOf(QStringLiteral("101")), slot_);
  // typeof shows that clearing leaves empty text in both columns rather than null.
  store::Query q(*connection_, QStringLiteral("select id, m, typeof(m), n, typeof(n) from xy order by id"));
  q.open();
  QCOMPARE(q.field(0, "m").toString(), QString());
  QCOMPARE(q.field(0, "typeof(m)").toString(), QStringLiteral("text"));
  QCOMPARE(q.field(0, "typeof(n)").toString(), QStringLiteral("text"));
  QCOMPARE(q.field(1, "m").toString(), QStringLiteral("lain.pdf"));
  // A rowid that matches no row makes clear throw instead of doing nothing.
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError, store::clearEvidence(*connection_, 99999, slot_));
}

void TestEvidenceSlot::downloadNames_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("name");
  QTest::newRow("bare") << "lembar.pdf" << "lembar.pdf";
  // Path parts are dropped, so a stored "C:\data\lembar.pdf" or "../../x.pdf" downloads under its
  // last part only.
  QTest::newRow("Windows path") << "C:\\data\\lembar.pdf" << "lembar.pdf";
  QTest::newRow("climbing") << "../../x.pdf" << "x.pdf";
  QTest::newRow("NUL inside") << QStringLiteral("lem") + QChar(0) + QStringLiteral("bar.pdf") << "lembar.pdf";
  QTest::newRow("control characters") << "a\tb\nc\x7f.pdf" << "abc.pdf";
  QTest::newRow("only control characters") << "\x01\x02" << "";
  // Device names, with or without an extension and in any letter case, give an empty name.
  // "console.pdf" only starts with one, so it is kept.
  QTest::newRow("device") << "con" << "";
  QTest::newRow("device with extension") << "NUL.txt" << "";
  QTest::newRow("serial port") << "com1.pdf" << "";
  QTest::newRow("printer port") << "Lpt9" << "";
  QTest::newRow("not a device") << "console.pdf" << "console.pdf";
  QTest::newRow("dots") << ".." << "";
}

void TestEvidenceSlot::downloadNames() {
  QFETCH(QString, stored);
  QFETCH(QString, name);
  QCOMPARE(store::downloadFileName(stored), name);
}

void TestEvidenceSlot::downloadNeverReplacesTheOfficesOwnFiles_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("folder");  // relative to the temporary folder
  QTest::newRow("the working database file") << "kantor.ext1" << "program";
  QTest::newRow("the working file in other letter case") << "KANTOR.EXT1" << "program";
  QTest::newRow("the program") << "kompilasi-fakultas" << "program";
  QTest::newRow("a file of the working folder") << "ds.dat" << "windata";
  QTest::newRow("a file below the working folder") << "ds.dat" << "windata/data";
}

void TestEvidenceSlot::downloadNeverReplacesTheOfficesOwnFiles() {
  QFETCH(QString, stored);
  QFETCH(QString, folder);
  QDir root(dir_->path());
  root.mkpath(QStringLiteral("program"));
  root.mkpath(QStringLiteral("windata/data"));
  // The target exists before the download, and the test checks afterwards that its bytes are
  // unchanged.
  const QString target = root.filePath(folder + QLatin1Char('/') + stored);
  fixtures::writeFile(target, "own file");
  store::DownloadGuard guard;
  // Two single files are protected, plus the whole "windata" folder. The "windata/data" case shows
  // that the folder's protection reaches below it, and "KANTOR.EXT1" shows that file names match
  // in any letter case.
  guard.protectedFiles << root.filePath(QStringLiteral("program/kantor.ext1"))
                       << root.filePath(QStringLiteral("program/kompilasi-fakultas"));
  guard.protectedFolders << root.filePath(QStringLiteral("windata"));

  store::Query set(*connection_, QStringLiteral("update xy set m = :m where id = '101'"));
  set.bindText(QStringLiteral("m"), stored).exec();
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError,
                           store::downloadEvidence(*connection_, rowidOf(QStringLiteral("101")), slot_,
                                                   root.filePath(folder), guard));
  QCOMPARE(fixtures::readFile(target), QByteArray("own file"));
}

void TestEvidenceSlot::downloadOfAnEmptySlotWritesNothing() {
  const qint64 row = rowidOf(QStringLiteral("101"));
  // Column n is set to empty text, so the slot has a name but no bytes. The download must throw
  // and leave `out` empty.
  store::Query set(*connection_, QStringLiteral("update xy set n = '' where rowid = :r"));
  set.bind(QStringLiteral("r"), store::Value::integer(row)).exec();
  QTemporaryDir out;
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError, store::downloadEvidence(*connection_, row, slot_, out.path(), {}));
  QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestEvidenceSlot)
#include "test_evidence_slot.moc"
