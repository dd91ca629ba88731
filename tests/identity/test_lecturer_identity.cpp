// The lecturer identity record's load and save on an office database of two lecturers, without
// windows: a save reaches its own lecturer only, re-keys that lecturer's rows, is one
// transaction; the photo, the assessor accounts and the assessor directory.

#include <SQLiteCpp/Database.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "identity_fixtures.h"
#include "store/assessor_directory.h"
#include "store/connection.h"
#include "store/lecturer_identity.h"
#include "store/query.h"

using fixtures::text;
using identity::dumpRows;
using identity::kLecturerA;
using identity::kLecturerB;
using store::LecturerSaveMode;

// Registers the save-mode enum with Qt's meta-type system, which QTest::addColumn needs for a data
// column of that type.
Q_DECLARE_METATYPE(store::LecturerSaveMode)

class TestLecturerIdentity : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function. It builds a new temporary folder, an office database of the
  // two lecturers inside it and a connection opened on that file, so no test sees another's
  // changes.
  void init();
  void loadsTheFirstRecordWithAnInstitution();
  void loadsNothingWithoutSuchRecord();
  void saveLeavesTheOtherLecturerByteIdentical_data();
  void saveLeavesTheOtherLecturerByteIdentical();
  void nidnChangeRekeysExactlyThatLecturersRows();
  void fullNameStampSparesEvidenceNames();
  void recordWithoutNidnIsStampedAlone();
  void closingSavesOnlyRecordsWithAnInstitution();
  void assessorAccountsAreRenamedBySimpanOnly_data();
  void assessorAccountsAreRenamedBySimpanOnly();
  void missingRecordChangesNothing();
  void failingStatementRollsBackTheWholeSave();
  void photoReachesTheLecturersIdentityRecordsOnly();
  void statusThresholds_data();
  void statusThresholds();
  void assessorPasswordReset_data();
  void assessorPasswordReset();
  void assessorSearch_data();
  void assessorSearch();
  void missingAssessorDirectoryIsNotCreated();

 private:
  // The key is the rowid of the lecturer's identity record paired with its NIDN; rowidOf takes the
  // first matching row.
  store::LecturerKey keyOf(const QString& nidn);
  // Builds an edit in which every identity column has a value, so a save writes each column.
  store::LecturerIdentityEdit editOf(const QString& nidn, const QString& name);
  QString one(const QString& sql) { return identity::textOf(path_, sql); }
  // Besides the accounts without NIDN: lecturer A's and B's own pairs and a second account with
  // an empty NIDN.
  void addAccountsOfBothLecturers();
  void addAccountCases();
  store::LecturerKey accountKey(bool withNidn);

  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
  std::unique_ptr<fixtures::OfficeDatabase> db_;
  std::unique_ptr<store::Connection> connection_;
};

void TestLecturerIdentity::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  path_ = dir_->filePath(QStringLiteral("ds.dat"));
  db_ = std::make_unique<fixtures::OfficeDatabase>(path_);
  identity::addTwoLecturers(*db_);
  connection_ = std::make_unique<store::Connection>();
  connection_->setDatabase(path_);
  connection_->connect();
}

store::LecturerKey TestLecturerIdentity::keyOf(const QString& nidn) {
  return {identity::rowidOf(path_, QStringLiteral("a = 'IDENTITAS DOSEN' and id = '%1'").arg(nidn)), nidn};
}

// Each identity column gets "nilai <column>". Then c, d, e and f are set to the NIDN, the name,
// the title prefix and the suffix, and the thresholds to the additional-task values 3,0,0,3,0,3.
store::LecturerIdentityEdit TestLecturerIdentity::editOf(const QString& nidn, const QString& name) {
  store::LecturerIdentityEdit edit;
  for (const QString& c : store::lecturerIdentityColumns()) edit.fields.insert(c, QStringLiteral("nilai ") + c);
  edit.fields["c"] = nidn;
  edit.fields["d"] = name;
  edit.fields["e"] = QStringLiteral("Prof.");
  edit.fields["f"] = QStringLiteral("Ph.D.");
  edit.thresholds = {"3", "0", "0", "3", "0", "3"};
  return edit;
}

void TestLecturerIdentity::loadsTheFirstRecordWithAnInstitution() {
  {
    // A record without institution before them is passed by.
    SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
    // Lecturer A's record comes first in table order, so emptying its institution checks that load
    // passes it by.
    db.exec("update xy set jpt = '' where a = 'IDENTITAS DOSEN' and id = '1001'");
    // Lecturer B gets a three-byte photo so that load is seen to return ak's bytes.
    db.exec("update xy set set1 = 'foto.jpg', ak = x'FFD8FF' where a = 'IDENTITAS DOSEN' and id = '2002'");
  }
  const auto loaded = store::loadLecturerIdentity(*connection_);
  QVERIFY(loaded);
  QCOMPARE(loaded->key.nidn, kLecturerB);
  QCOMPARE(loaded->key.rowid, keyOf(kLecturerB).rowid);
  QCOMPARE(loaded->fields.value("d"), QString("SITI AMINAH"));
  QCOMPARE(loaded->fields.value("no"), QString("Lektor"));
  QCOMPARE(loaded->fields.value("b6"), QString("12"));
  QCOMPARE(loaded->fields.value("p"), QString("p-2002.pdf"));
  QCOMPARE(loaded->photo, QByteArray("\xFF\xD8\xFF"));
}

void TestLecturerIdentity::loadsNothingWithoutSuchRecord() {
  SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
  // With jpt null on every identity record, load returns an empty result.
  db.exec("update xy set jpt = null where a = 'IDENTITAS DOSEN'");
  QVERIFY(!store::loadLecturerIdentity(*connection_));
}

void TestLecturerIdentity::saveLeavesTheOtherLecturerByteIdentical_data() {
  QTest::addColumn<LecturerSaveMode>("mode");
  QTest::addColumn<QString>("newNidn");
  QTest::newRow("Simpan, same NIDN") << LecturerSaveMode::Save << kLecturerA;
  QTest::newRow("Simpan, new NIDN") << LecturerSaveMode::Save << QString("1009");
  QTest::newRow("closing, new NIDN") << LecturerSaveMode::Closing << QString("1009");
}

void TestLecturerIdentity::saveLeavesTheOtherLecturerByteIdentical() {
  QFETCH(LecturerSaveMode, mode);
  QFETCH(QString, newNidn);
  // The set is lecturer B's rows plus every row that is not of the four lecturer kinds.
  const QString otherRows = QStringLiteral("id = '%1' or a not in ('IDENTITAS DOSEN', 'kesimpulan', 'wajibsimpulan', "
                                           "'KINERJA BIDANG PENDIDIKAN')")
                                .arg(kLecturerB);
  const QStringList before = dumpRows(path_, otherRows);
  QCOMPARE(before.size(), 7);  // B's four rows, the office's identity record, the assessor accounts
  // Every mode, with or without a new NIDN, must leave those rows byte for byte and store the edit
  // under the new NIDN.
  QVERIFY(store::saveLecturerIdentity(*connection_, keyOf(kLecturerA), editOf(newNidn, "BUDI BARU"), mode));
  QCOMPARE(dumpRows(path_, otherRows), before);
  QCOMPARE(one(QStringLiteral("select d from xy where a = 'IDENTITAS DOSEN' and id = '%1'").arg(newNidn)),
           QString("BUDI BARU"));
  // The edit's thresholds concatenate to "3"+"0"+"0"+"3"+"0"+"3" = "300303".
  QCOMPARE(one(QStringLiteral("select b1 || b2 || b3 || b4 || b5 || b6 from xy where a = 'IDENTITAS DOSEN' and id = '%1'")
                   .arg(newNidn)),
           QString("300303"));
}

void TestLecturerIdentity::nidnChangeRekeysExactlyThatLecturersRows() {
  // Only the number of lecturer A's rows is used below.
  const QStringList aRowsBefore = dumpRows(path_, "id = '1001'");
  QVERIFY(store::saveLecturerIdentity(*connection_, keyOf(kLecturerA), editOf("1009", "BUDI"), LecturerSaveMode::Save));
  QCOMPARE(one("select count(*) from xy where id = '1001'"), QString("0"));
  // Every row of 1001 moves to 1009, with none lost or added, while lecturer B keeps its four
  // rows.
  QCOMPARE(one("select count(*) from xy where id = '1009'"), QString::number(aRowsBefore.size()));
  QCOMPARE(one("select count(*) from xy where id = '2002'"), QString("4"));
  // The identity record's NIDN box and its key agree.
  QCOMPARE(one("select c from xy where a = 'IDENTITAS DOSEN' and id = '1009'"), QString("1009"));
  // Evidence files of the lecturer stay where they were.
  QCOMPARE(one("select hex(af) from xy where a = 'kesimpulan' and id = '1009'"), QString(QByteArray("sheet").toHex().toUpper()));
  // Evidence names keep the old NIDN in their text; only the id column changes.
  QCOMPARE(one("select ah from xy where a = 'IDENTITAS DOSEN' and id = '1009'"), QString("ah-1001.pdf"));
}

void TestLecturerIdentity::fullNameStampSparesEvidenceNames() {
  QVERIFY(store::saveLecturerIdentity(*connection_, keyOf(kLecturerA), editOf(kLecturerA, "BUDI"), LecturerSaveMode::Save));
  // The identity record's aj is built as prefix, space, name, comma and suffix.
  QCOMPARE(one("select aj from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("Prof. BUDI, Ph.D."));
  // `aj` names the evidence file of a performance row and the approval sheet of the obligation period.
  QCOMPARE(one("select aj from xy where a = 'KINERJA BIDANG PENDIDIKAN' and id = '1001'"), QString("bukti.pdf"));
  QCOMPARE(one("select aj from xy where a = 'wajibsimpulan' and id = '1001'"), QString("pengesahan.pdf"));
  // A row of the lecturer without institution keeps its `aj`.
  QCOMPARE(one("select aj is null from xy where a = 'kesimpulan' and id = '1001'"), QString("1"));
}

void TestLecturerIdentity::recordWithoutNidnIsStampedAlone() {
  {
    SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
    // Lecturer A's identity record loses its NIDN, and another lecturer row with the same empty id
    // is added.
    db.exec("update xy set id = '' where a = 'IDENTITAS DOSEN' and id = '1001'");
    db.exec("insert into xy (a, id, jpt) values ('kesimpulan', '', 'X')");
  }
  // With an empty NIDN, the key addresses the record by rowid alone.
  const store::LecturerKey key{identity::rowidOf(path_, "a = 'IDENTITAS DOSEN' and id = ''"), QString()};
  QVERIFY(store::saveLecturerIdentity(*connection_, key, editOf("1005", "BUDI"), LecturerSaveMode::Save));
  // Only the identity record takes 1005 and keeps its rowid. The other row with an empty id is not
  // re-keyed, so one row still has id ''.
  QCOMPARE(one("select count(*) from xy where id = '1005'"), QString("1"));
  QCOMPARE(identity::rowidOf(path_, "id = '1005'"), key.rowid);
  QCOMPARE(one("select count(*) from xy where id = ''"), QString("1"));
}

void TestLecturerIdentity::closingSavesOnlyRecordsWithAnInstitution() {
  SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
  // Two more identity records of lecturer A, one without institution.
  db.exec("insert into xy (a, id, jpt, d) values ('IDENTITAS DOSEN', '1001', 'INSTITUT', 'LAMA')");
  db.exec("insert into xy (a, id, jpt, d) values ('IDENTITAS DOSEN', '1001', '', 'LAMA')");
  QVERIFY(store::saveLecturerIdentity(*connection_, keyOf(kLecturerA), editOf(kLecturerA, "BARU"),
                                      LecturerSaveMode::Closing));
  // The closing save wrote BARU into the two records with an institution and left LAMA on the one
  // without.
  QCOMPARE(one("select group_concat(d, ',') from (select d from xy where a = 'IDENTITAS DOSEN' and id = '1001' "
               "order by rowid)"),
           QString("BARU,BARU,LAMA"));
  // Simpan writes every identity record of lecturer A, the one without an institution included, so
  // all three now hold BARU.
  QVERIFY(store::saveLecturerIdentity(*connection_, keyOf(kLecturerA), editOf(kLecturerA, "BARU"),
                                      LecturerSaveMode::Save));
  QCOMPARE(one("select count(*) from xy where a = 'IDENTITAS DOSEN' and d = 'BARU'"), QString("3"));
}

void TestLecturerIdentity::addAccountsOfBothLecturers() {
  identity::addAssessorAccountsOf(*db_, kLecturerA);
  identity::addAssessorAccountsOf(*db_, kLecturerB);
  // This kind-2 account has an empty, non-null NIDN.
  db_->add({{"a", text("2")}, {"id", text("")}, {"user", text("kosong")}, {"passdb", text("33333")}});
}

// Which lecturer the save or the reset works for, and the account rows that are its own.
void TestLecturerIdentity::addAccountCases() {
  QTest::addColumn<bool>("withNidn");
  QTest::addColumn<QString>("ownAccounts");
  QTest::newRow("lecturer with NIDN") << true << QString("id = '1001'");
  QTest::newRow("record without NIDN: accounts without one") << false << QString("(id is null or id = '')");
}

// The loaded record of lecturer A, or, without NIDN, that record after its NIDN was removed.
store::LecturerKey TestLecturerIdentity::accountKey(bool withNidn) {
  if (withNidn) return keyOf(kLecturerA);
  SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
  // With id set to null, the lecturer's own accounts become those whose id is null or ''.
  db.exec("update xy set id = null where a = 'IDENTITAS DOSEN' and id = '1001'");
  return {identity::rowidOf(path_, "a = 'IDENTITAS DOSEN' and id is null"), QString()};
}

void TestLecturerIdentity::assessorAccountsAreRenamedBySimpanOnly_data() { addAccountCases(); }

void TestLecturerIdentity::assessorAccountsAreRenamedBySimpanOnly() {
  QFETCH(bool, withNidn);
  QFETCH(QString, ownAccounts);
  addAccountsOfBothLecturers();
  const store::LecturerKey key = accountKey(withNidn);
  const QString others =
      QStringLiteral("a in ('1', '2') and rowid not in (select rowid from xy where %1)").arg(ownAccounts);
  const QStringList before = dumpRows(path_, others);
  const QStringList ownBefore = dumpRows(path_, QStringLiteral("a = '1' and %1").arg(ownAccounts));
  store::LecturerIdentityEdit edit = editOf(key.nidn, "BUDI");
  // An empty name for assessor 1 means account 1 is not renamed.
  edit.assessor1 = QString();
  edit.assessor2 = QStringLiteral("O'HARA \"DUA\"");
  // A closing save renames no account, so the new name appears nowhere.
  QVERIFY(store::saveLecturerIdentity(*connection_, key, edit, LecturerSaveMode::Closing));
  QCOMPARE(one(QStringLiteral("select count(*) from xy where a = '2' and user = 'O''HARA \"DUA\"'")), QString("0"));
  QVERIFY(store::saveLecturerIdentity(*connection_, key, edit, LecturerSaveMode::Save));
  // Only the lecturer's own second account takes the name; its first (no name given) stays.
  QCOMPARE(dumpRows(path_, others), before);
  QCOMPARE(dumpRows(path_, QStringLiteral("a = '1' and %1").arg(ownAccounts)), ownBefore);
  // With a NIDN, the own kind-2 account is 1001's alone. Without one, it is the office account
  // with a null id plus the added account with an empty id, so the name appears twice.
  QCOMPARE(one(QStringLiteral("select group_concat(user, ',') from xy where a = '2' and %1").arg(ownAccounts)),
           withNidn ? QString("O'HARA \"DUA\"") : QString("O'HARA \"DUA\",O'HARA \"DUA\""));
  QCOMPARE(one(QStringLiteral("select count(*) from xy where user = 'O''HARA \"DUA\"'")), withNidn ? QString("1") : QString("2"));
}

void TestLecturerIdentity::missingRecordChangesNothing() {
  const QStringList before = dumpRows(path_, "1");
  // An empty key and a rowid that no row holds both make the save return false.
  QVERIFY(!store::saveLecturerIdentity(*connection_, {}, editOf("9", "X"), LecturerSaveMode::Save));
  QVERIFY(!store::saveLecturerIdentity(*connection_, {999, kLecturerA}, editOf("9", "X"), LecturerSaveMode::Save));
  QCOMPARE(dumpRows(path_, "1"), before);
}

void TestLecturerIdentity::failingStatementRollsBackTheWholeSave() {
  {
    SQLite::Database db(path_.toStdString(), SQLite::OPEN_READWRITE);
    // The trigger aborts any update that sets id to 'GAGAL', the NIDN the edit below carries. The
    // save must throw, and every row must still match the snapshot taken before it.
    db.exec("create trigger refuse before update of id on xy when new.id = 'GAGAL' begin select raise(abort, 'ditolak'); end");
  }
  const QStringList before = dumpRows(path_, "1");
  QVERIFY_THROWS_EXCEPTION(std::exception, store::saveLecturerIdentity(*connection_, keyOf(kLecturerA),
                                                                       editOf("GAGAL", "X"), LecturerSaveMode::Save));
  QCOMPARE(dumpRows(path_, "1"), before);
}

void TestLecturerIdentity::photoReachesTheLecturersIdentityRecordsOnly() {
  // Covers every row except lecturer A's identity record.
  const QStringList other = dumpRows(path_, "id <> '1001' or a <> 'IDENTITAS DOSEN'");
  const QByteArray photo = fixtures::jpeg(40, 50);
  store::storeLecturerPhoto(*connection_, keyOf(kLecturerA), photo, QStringLiteral("foto saya.jpg"));
  QCOMPARE(dumpRows(path_, "id <> '1001' or a <> 'IDENTITAS DOSEN'"), other);
  QCOMPARE(one("select set1 from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("foto saya.jpg"));
  // ak holds the photo as a blob, not as text.
  QCOMPARE(one("select typeof(ak) from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("blob"));
  const auto loaded = store::loadLecturerIdentity(*connection_);
  // Loading returns exactly the stored bytes.
  QCOMPARE(loaded->photo, photo);
  // No record, or a name the database cannot hold: nothing changes.
  const QStringList all = dumpRows(path_, "1");
  // Three calls throw: one with an empty key, one with a rowid that no row holds, and one with a
  // file name in non-Latin letters. None of them leaves any row changed.
  QVERIFY_THROWS_EXCEPTION(std::exception, store::storeLecturerPhoto(*connection_, {}, photo, "a.jpg"));
  QVERIFY_THROWS_EXCEPTION(std::exception, store::storeLecturerPhoto(*connection_, {999, "1"}, photo, "a.jpg"));
  QVERIFY_THROWS_EXCEPTION(std::exception,
                           store::storeLecturerPhoto(*connection_, keyOf(kLecturerA), photo, QString::fromUtf8("фото.jpg")));
  QCOMPARE(dumpRows(path_, "1"), all);
}

void TestLecturerIdentity::statusThresholds_data() {
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("thresholds");  // empty: not a status
  // Only these four exact upper-case names are statuses. The regular and professor statuses share
  // 1,1,1,9,3,12, and the two with an additional task share 3,0,0,3,0,3.
  QTest::newRow("regular") << "DOSEN BIASA" << "1,1,1,9,3,12";
  QTest::newRow("professor") << "PROFESOR" << "1,1,1,9,3,12";
  QTest::newRow("additional task") << "DOSEN DENGAN TUGAS TAMBAHAN" << "3,0,0,3,0,3";
  QTest::newRow("professor, additional task") << "PROFESOR DENGAN TUGAS TAMBAHAN" << "3,0,0,3,0,3";
  // Matching is exact, so lower case, a functional position or empty text yields no thresholds.
  QTest::newRow("lower case") << "dosen biasa" << "";
  QTest::newRow("functional position") << "Lektor Kepala" << "";
  QTest::newRow("empty") << "" << "";
}

void TestLecturerIdentity::statusThresholds() {
  QFETCH(QString, status);
  QFETCH(QString, thresholds);
  const auto values = store::statusThresholds(status);
  // An empty expected string stands for no value.
  QCOMPARE(bool(values), !thresholds.isEmpty());
  if (values) QCOMPARE(QStringList(values->begin(), values->end()).join(','), thresholds);
}

void TestLecturerIdentity::assessorPasswordReset_data() { addAccountCases(); }

void TestLecturerIdentity::assessorPasswordReset() {
  QFETCH(bool, withNidn);
  QFETCH(QString, ownAccounts);
  addAccountsOfBothLecturers();
  const store::LecturerKey key = accountKey(withNidn);
  // Covers every row except the lecturer's own account of kind 1.
  const QString others = QStringLiteral("rowid not in (select rowid from xy where a = '1' and %1)").arg(ownAccounts);
  const QStringList before = dumpRows(path_, others);
  // Slot 1 resets the own kind-1 account. With a NIDN that is 1001's account; without one it is
  // the office account with a null id, because the added empty-id account is kind 2. Either way
  // exactly one row changes.
  store::resetAssessorPassword(*connection_, key, 1, QStringLiteral("55555"));
  QCOMPARE(dumpRows(path_, others), before);
  QCOMPARE(one(QStringLiteral("select count(*) from xy where a = '1' and %1 and passdb = '55555'").arg(ownAccounts)),
           QString("1"));
  QCOMPARE(one("select count(*) from xy where passdb = '55555'"), QString("1"));
}

void TestLecturerIdentity::assessorSearch_data() {
  QTest::addColumn<QString>("keyword");
  QTest::addColumn<QStringList>("names");
  // An empty keyword lists the four directory rows in directory order.
  QTest::newRow("empty keyword: every row with a name, institution or field")
      << "" << QStringList{"PROF. ANDI WIJAYA", "DR. O'BRIEN \"OB\" HALIM", "DR. RINA", "DR. 100% TEPAT"};
  // Matching ignores letter case and reaches institution and field, not only the name.
  QTest::newRow("institution only, any letter case") << "gadjah" << QStringList{"PROF. ANDI WIJAYA", "DR. 100% TEPAT"};
  QTest::newRow("field of science") << "SIPIL" << QStringList{"PROF. ANDI WIJAYA", "DR. RINA"};
  QTest::newRow("single quote is text") << "O'BRIEN" << QStringList{"DR. O'BRIEN \"OB\" HALIM"};
  QTest::newRow("double quote is text") << "\"OB\"" << QStringList{"DR. O'BRIEN \"OB\" HALIM"};
  // Statement text inside the keyword finds nothing, because the keyword is only ever compared as
  // text.
  QTest::newRow("statement text is text") << "\" or 1=1 --" << QStringList{};
  // The percent sign matches itself, so only the row containing "100%" is found.
  QTest::newRow("wildcard kept") << "100%" << QStringList{"DR. 100% TEPAT"};
  QTest::newRow("nothing") << "KEDOKTERAN" << QStringList{};
}

void TestLecturerIdentity::assessorSearch() {
  QFETCH(QString, keyword);
  QFETCH(QStringList, names);
  const QString directory = dir_->filePath("ses.ext1");
  identity::writeAssessorDirectory(directory);
  // The file's bytes before the search show afterwards that searching only reads.
  const QByteArray bytes = fixtures::readFile(directory);
  const std::vector<store::Row> rows = store::searchAssessors(directory, keyword);
  QStringList found;
  // Column 1 of each result row is the assessor's name.
  for (const store::Row& r : rows) found << r[1].toString();
  QCOMPARE(found, names);
  // Only in data rows whose first match is that assessor, column 0 holds "7" and column 4 holds
  // the code "A-001".
  if (!rows.empty() && names.first() == "PROF. ANDI WIJAYA") {
    QCOMPARE(rows[0][0].toString(), QString("7"));
    QCOMPARE(rows[0][4].toString(), QString("A-001"));
  }
  QCOMPARE(fixtures::readFile(directory), bytes);  // read only
}

void TestLecturerIdentity::missingAssessorDirectoryIsNotCreated() {
  const QString directory = dir_->filePath("ses.ext1");
  // A missing directory throws its own exception type and leaves no file behind.
  QVERIFY_THROWS_EXCEPTION(store::AssessorDirectoryMissing, store::searchAssessors(directory, "A"));
  QVERIFY(!QFile::exists(directory));
  // A file that is no assessor directory is an error of its own.
  fixtures::writeFile(directory, QByteArray());
  // An empty file throws a different exception and stays at zero bytes.
  QVERIFY_THROWS_EXCEPTION(std::exception, store::searchAssessors(directory, "A"));
  QCOMPARE(QFileInfo(directory).size(), 0);
}

QTEST_GUILESS_MAIN(TestLecturerIdentity)
#include "test_lecturer_identity.moc"
