// Professor obligation items on a real database without widgets: in an office database where
// two lecturers hold items with the same title and year, every statement reaches only the item
// it names; the period and the approval sheet reach only their lecturer's records.

#include <QTemporaryDir>
#include <QtTest>

#include "store/connection.h"
#include "store/obligation_items.h"
#include "store/query.h"
#include "store/start_year_error.h"
#include "support/fixtures.h"

using fixtures::text;

namespace {

const QString kItem = QStringLiteral("KEWAJIBAN KHUSUS PROFESOR");

// Builds one item row for the fixture. The start date in "mulai" is the first of May of the given
// year, so "2016" gives "2016-05-01", which lies inside any period covering 2016. Rows built here
// may share title and year and differ only in "id", and the tests rely on that.
fixtures::Fields item(const QString& id, const QString& title, const QString& year, const QString& name) {
  return {{"a", text(kItem)}, {"b", text(title)}, {"e", text(year)}, {"f", text("Paten")},
          {"mulai", text(year + "-05-01")}, {"id", text(id)}, {"m", text(name)},
          {"n", store::Value::blob(name.toUtf8())}, {"ad", text("Sertifikat")}, {"u", text("Tidak memenuhi")}};
}

}  // namespace

// Each test slot gets a fresh database, because init runs before every slot.
class TestObligationItems : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void statementsReachOnlyTheNamedItem_data();
  void statementsReachOnlyTheNamedItem();
  void anEmptyOrUnknownKeyChangesNothing();
  void theListHoldsThePeriodsItemsOnly();
  void aStartYearThatIsNotANumberIsRefused();
  void thePeriodGoesIntoTheLecturersOwnIdentityRecords();
  void slotRowsFollowTheStoredName();
  void theApprovalSheetRecordIsFoundOrAddedNeverReplaced();

 private:
  // Returns every row that matches a raw SQL condition, with rowid first and in rowid order, so
  // two snapshots taken before and after a statement compare row by row. The condition is pasted
  // into the statement unchanged.
  std::vector<store::Row> rows(const QString& where);

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<fixtures::OfficeDatabase> db_;
  std::unique_ptr<store::Connection> connection_;
};

// Builds three rows: two lecturers' items with the same title and year, and a third item of
// lecturer 101 that differs only by year. A key therefore needs all three parts to reach one row.
// The order of the adds fixes the rowids that rows() sorts by.
void TestObligationItems::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  db_ = std::make_unique<fixtures::OfficeDatabase>(dir_->filePath("ds.dat"));
  db_->add(item("101", "Artikel Bersama", "2016", "a101.pdf"));
  db_->add(item("202", "Artikel Bersama", "2016", "a202.pdf"));
  db_->add(item("101", "Artikel Bersama", "2017", "a101-2017.pdf"));
  // A row that an older file made for one slot of a new item: no lecturer yet.
  db_->add({{"a", text(kItem)}, {"b", text("Artikel Bersama")}, {"e", text("2016")}, {"mulai", text("2016-05-01")},
            {"ah", text("lain.pdf")}, {"ai", store::Value::blob("lain")}});
  // Lecturer 101's identity record is added before 202's. The fallback in
  // thePeriodGoesIntoTheLecturersOwnIdentityRecords expects this record's start year, 2015.
  db_->add({{"a", text("IDENTITAS DOSEN")}, {"id", text("101")}, {"jpt", text("UNIVERSITAS")},
            {"tahun", text("2015")}, {"semester", text("2019")}});
  db_->add({{"a", text("IDENTITAS DOSEN")}, {"id", text("202")}, {"jpt", text("UNIVERSITAS")},
            {"tahun", text("2012")}, {"semester", text("2016")}});
  // The connection opens only after every fixture row is in the file.
  connection_ = std::make_unique<store::Connection>();
  connection_->setDatabase(db_->path());
  connection_->connect();
}

std::vector<store::Row> TestObligationItems::rows(const QString& where) {
  store::Query q(*connection_, "select rowid, * from xy where " + where + " order by rowid");
  q.open();
  std::vector<store::Row> out;
  for (int r = 0; r < q.rowCount(); ++r) out.push_back(q.row(r));
  return out;
}

void TestObligationItems::statementsReachOnlyTheNamedItem_data() {
  QTest::addColumn<QString>("operation");
  // Update and mark leave lecturer 101's single 2016 row in place; delete removes it.
  QTest::addColumn<int>("left");  // rows of lecturer 101 of 2016 left
  QTest::newRow("update") << "update" << 1;
  QTest::newRow("delete") << "delete" << 0;
  QTest::newRow("checklist") << "mark" << 1;
}

void TestObligationItems::statementsReachOnlyTheNamedItem() {
  QFETCH(QString, operation);
  QFETCH(int, left);
  // The ifnull keeps the fragment row, whose id is null, among the others. Traced: '' = '101' is
  // false, so the condition is not(false), which is true. A plain id = '101' would give null, and
  // the fragment would drop out of the snapshot.
  const QString others = "not (ifnull(id, '') = '101' and e = '2016')";
  const std::vector<store::Row> before = rows(others);
  const obligation::ItemKey key{"Artikel Bersama", "2016", "101"};
  obligation::ItemValues values;
  values.title = "Judul Baru";
  values.year = "2016";
  values.kind = "Paten";
  values.lecturerId = "999";  // an update keeps the item's own lecturer
  int changed = 0;
  if (operation == "update") changed = obligation::updateItems(*connection_, key, values);
  if (operation == "delete") changed = obligation::deleteItems(*connection_, key);
  if (operation == "mark") changed = obligation::markItems(*connection_, key, "Memenuhi");
  // Exactly one row changes, even though 202's row and 101's 2017 row share the title.
  QCOMPARE(changed, 1);
  QCOMPARE(db_->count("id = '101' and e = '2016'"), left);
  QVERIFY(rows(others) == before);
  if (operation == "update") {
    // The title changes, but the start date and the stored name stay as they were.
    QCOMPARE(db_->count("id = '101' and b = 'Judul Baru' and mulai = '2016-05-01' and m = 'a101.pdf'"), 1);
  }
  if (operation == "mark") {
    // Nothing but the checklist changes.
    QCOMPARE(db_->count("id = '101' and e = '2016' and u = 'Memenuhi' and b = 'Artikel Bersama' and f = 'Paten' "
                        "and m = 'a101.pdf'"),
             1);
  }
}

void TestObligationItems::anEmptyOrUnknownKeyChangesNothing() {
  // The condition "1" selects every row, so this snapshot covers the whole table.
  const std::vector<store::Row> before = rows("1");
  obligation::ItemValues values;
  // An empty key and a key for a lecturer with no items both make every statement report 0 and
  // leave the table unchanged.
  for (const obligation::ItemKey& key : {obligation::ItemKey{}, obligation::ItemKey{"Artikel Bersama", "2016", "303"}}) {
    QCOMPARE(obligation::updateItems(*connection_, key, values), 0);
    QCOMPARE(obligation::markItems(*connection_, key, "Memenuhi"), 0);
    QCOMPARE(obligation::deleteItems(*connection_, key), 0);
  }
  QVERIFY(rows("1") == before);
}

void TestObligationItems::theListHoldsThePeriodsItemsOnly() {
  db_->add({{"a", text(kItem)}, {"b", text("Akhir")}, {"e", text("2019")}, {"mulai", text("2019-05-01")}});
  db_->add({{"a", text(kItem)}, {"b", text("Sesudah")}, {"e", text("2020")}, {"mulai", text("2020-05-01")}});
  // Compilation writes day numbers into `mulai`: such rows fall in no period.
  db_->add({{"a", text(kItem)}, {"b", text("Angka")}, {"e", text("2016")}, {"mulai", store::Value::real(42500)}});
  // A period starting in 2015 ends in 2019. The list therefore takes the three 2016 rows (101's,
  // 202's and the fragment), the 2017 row and "Akhir". It leaves out "Sesudah" from 2020, the
  // numeric "mulai" row and the identity records.
  const std::vector<store::Row> listed = obligation::listItems(*connection_, obligation::periodStartingIn("2015"));
  QStringList titles;
  for (const store::Row& r : listed) titles << r[obligation::kYear].toString() + " " + r[obligation::kTitle].toString();
  QCOMPARE(titles, QStringList({"2016 Artikel Bersama", "2016 Artikel Bersama", "2016 Artikel Bersama",
                                "2017 Artikel Bersama", "2019 Akhir"}));
  QCOMPARE(listed[0][obligation::kLecturer].toString(), QString("101"));
  QCOMPARE(listed[0][obligation::kName1].toString(), QString("a101.pdf"));
}

void TestObligationItems::aStartYearThatIsNotANumberIsRefused() {
  const obligation::Period p = obligation::periodStartingIn("2015");
  // The period spans five years counted inclusively, 2015 to 2019. Its date bounds run from the
  // first day of the start year to the last day of the end year.
  QCOMPARE(p.end, QString("2019"));
  QCOMPARE(p.from, QString("2015-01-01"));
  QCOMPARE(p.to, QString("2019-12-31"));
  // A missing start year and one that holds a non-digit both throw rather than produce a period.
  for (const QString& start : {QString(), QString("20a5")})
    QVERIFY_THROWS_EXCEPTION(store::StartYearError, obligation::periodStartingIn(start));
}

void TestObligationItems::thePeriodGoesIntoTheLecturersOwnIdentityRecords() {
  // Lecturer 202's own record gives 2012, not the 2015 of the first identity record.
  const obligation::StoredPeriod own = obligation::readPeriod(*connection_, "202");
  QVERIFY(own.found);
  QCOMPARE(own.start, QString("2012"));
  // A lecturer without an identity record sees the first one's period.
  QCOMPARE(obligation::readPeriod(*connection_, "303").start, QString("2015"));

  const std::vector<store::Row> other = rows("id = '202'");
  // Storing a 2020 start writes an end year of 2024 and the matching dates into 101's identity
  // record. It reports one changed row and leaves 202's rows untouched.
  QCOMPARE(obligation::storePeriod(*connection_, "101", obligation::periodStartingIn("2020")), 1);
  QCOMPARE(db_->count("a = 'IDENTITAS DOSEN' and id = '101' and tahun = '2020' and semester = '2024' "
                      "and mulai = '2020-01-01' and akhir = '2024-12-31'"),
           1);
  QVERIFY(rows("id = '202'") == other);
  // Without a lecturer nothing is written.
  QCOMPARE(obligation::storePeriod(*connection_, QString(), obligation::periodStartingIn("2021")), 0);
  QCOMPARE(db_->count("tahun = '2021'"), 0);
}

void TestObligationItems::slotRowsFollowTheStoredName() {
  const auto& slotsOfItem = obligation::itemSlots();
  const obligation::ItemKey own{"Artikel Bersama", "2016", "101"};
  const obligation::ItemKey unowned{"Artikel Bersama", "2016", ""};
  // Slot 0 is matched against the name held in "m". For the own key this gives 101's 2016 row,
  // never 202's row with the same title and year.
  const qint64 ownRow = obligation::itemRow(*connection_, own, slotsOfItem[0], "a101.pdf", false);
  QCOMPARE(db_->count(QString("rowid = %1 and id = '101' and m = 'a101.pdf'").arg(ownRow)), 1);
  // The other lecturer's file of the same name and slot is out of reach.
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError, obligation::itemRow(*connection_, own, slotsOfItem[0], "a202.pdf", false));
  // A fragment without lecturer is found by its own stored name.
  const qint64 fragment = obligation::itemRow(*connection_, unowned, slotsOfItem[3], "lain.pdf", false);
  QCOMPARE(db_->count(QString("rowid = %1 and ah = 'lain.pdf' and id is null").arg(fragment)), 1);
  // An upload into a slot that holds nothing goes to the item's first row.
  QCOMPARE(obligation::itemRow(*connection_, own, slotsOfItem[2], QString(), true), ownRow);
  QVERIFY_THROWS_EXCEPTION(store::EvidenceError,
                           obligation::itemRow(*connection_, {"Tidak Ada", "2016", "101"}, slotsOfItem[0], QString(), true));
}

void TestObligationItems::theApprovalSheetRecordIsFoundOrAddedNeverReplaced() {
  db_->add({{"a", text("wajibsimpulan")}, {"id", text("101")}, {"tahun", text("2015")}, {"semester", text("2019")},
            {"a1", text("2")}, {"b1", text("Memenuhi")}});
  const int before = db_->count();
  // An existing record for the same lecturer, start year and end year is returned as it is. The
  // row count does not change and "b1" keeps its value.
  const qint64 found = obligation::approvalSheetRecord(*connection_, "101", "2015", "2019");
  QCOMPARE(db_->count(QString("rowid = %1 and b1 = 'Memenuhi'").arg(found)), 1);
  QCOMPARE(db_->count(), before);
  // Lecturer 202 has no such record, so one new row is added, carrying only the identifying
  // columns and a null "b1".
  const qint64 added = obligation::approvalSheetRecord(*connection_, "202", "2015", "2019");
  QVERIFY(added != found);
  QCOMPARE(db_->count(), before + 1);
  QCOMPARE(db_->count(QString("rowid = %1 and a = 'wajibsimpulan' and id = '202' and tahun = '2015' "
                              "and semester = '2019' and b1 is null")
                          .arg(added)),
           1);
}

// The test runs under a core application without widgets.
QTEST_GUILESS_MAIN(TestObligationItems)
#include "test_obligation_items.moc"
