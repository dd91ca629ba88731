// Performance rows in a real database, without widgets: one lecturer's rows are loaded, saved
// and deleted, the credited-credits rule, and what a wrong record type or period does (nothing).

#include <QTemporaryDir>
#include <QtTest>

#include "store/connection.h"
#include "store/performance_rows.h"
#include "store/query.h"
#include "support/fixtures.h"

using fixtures::text;

namespace {

const QString kType = QStringLiteral("KINERJA BIDANG PENELITIAN");
const QString kYear = QStringLiteral("2016/2017");
const QString kSemester = QStringLiteral("Ganjil");
const QString kLecturer = QStringLiteral("101");
const QString kOther = QStringLiteral("202");

// Fields go in the order type, year, semester, lecturer, which is the order
// `wrongPeriodWritesNothing` follows when it builds a period by hand.
store::PerformancePeriod periodOf(const QString& lecturer) { return {kType, kYear, kSemester, lecturer}; }

// A stored row of `lecturer`; `h` left out when `held` is null.
fixtures::Fields storedRow(const QString& lecturer, const QString& no, const QString& j, const QString& i,
                           const QString& held) {
  // The positions count: tests replace entries by index, with 0 for "a", 2 for "tahun" and 3 for
  // "semester", so reordering this list breaks them. Each value carries the lecturer so rows of
  // different lecturers can be told apart in assertions, for example "Kegiatan 101" and
  // "sk-101.pdf".
  fixtures::Fields f = {{"a", text(kType)},      {"no", text(no)},   {"tahun", text(kYear)},
                        {"semester", text(kSemester)}, {"id", text(lecturer)}, {"b", text("Kegiatan " + lecturer)},
                        {"j", text(j)},         {"i", text(i)},     {"m", text("sk-" + lecturer + ".pdf")},
                        {"n", store::Value::blob("isi")}, {"c", text("B   Membimbing Seminar")},
                        {"d", text("SK")},      {"e", text("2")},   {"f", text("1 Semester")},
                        {"g", text("Laporan")}};
  // A null `held` leaves "h" out of the row entirely. `loadShowsTheLecturersRowsAsStored` expects
  // such a row to load with a null `creditedCredits`.
  if (!held.isNull()) f.push_back({"h", text(held)});
  return f;
}

// `fieldsWith` returns fields as an editor would submit them, with only the performance credits
// and the recommendation varying. The activity's "\r\n" is checked to reach column b unchanged,
// and "2.5" is a valid assigned-credits text.
store::PerformanceFields fieldsWith(const QString& j, const QString& i) {
  store::PerformanceFields f;
  f.activity = QStringLiteral("Mengajar\r\nBasis Data");
  f.category = QStringLiteral("B   Membimbing Seminar");
  f.assignment = QStringLiteral("SK Dekan");
  f.assignedCredits = QStringLiteral("2.5");
  f.period = QStringLiteral("1 Semester");
  f.evidence = QStringLiteral("Laporan");
  f.performanceCredits = j;
  f.recommendation = i;
  return f;
}

}  // namespace

// Each test works on a real database file through store functions only. Most assert with `dump`
// that a refused or no-op call leaves every stored byte and type as it was.
class TestPerformanceRows : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls `init` before every test function and every data row, so each one starts with a
  // new temporary folder, an office database in it and a connection to that file.
  void init();
  void creditRule_data();
  void creditRule();
  void creditsText_data();
  void creditsText();
  void creditsShown_data();
  void creditsShown();
  void saveKeepsTheStoredSpellingOfUnchangedCredits();
  void loadShowsTheLecturersRowsAsStored();
  void saveFollowsTheRuleForNewAndStoredRows_data();
  void saveFollowsTheRuleForNewAndStoredRows();
  void resavingAnUnchangedRowChangesNothing();
  void saveAndDeleteTouchOnlyTheLecturersRows();
  void uploadRowIsAddedForTheLecturer();
  void wrongPeriodWritesNothing_data();
  void wrongPeriodWritesNothing();
  void creditsWithTwoPointsAreRefused();

 private:
  // `dump` writes the whole table xy as one string, comparable before and after a call.
  QString dump();
  store::Query rowsOf(const QString& lecturer, const QString& no);

  // Members are destroyed in reverse declaration order: the connection goes first, then the office
  // database, then the temporary folder.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<fixtures::OfficeDatabase> office_;
  std::unique_ptr<store::Connection> connection_;
};

void TestPerformanceRows::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  office_ = std::make_unique<fixtures::OfficeDatabase>(dir_->filePath(QStringLiteral("ds.dat")));
  connection_ = std::make_unique<store::Connection>();
  connection_->setDatabase(office_->path());
}

QString TestPerformanceRows::dump() {
  // Ordering by rowid makes two dumps of identical tables compare equal.
  store::Query q(*connection_, QStringLiteral("select * from xy order by rowid"));
  q.open();
  QStringList all;
  for (int r = 0; r < q.rowCount(); ++r)
    for (const store::Value& v : q.row(r)) all << QString::number(int(v.kind())) + QString::fromLatin1(v.bytes().toHex());
  return all.join(QLatin1Char('|'));
}

store::Query TestPerformanceRows::rowsOf(const QString& lecturer, const QString& no) {
  // `typeof(h)` is selected so a test can tell a stored empty text from NULL. Ordering by rowid
  // returns duplicate copies of a row in insertion order.
  store::Query q(*connection_, QStringLiteral("select b, h, j, i, m, typeof(h) from xy where id = :id and no = :no "
                                              "order by rowid"));
  q.bindText(QStringLiteral("id"), lecturer).bindText(QStringLiteral("no"), no).open();
  return q;
}

void TestPerformanceRows::creditRule_data() {
  QTest::addColumn<QString>("recommendation");
  QTest::addColumn<QString>("j");
  QTest::addColumn<QString>("held");
  QTest::addColumn<QString>("h");
  QTest::addColumn<QString>("jAfter");
  // Only the exact spellings "Selesai" and "Lanjutkan" credit j as h, leaving j as it is.
  QTest::newRow("Selesai") << "Selesai" << "3" << "7" << "3" << "3";
  QTest::newRow("Lanjutkan") << "Lanjutkan" << "2.5" << "" << "2.5" << "2.5";
  // With "Lainnya" and an empty j, h becomes empty too, ignoring the held "7", because h follows
  // j.
  QTest::newRow("Lainnya") << "Lainnya" << "" << "7" << "" << "";
  // "Gagal" zeroes both the credited and the performance credits.
  QTest::newRow("Gagal") << "Gagal" << "3" << "7" << "0" << "0";
  // "Beban Lebih" credits "0" but keeps the performance credits "4".
  QTest::newRow("Beban Lebih") << "Beban Lebih" << "4" << "7" << "0" << "4";
  // Any other text keeps the held value as h and j as it is. Matching is exact, so a lower-case
  // "gagal" or a trailing blank does not count: "Selesai " with nothing held gives an empty h.
  QTest::newRow("empty") << "" << "4" << "7" << "7" << "4";
  QTest::newRow("typed text") << "Selesai sebagian" << "4" << "7" << "7" << "4";
  QTest::newRow("other letter case") << "gagal" << "4" << "7" << "7" << "4";
  QTest::newRow("trailing blank") << "Selesai " << "4" << "" << "" << "4";
}

void TestPerformanceRows::creditRule() {
  QFETCH(QString, recommendation);
  QFETCH(QString, j);
  QFETCH(QString, held);
  QFETCH(QString, h);
  QFETCH(QString, jAfter);
  const store::Credits credits = store::applyRecommendation(recommendation, j, held);
  QCOMPARE(credits.credited, h);
  QCOMPARE(credits.performance, jAfter);
}

void TestPerformanceRows::creditsText_data() {
  QTest::addColumn<QString>("credits");
  QTest::addColumn<bool>("valid");
  // Accepted forms are empty text, digits, or digits with one point, where the point may come
  // first as in ".5". Commas, signs, letters and line breaks are all refused.
  QTest::newRow("empty") << "" << true;
  QTest::newRow("whole") << "12" << true;
  QTest::newRow("decimal") << "2.5" << true;
  QTest::newRow("leading point") << ".5" << true;
  QTest::newRow("two points") << "1.2.3" << false;
  QTest::newRow("comma") << "2,5" << false;
  QTest::newRow("minus") << "-1" << false;
  QTest::newRow("letter") << "2a" << false;
  QTest::newRow("line break") << "2\n" << false;
}

void TestPerformanceRows::creditsText() {
  QFETCH(QString, credits);
  QFETCH(bool, valid);
  QCOMPARE(store::isCreditsText(credits), valid);
}

void TestPerformanceRows::creditsShown_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  // `creditsShown` turns a single decimal comma into a point, so "2,5" shows as "2.5" and ",5" as
  // ".5".
  QTest::newRow("decimal comma") << "2,5" << "2.5";
  QTest::newRow("leading comma") << ",5" << ".5";
  QTest::newRow("decimal point") << "2.5" << "2.5";
  QTest::newRow("whole") << "3" << "3";
  QTest::newRow("empty") << "" << "";
  // Text with two commas, a comma mixed with a point, or other characters comes back unchanged.
  QTest::newRow("two commas") << "1,2,3" << "1,2,3";
  QTest::newRow("comma and point") << "1.000,5" << "1.000,5";
  QTest::newRow("text") << "2,5 sks" << "2,5 sks";
}

void TestPerformanceRows::creditsShown() {
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QCOMPARE(store::creditsShown(stored), shown);
}

void TestPerformanceRows::saveKeepsTheStoredSpellingOfUnchangedCredits() {
  fixtures::Fields row = storedRow(kLecturer, "1", "2,5", "Selesai", "2,5");
  // The assigned credits are stored with a comma, so all three credit columns start in comma
  // spelling.
  for (auto& field : row)
    if (field.first == QLatin1String("e")) field.second = text("1,5");
  office_->add(row);
  const QString before = dump();
  const auto loaded = store::loadPerformanceRow(*connection_, periodOf(kLecturer), 1);
  QVERIFY(loaded);
  store::PerformanceFields shown = loaded->fields;
  // This is the same conversion a shown value would get, turning "1,5" into "1.5" and "2,5" into
  // "2.5".
  shown.assignedCredits = store::creditsShown(shown.assignedCredits);
  shown.performanceCredits = store::creditsShown(shown.performanceCredits);
  QCOMPARE(shown.assignedCredits, QStringLiteral("1.5"));
  const store::SaveOutcome same = store::savePerformanceRow(*connection_, periodOf(kLecturer), 1, shown);
  // The shown "2.5" equals the stored "2,5" once converted, so the save reports and keeps the
  // stored spelling. The dump below proves nothing was rewritten.
  QCOMPARE(same.written.performance, QStringLiteral("2,5"));
  QCOMPARE(same.written.credited, QStringLiteral("2,5"));
  QCOMPARE(dump(), before);

  // Only the assigned credits change here, so e takes the new "1.75" while j and h keep "2,5".
  shown.assignedCredits = QStringLiteral("1.75");
  store::savePerformanceRow(*connection_, periodOf(kLecturer), 1, shown);
  store::Query q(*connection_, QStringLiteral("select e, j, h from xy where id = :id and no = '1'"));
  q.bindText(QStringLiteral("id"), kLecturer).openFirst();
  QCOMPARE(q.first("e").toString(), QStringLiteral("1.75"));
  QCOMPARE(q.first("j").toString(), QStringLiteral("2,5"));
  QCOMPARE(q.first("h").toString(), QStringLiteral("2,5"));
}

void TestPerformanceRows::loadShowsTheLecturersRowsAsStored() {
  // This row belongs to another lecturer with the same number and must not appear in the result.
  office_->add(storedRow(kOther, "1", "9", "Gagal", "0"));
  office_->add(storedRow(kLecturer, "1", "3", "Beban Lebih", "0"));
  // Two copies of number 1 exist for this lecturer, and the assertions show the first inserted
  // (Beban Lebih, j "3") is the one loaded.
  office_->add(storedRow(kLecturer, "1", "5", "Selesai", "5"));  // a second copy: the first counts
  office_->add(storedRow(kLecturer, "3", "2", "Lainnya", QString()));
  office_->add(storedRow(kLecturer, "11", "2", "Selesai", "2"));  // no row of the editor
  fixtures::Fields otherSemester = storedRow(kLecturer, "2", "1", "Selesai", "1");
  // Index 3 is the semester entry, so this row differs from the period only by semester.
  otherSemester[3] = {"semester", text("Genap")};
  office_->add(otherSemester);
  fixtures::Fields otherType = storedRow(kLecturer, "4", "1", "Selesai", "1");
  // Index 0 is the type entry, so number 4 is stored under another type and must load as empty.
  otherType[0] = {"a", text("KINERJA BIDANG PENDIDIKAN")};
  office_->add(otherType);

  const auto rows = store::loadPerformanceRows(*connection_, periodOf(kLecturer));
  // `rows` is indexed by number minus one, with an empty entry for each number without a row.
  QVERIFY(rows[0]);
  QCOMPARE(rows[0]->number, QStringLiteral("1"));
  QCOMPARE(rows[0]->fields.activity, QStringLiteral("Kegiatan 101"));
  QCOMPARE(rows[0]->fields.performanceCredits, QStringLiteral("3"));
  QCOMPARE(rows[0]->fields.recommendation, QStringLiteral("Beban Lebih"));
  QCOMPARE(rows[0]->creditedCredits, QStringLiteral("0"));  // the stored h, not j
  QCOMPARE(rows[0]->evidenceNames[0], QStringLiteral("sk-101.pdf"));
  QVERIFY(!rows[1]);
  QVERIFY(rows[2]);
  QCOMPARE(rows[2]->creditedCredits, QString());
  // Numbers 4 to 10 must all be empty, including 4, whose only row has another type.
  for (int k = 4; k <= 10; ++k) QVERIFY2(!rows[size_t(k - 1)], qPrintable(QString::number(k)));
  // A lecturer with no rows gets an empty first entry.
  QVERIFY(!store::loadPerformanceRows(*connection_, periodOf(QStringLiteral("303")))[0]);
}

void TestPerformanceRows::saveFollowsTheRuleForNewAndStoredRows_data() {
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QString>("recommendation");
  QTest::addColumn<QString>("j");
  QTest::addColumn<QString>("h");
  QTest::addColumn<QString>("jStored");
  // A stored row holds j "3" and h "7" before it is saved again with new credits "4".
  for (bool stored : {false, true}) {
    const char* row = stored ? "stored row, " : "new row, ";
    // A new row has nothing held, so unmatched recommendations expect an empty h; a stored row
    // expects its held "7".
    const QString held = stored ? QStringLiteral("7") : QString();
    QTest::addRow("%sSelesai", row) << stored << "Selesai" << "4" << "4" << "4";
    QTest::addRow("%sLanjutkan", row) << stored << "Lanjutkan" << "4" << "4" << "4";
    QTest::addRow("%sLainnya", row) << stored << "Lainnya" << "4" << "4" << "4";
    QTest::addRow("%sGagal", row) << stored << "Gagal" << "4" << "0" << "0";
    QTest::addRow("%sBeban Lebih", row) << stored << "Beban Lebih" << "4" << "0" << "4";
    QTest::addRow("%sempty", row) << stored << "" << "4" << held << "4";
    QTest::addRow("%styped", row) << stored << "Belum" << "4" << held << "4";
    QTest::addRow("%sother case", row) << stored << "SELESAI" << "4" << held << "4";
  }
}

void TestPerformanceRows::saveFollowsTheRuleForNewAndStoredRows() {
  QFETCH(bool, stored);
  QFETCH(QString, recommendation);
  QFETCH(QString, j);
  QFETCH(QString, h);
  QFETCH(QString, jStored);
  // The stored row starts with j "3" and h "7", and saving with j "4" must replace it rather than
  // add a second row.
  if (stored) office_->add(storedRow(kLecturer, "4", "3", "Selesai", "7"));
  const store::SaveOutcome outcome =
      store::savePerformanceRow(*connection_, periodOf(kLecturer), 4, fieldsWith(j, recommendation));
  // `inserted` reports whether the save created the row.
  QCOMPARE(outcome.inserted, !stored);
  QCOMPARE(outcome.written.credited, h);
  QCOMPARE(outcome.written.performance, jStored);
  store::Query q = rowsOf(kLecturer, QStringLiteral("4"));
  QCOMPARE(q.rowCount(), 1);
  QCOMPARE(q.field(0, "h").toString(), h);
  // h stored as empty text rather than NULL is what lets this check hold for new rows too.
  QCOMPARE(q.field(0, "typeof(h)").toString(), QStringLiteral("text"));  // "" for a new row, never NULL
  QCOMPARE(q.field(0, "j").toString(), jStored);
  QCOMPARE(q.field(0, "i").toString(), recommendation);
  QCOMPARE(q.field(0, "b").toString(), QStringLiteral("Mengajar\r\nBasis Data"));
  // Saving never touches the evidence files.
  QCOMPARE(q.field(0, "m").toString(), stored ? QStringLiteral("sk-101.pdf") : QString());
}

void TestPerformanceRows::resavingAnUnchangedRowChangesNothing() {
  // Compilation left h as a number; a row whose recommendation credits what it holds keeps it.
  fixtures::Fields compiled = storedRow(kLecturer, "2", "4", "", QString());
  // h is stored as a real number here, not as text. An empty recommendation keeps the held value,
  // so saving the loaded fields must leave it a real, which the kind in `dump` would reveal.
  compiled.push_back({"h", store::Value::real(2.5)});
  office_->add(compiled);
  office_->add(storedRow(kLecturer, "3", "4", "Beban Lebih", "0"));
  const QString before = dump();
  // Each row is loaded and saved back unchanged, and afterwards the dump must be byte for byte the
  // same.
  for (int k : {2, 3}) {
    const auto loaded = store::loadPerformanceRow(*connection_, periodOf(kLecturer), k);
    QVERIFY(loaded);
    store::savePerformanceRow(*connection_, periodOf(kLecturer), k, loaded->fields);
  }
  QCOMPARE(dump(), before);
}

void TestPerformanceRows::saveAndDeleteTouchOnlyTheLecturersRows() {
  office_->add(storedRow(kOther, "1", "9", "Selesai", "9"));
  office_->add(storedRow(kLecturer, "1", "3", "Selesai", "3"));
  office_->add(storedRow(kLecturer, "1", "3", "Selesai", "3"));  // the same row compiled twice
  office_->add(storedRow(kOther, "2", "9", "Selesai", "9"));

  // Both copies of this lecturer's number 1 are updated, as the next checks show, while the other
  // lecturer's number 1 keeps j "9".
  store::savePerformanceRow(*connection_, periodOf(kLecturer), 1, fieldsWith("5", "Selesai"));
  store::Query mine = rowsOf(kLecturer, QStringLiteral("1"));
  QCOMPARE(mine.rowCount(), 2);
  for (int r = 0; r < 2; ++r) QCOMPARE(mine.field(r, "j").toString(), QStringLiteral("5"));
  QCOMPARE(rowsOf(kOther, QStringLiteral("1")).field(0, "j").toString(), QStringLiteral("9"));

  // Row 2 exists for the other lecturer only: this lecturer's save adds a row of their own.
  QVERIFY(store::savePerformanceRow(*connection_, periodOf(kLecturer), 2, fieldsWith("1", "Selesai")).inserted);
  QCOMPARE(rowsOf(kOther, QStringLiteral("2")).field(0, "j").toString(), QStringLiteral("9"));

  // The delete returns the count of rows removed, here both copies. Repeating it removes nothing
  // and returns 0.
  QCOMPARE(store::deletePerformanceRow(*connection_, periodOf(kLecturer), 1), 2);
  QCOMPARE(rowsOf(kLecturer, QStringLiteral("1")).rowCount(), 0);
  QCOMPARE(rowsOf(kOther, QStringLiteral("1")).rowCount(), 1);
  QCOMPARE(store::deletePerformanceRow(*connection_, periodOf(kLecturer), 1), 0);
  // Three rows remain: the other lecturer's two and this lecturer's newly inserted number 2.
  QCOMPARE(office_->count(), 3);
}

void TestPerformanceRows::uploadRowIsAddedForTheLecturer() {
  office_->add(storedRow(kOther, "5", "9", "Selesai", "9"));
  // `findPerformanceRow` gives 0 when the lecturer has no row of that number, even though another
  // lecturer has one.
  QCOMPARE(store::findPerformanceRow(*connection_, periodOf(kLecturer), 5), 0);
  // The returned rowid is the one `findPerformanceRow` then reports for the same period and
  // number.
  const qint64 rowid = store::insertPerformanceRow(*connection_, periodOf(kLecturer), 5);
  QCOMPARE(store::findPerformanceRow(*connection_, periodOf(kLecturer), 5), rowid);
  store::Query q(*connection_, QStringLiteral("select no, a, id, tahun, semester, b, h from xy where rowid = :r"));
  q.bind(QStringLiteral("r"), store::Value::integer(rowid)).openFirst();
  QCOMPARE(q.first("no").toString(), QStringLiteral("5"));
  QCOMPARE(q.first("a").toString(), kType);
  QCOMPARE(q.first("id").toString(), kLecturer);
  QCOMPARE(q.first("tahun").toString(), kYear);
  QCOMPARE(q.first("semester").toString(), kSemester);
  // An inserted row carries only the period and number, leaving b and h NULL.
  QVERIFY(q.first("b").isNull());
  QVERIFY(q.first("h").isNull());
}

void TestPerformanceRows::wrongPeriodWritesNothing_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("semester");
  QTest::newRow("design text") << "EDIT13" << kYear << kSemester;
  QTest::newRow("obligation type") << "KEWAJIBAN KHUSUS PROFESOR" << kYear << kSemester;
  QTest::newRow("other letter case") << "kinerja bidang penelitian" << kYear << kSemester;
  QTest::newRow("empty type") << "" << kYear << kSemester;
  QTest::newRow("no year") << kType << "" << kSemester;
  QTest::newRow("no semester") << kType << kYear << "";
}

void TestPerformanceRows::wrongPeriodWritesNothing() {
  QFETCH(QString, type);
  QFETCH(QString, year);
  QFETCH(QString, semester);
  fixtures::Fields row = storedRow(kLecturer, "1", "3", "Selesai", "3");
  // The stored row shares the bad period, so any write that only filtered by period would find it
  // and change it; `dump` would then differ.
  row[0] = {"a", text(type)};
  row[2] = {"tahun", text(year)};
  row[3] = {"semester", text(semester)};
  office_->add(row);
  const store::PerformancePeriod period{type, year, semester, kLecturer};
  // `performancePeriodProblem` reports a non-empty text for each of these periods and an empty one
  // for the test's own period.
  QVERIFY(!store::performancePeriodProblem(period).isEmpty());
  const QString before = dump();
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError,
                           store::savePerformanceRow(*connection_, period, 1, fieldsWith("4", "Gagal")));
  // Even a save with default fields, and a number that has no row, throws before anything is
  // written.
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::savePerformanceRow(*connection_, period, 2, {}));
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::deletePerformanceRow(*connection_, period, 1));
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::insertPerformanceRow(*connection_, period, 2));
  QCOMPARE(dump(), before);
  QVERIFY(store::performancePeriodProblem(periodOf(kLecturer)).isEmpty());
}

void TestPerformanceRows::creditsWithTwoPointsAreRefused() {
  office_->add(storedRow(kLecturer, "1", "3", "Selesai", "3"));
  const QString before = dump();
  // `PerformanceError` is thrown for a bad j, and also for bad assigned credits "2..5", whether
  // the row exists (number 1) or would be new (number 2).
  store::PerformanceFields f = fieldsWith("1.2.3", "Selesai");
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::savePerformanceRow(*connection_, periodOf(kLecturer), 1, f));
  f = fieldsWith("1", "Selesai");
  f.assignedCredits = QStringLiteral("2..5");
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::savePerformanceRow(*connection_, periodOf(kLecturer), 1, f));
  QVERIFY_THROWS_EXCEPTION(store::PerformanceError, store::savePerformanceRow(*connection_, periodOf(kLecturer), 2, f));
  QCOMPARE(dump(), before);
}

// `QTEST_GUILESS_MAIN` runs the tests under a `QCoreApplication`, with no widgets.
QTEST_GUILESS_MAIN(TestPerformanceRows)
#include "test_performance_rows.moc"
