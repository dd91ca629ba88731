// The performance-row editor window on a real office database with the rows of two lecturers
// under the same type, numbers, year and semester: what it shows, and that "Simpan", "Hapus" and
// the evidence files touch the login lecturer's rows only.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/UTAMA2.h"
#include "rows/bidang_pendidikan.h"
#include "rows/performance_row_panel.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;

namespace {

// The record type that every fixture row is filed under. EditorRun also makes it the current
// record type, unless a test passes a different type.
const QString kType = QStringLiteral("KINERJA BIDANG PENDIDIKAN");
// The year and semester are written into every fixture row and into the login context, so the
// editor's filter matches the fixture rows.
const QString kYear = QStringLiteral("2016/2017");
const QString kSemester = QStringLiteral("Genap");
// The login lecturer and a second lecturer share the type, year, semester and row numbers, so only
// the id column tells their rows apart.
const QString kLecturer = QStringLiteral("101");
const QString kOther = QStringLiteral("202");

// Fields come in a fixed order, and tests replace entries by index: [0] is "a", [5] is "b", [8] is
// "e" and [13] is "h". Moving an entry changes which column those tests overwrite.
fixtures::Fields performanceRow(const QString& lecturer, const QString& no, const QString& j, const QString& i,
                                const QString& h) {
  // The texts of "b", "d", "g", "m" and "n" are built from the lecturer and the row number. This
  // lets an assertion tell whose row the editor loaded or a button changed, e.g. "Kegiatan 1 dosen
  // 101".
  return {{"a", text(kType)},
          {"no", text(no)},
          {"tahun", text(kYear)},
          {"semester", text(kSemester)},
          {"id", text(lecturer)},
          {"b", text("Kegiatan " + no + " dosen " + lecturer)},
          {"c", text("G   Mengembangkan Program Kuliah")},
          {"d", text("SK " + lecturer)},
          {"e", text("2")},
          {"f", text("1 Semester")},
          {"g", text("Laporan " + lecturer)},
          {"j", text(j)},
          {"i", text(i)},
          {"h", text(h)},
          {"m", text("sk-" + lecturer + ".pdf")},
          {"n", store::Value::blob("sk " + lecturer.toLatin1())}};
}

// A faculty office whose database holds rows of the login lecturer and of another lecturer.
class EditorRun {
 public:
  // The database is filled and placed before the program starts, so the rows are already there
  // when it opens. Only after that are the login context and the record type set, overriding what
  // start-up left.
  explicit EditorRun(const std::function<void(fixtures::OfficeDatabase&)>& fill,
                     const QString& recordType = kType)
      : harness(store::LevelId::Faculty) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    db.addOfficeIdentity(QStringLiteral("IDENTITAS"), QStringLiteral("admin"), QStringLiteral("RAHASIA"));
    fill(db);
    harness.placeWorkingFile(db);
    // Throws instead of returning, so that no test runs against a program that is not running.
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    // Copies the program's own context and changes only the year, semester and lecturer, so its
    // other fields keep their start-up values.
    app::LoginContext context = harness.form1().loginContext();
    context.year = kYear;
    context.semester = kSemester;
    context.lecturerId = kLecturer;
    harness.form1().setLoginContext(context);
    harness.form1().setCurrentRecordType(recordType);
    // Drops the messages recorded during start-up, so the count assertions in each test see only
    // the messages its own actions cause.
    harness.dialogs.clear();
  }

  TForm14& editor() { return *harness.app().form14(); }
  void open() { editor().openEditor(); }
  template <class T>
  T* control(const QString& name) {
    T* found = editor().findChild<T*>(name);
    if (!found) throw std::runtime_error(("no control " + name).toStdString());
    return found;
  }
  // Controls are numbered per row, as rowTabOrder spells out. For example, row 3 owns Edit9 to
  // Edit12, Memo7 to Memo9 and ComboBox5 to ComboBox6.
  QLineEdit* edit(int n) { return control<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
  QPlainTextEdit* memo(int n) { return control<QPlainTextEdit>(QStringLiteral("Memo%1").arg(n)); }
  QComboBox* box(int n) { return control<QComboBox>(QStringLiteral("ComboBox%1").arg(n)); }
  QPushButton* button(const QString& name) { return control<QPushButton>(name); }
  // Some shown values live in a QLabel and others in a QLineEdit of the same name. This tries the
  // label first and falls back to the line edit, throwing if neither exists.
  QString label(const QString& name) {
    if (auto* l = editor().findChild<QLabel*>(name)) return l->text();
    return control<QLineEdit>(name)->text();
  }
  // Visibility is measured relative to the editor, so a row still counts as shown or hidden while
  // the editor window itself is closed.
  bool rowVisible(int k) { return editor().row(k).isVisibleTo(&editor()); }

  // Every stored value of the rows that match `where`, as bytes.
  QString dump(const QString& where = QStringLiteral("1")) {
    // The condition is inserted as text into the query. The default "1" matches every row, and
    // ordering by rowid makes two dumps comparable value by value.
    store::Query q(harness.form1().ZConnection1, QStringLiteral("select * from xy where %1 order by rowid").arg(where));
    q.open();
    QStringList all;
    for (int r = 0; r < q.rowCount(); ++r)
      for (const store::Value& v : q.row(r)) all << QString::number(int(v.kind())) + QString::fromLatin1(v.bytes().toHex());
    return all.join(QLatin1Char('|'));
  }
  // The column name is inserted as text, while the type, lecturer and number are bound. Only the
  // first matching row in rowid order is returned.
  store::Value field(const QString& column, const QString& lecturer, const QString& no) {
    store::Query q(harness.form1().ZConnection1,
                   QStringLiteral("select %1 from xy where a = :a and id = :id and no = :no order by rowid").arg(column));
    q.bindText(QStringLiteral("a"), kType).bindText(QStringLiteral("id"), lecturer).bindText(QStringLiteral("no"), no);
    return q.openFirst().first(0);
  }
  // Counts by lecturer and row number only, whatever the type, year or semester. The count comes
  // back as a value and is read through its text.
  int count(const QString& lecturer, const QString& no) {
    store::Query q(harness.form1().ZConnection1, QStringLiteral("select count(*) from xy where id = :id and no = :no"));
    q.bindText(QStringLiteral("id"), lecturer).bindText(QStringLiteral("no"), no);
    return q.openFirst().first(0).toString().toInt();
  }
  // Writes the file inside the run's scratch directory, which is removed together with the run.
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = scratch.filePath(name);
    fixtures::writeFile(path, bytes);
    return path;
  }
  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is emitted by hand to reach the editor's handler. A text missing from the list gives index -1.
  void pick(const QString& recommendation, int box) {
    QComboBox* b = this->box(box);
    b->setCurrentIndex(b->findText(recommendation));
    emit b->activated(b->currentIndex());
  }

  // The harness owns the running program and its recorded dialogs; scratch holds the files the
  // test uploads.
  AppHarness harness;
  QTemporaryDir scratch;
};

// The rows are interleaved, so the login lecturer holds rows 1 and 3 while the other lecturer
// holds rows 1, 2 and 4. The login row 1 stores "j" 3 but "h" 0, so a display of either column can
// be told apart.
void twoLecturers(fixtures::OfficeDatabase& db) {
  db.add(performanceRow(kOther, "1", "9", "Selesai", "9"));
  db.add(performanceRow(kLecturer, "1", "3", "Beban Lebih", "0"));
  db.add(performanceRow(kOther, "2", "8", "Selesai", "8"));
  db.add(performanceRow(kLecturer, "3", "4", "Selesai", "4"));
  db.add(performanceRow(kOther, "4", "8", "Selesai", "8"));
}

}  // namespace

// Each slot builds its own EditorRun, so no database state carries over from one test to the next.
class TestPerformanceEditor : public QObject {
  Q_OBJECT

 private slots:
  void showsTheLoginLecturersRowsAsStored();
  void saveDeleteUploadAndClearTouchOnlyTheLoginLecturer();
  void abandonedRecommendationDoesNotReachTheNextSave();
  void savedCreditsFollowTheRule_data();
  void savedCreditsFollowTheRule();
  void resavingUnchangedRowsChangesNothing();
  void failedLoadClearsTheRowsAndSaysSo();
  void fiveSlotsDownloadByteIdentical();
  void failedUploadAddsNoRow();
  void wrongRecordTypeWritesNothing_data();
  void wrongRecordTypeWritesNothing();
  void rowsAreOfferedAfterSavingAndWithdrawnByDeleting();
  void creditsTakeDigitsAndOnePoint();
  void categoryBoxWidensWhileOpen();
  void wideCategoryBoxLiesOverTheControlsToItsRight();
  void leavingShowsTheMainWindowAndSavesNothing();
  void tabGoesThroughTheRowsInOrder();
  void deletingARowThatIsNotStoredWithdrawsIt();
  void deletedRowKeepsTheCreditsItsRecommendationLeaves_data();
  void deletedRowKeepsTheCreditsItsRecommendationLeaves();
  void storedCommaCreditsAreEditableAndKeptWhenUnchanged();
};

// Only the login lecturer's rows 1 and 3 appear; the other lecturer's rows 2 and 4 open no row.
void TestPerformanceEditor::showsTheLoginLecturersRowsAsStored() {
  EditorRun run(twoLecturers);
  run.open();
  QVERIFY(run.harness.dialogs.messages.empty());
  QVERIFY(run.rowVisible(1));
  QVERIFY(!run.rowVisible(2));  // only the other lecturer has a row 2
  QVERIFY(run.rowVisible(3));
  for (int k = 4; k <= 10; ++k) QVERIFY(!run.rowVisible(k));
  // Row 1 shows its number in Edit1, "j" in its credits field Edit4, and "h" in Label81.
  QCOMPARE(run.edit(1)->text(), QStringLiteral("1"));
  QCOMPARE(run.memo(1)->toPlainText(), QStringLiteral("Kegiatan 1 dosen 101"));
  QCOMPARE(run.box(1)->currentText(), QStringLiteral("G   Mengembangkan Program Kuliah"));
  QCOMPARE(run.memo(2)->toPlainText(), QStringLiteral("SK 101"));
  QCOMPARE(run.edit(4)->text(), QStringLiteral("3"));
  QCOMPARE(run.box(2)->currentText(), QStringLiteral("Beban Lebih"));
  QCOMPARE(run.label("Label81"), QStringLiteral("0"));  // the stored h, not j
  QCOMPARE(run.label("Label1"), QStringLiteral("sk-101.pdf"));
  // sLabelFX1 holds the number of a stored row and stays empty for row 2, which is not stored.
  QCOMPARE(run.label("sLabelFX1"), QStringLiteral("1"));
  QCOMPARE(run.label("sLabelFX2"), QString());
  QCOMPARE(run.edit(5)->text(), QStringLiteral("2"));  // a row that is not stored shows its number
  QCOMPARE(run.memo(4)->toPlainText(), QString());
  QCOMPARE(run.memo(7)->toPlainText(), QStringLiteral("Kegiatan 3 dosen 101"));
  QCOMPARE(run.label("Label83"), QStringLiteral("4"));
}

void TestPerformanceEditor::saveDeleteUploadAndClearTouchOnlyTheLoginLecturer() {
  EditorRun run(twoLecturers);
  // A fixed condition for dump that selects only the other lecturer's rows, which must come out
  // byte-identical at the end.
  const QString others = QStringLiteral("id = '202'");
  const QString before = run.dump(others);
  run.open();

  run.memo(1)->setPlainText(QStringLiteral("Mengajar"));
  run.button("BitBtn1")->click();
  // texts() lists just the message texts, in order, so this also proves that saving showed one
  // message and nothing else.
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Data telah tersimpan")});
  QCOMPARE(run.field("b", kLecturer, "1").toString(), QStringLiteral("Mengajar"));
  QCOMPARE(run.count(kLecturer, "1"), 1);

  // The queued path answers the next file dialog. Image2 is expected to fill column "p" of row 1
  // and show the name in Label2.
  run.harness.dialogs.fileAnswers = {run.file("st.pdf", "surat tugas")};
  run.control<QPushButton>("Image2")->click();
  QCOMPARE(run.field("p", kLecturer, "1").toString(), QStringLiteral("st.pdf"));
  QCOMPARE(run.label("Label2"), QStringLiteral("st.pdf"));

  // Image11 is expected to empty column "m" of row 1 and its Label1.
  run.control<QPushButton>("Image11")->click();
  QCOMPARE(run.field("m", kLecturer, "1").toString(), QString());
  QCOMPARE(run.label("Label1"), QString());

  // Row 2 is offered after row 1 was saved; its first file adds the login lecturer's row 2.
  QVERIFY(run.rowVisible(2));
  // Image16 is row 2's first upload. Since the login lecturer has no row 2 yet, it must create
  // one, taking the year from the login context.
  run.harness.dialogs.fileAnswers = {run.file("bukti.pdf", "bukti")};
  run.control<QPushButton>("Image16")->click();
  QCOMPARE(run.count(kLecturer, "2"), 1);
  QCOMPARE(run.field("m", kLecturer, "2").toString(), QStringLiteral("bukti.pdf"));
  QCOMPARE(run.field("tahun", kLecturer, "2").toString(), kYear);
  QCOMPARE(run.label("sLabelFX2"), QStringLiteral("2"));

  // Clears earlier messages so that the next assertion sees only the delete's own message.
  run.harness.dialogs.clear();
  run.button("BitBtn2")->click();
  QVERIFY(run.harness.dialogs.confirmations.isEmpty());  // "Hapus" asks nothing
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Data telah terhapus")});
  QCOMPARE(run.count(kLecturer, "1"), 0);
  QCOMPARE(run.memo(1)->toPlainText(), QString());
  QCOMPARE(run.label("Label2"), QString());

  // After the save, uploads, clear and delete, the other lecturer's rows must still dump byte for
  // byte as they did before.
  QCOMPARE(run.dump(others), before);
}

// Picking "Gagal" shows credits 0 at once, but leaving does not save. On reopening, the editor
// reloads the stored "3" and "Selesai", and saving writes 3 to both "j" and "h".
void TestPerformanceEditor::abandonedRecommendationDoesNotReachTheNextSave() {
  EditorRun run([](fixtures::OfficeDatabase& db) { db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3")); });
  run.open();
  run.pick(QStringLiteral("Gagal"), 2);
  QCOMPARE(run.edit(4)->text(), QStringLiteral("0"));
  QCOMPARE(run.label("Label81"), QStringLiteral("0"));
  run.button("BitBtn34")->click();  // leaves without saving

  run.open();
  QCOMPARE(run.edit(4)->text(), QStringLiteral("3"));
  QCOMPARE(run.box(2)->currentText(), QStringLiteral("Selesai"));
  QCOMPARE(run.label("Label81"), QStringLiteral("3"));
  run.button("BitBtn1")->click();
  QCOMPARE(run.field("j", kLecturer, "1").toString(), QStringLiteral("3"));
  QCOMPARE(run.field("h", kLecturer, "1").toString(), QStringLiteral("3"));
}

// There are seven cases, each run for a new row and for a stored row, 14 in all. For example,
// "Beban Lebih" saves "h" 0 but keeps "j" at the typed 4.
void TestPerformanceEditor::savedCreditsFollowTheRule_data() {
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QString>("recommendation");
  QTest::addColumn<bool>("picked");  // picked from the list, or typed into the box
  QTest::addColumn<QString>("h");
  QTest::addColumn<QString>("j");
  // The row is saved with performance credits "4"; a stored row holds h "7".
  for (bool stored : {false, true}) {
    const char* row = stored ? "stored row, " : "new row, ";
    QTest::addRow("%sSelesai", row) << stored << "Selesai" << true << "4" << "4";
    QTest::addRow("%sLainnya", row) << stored << "Lainnya" << true << "4" << "4";
    QTest::addRow("%sGagal", row) << stored << "Gagal" << true << "0" << "0";
    QTest::addRow("%sBeban Lebih", row) << stored << "Beban Lebih" << true << "0" << "4";
    QTest::addRow("%styped Lanjutkan", row) << stored << "Lanjutkan" << false << "4" << "4";
    QTest::addRow("%styped text", row) << stored << "Belum selesai" << false << (stored ? "7" : "") << "4";
    QTest::addRow("%sempty", row) << stored << "" << false << (stored ? "7" : "") << "4";
  }
}

// Storing row 2 makes the editor offer row 3. The other lecturer's row 3 must keep its "j" 9
// through the save.
void TestPerformanceEditor::savedCreditsFollowTheRule() {
  QFETCH(bool, stored);
  QFETCH(QString, recommendation);
  QFETCH(bool, picked);
  QFETCH(QString, h);
  QFETCH(QString, j);
  EditorRun run([stored](fixtures::OfficeDatabase& db) {
    if (stored) db.add(performanceRow(kLecturer, "3", "3", "Selesai", "7"));
    db.add(performanceRow(kLecturer, "2", "1", "Selesai", "1"));
    db.add(performanceRow(kOther, "3", "9", "Gagal", "0"));
  });
  run.open();
  // Edit12 is row 3's credits field and ComboBox6 is its recommendation box.
  run.edit(12)->setText(QStringLiteral("4"));
  // A picked choice goes through the activated signal, while typed text only changes the edit text
  // and sends no activated.
  if (picked) run.pick(recommendation, 6);
  else run.box(6)->setEditText(recommendation);
  // BitBtn5 is row 3's save button; each row k saves with BitBtn 2k-1.
  run.button("BitBtn5")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Data telah tersimpan")});
  QCOMPARE(run.count(kLecturer, "3"), 1);
  QCOMPARE(run.field("h", kLecturer, "3").toString(), h);
  QCOMPARE(run.field("j", kLecturer, "3").toString(), j);
  QCOMPARE(run.field("i", kLecturer, "3").toString(), recommendation);
  // After saving, the row shows the saved "j" in its credits field and the saved "h" in Label83.
  QCOMPARE(run.edit(12)->text(), j);
  QCOMPARE(run.label("Label83"), h);
  QCOMPARE(run.field("j", kOther, "3").toString(), QStringLiteral("9"));
}

// Each row holds values the editor shows differently from how they are stored. Saving all three
// rows without change must write back the same kinds and bytes.
void TestPerformanceEditor::resavingUnchangedRowsChangesNothing() {
  EditorRun run([](fixtures::OfficeDatabase& db) {
    fixtures::Fields windows = performanceRow(kLecturer, "1", "4", "Beban Lebih", "0");
    // The "b" text uses CRLF line ends. The memo shows them as plain newlines, yet the saved value
    // must keep the CRLF.
    windows[5] = {"b", text("Mengajar\r\nBasis Data\r\n")};
    db.add(windows);
    fixtures::Fields compiled = performanceRow(kLecturer, "2", "4", "", "");
    compiled[5] = {"b", text("baris satu\nbaris dua")};
    compiled[13] = {"h", store::Value::real(2.5)};  // compilation stores h as a number
    db.add(compiled);
    // A stored decimal credit, "2.5" in both "j" and "h".
    db.add(performanceRow(kLecturer, "3", "2.5", "Selesai", "2.5"));
  });
  const QString before = run.dump();
  run.open();
  QCOMPARE(run.memo(1)->toPlainText(), QStringLiteral("Mengajar\nBasis Data\n"));
  // BitBtn1, BitBtn3 and BitBtn5 are the save buttons of rows 1, 2 and 3.
  for (const char* save : {"BitBtn1", "BitBtn3", "BitBtn5"}) run.button(QString::fromLatin1(save))->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList(3, QStringLiteral("Data telah tersimpan")));
  // The dump compares kinds as well as bytes, so the real "h" of row 2 must come back as a real,
  // not as text.
  QCOMPARE(run.dump(), before);
}

void TestPerformanceEditor::failedLoadClearsTheRowsAndSaysSo() {
  EditorRun run(twoLecturers);
  run.open();
  QCOMPARE(run.memo(1)->toPlainText(), QStringLiteral("Kegiatan 1 dosen 101"));
  // The connection is pointed at a file that was never written in the scratch directory, so the
  // next load fails.
  run.harness.form1().ZConnection1.setDatabase(run.scratch.filePath(QStringLiteral("hilang.dat")));
  run.open();
  // The failed load gives exactly one error. It also empties the rows shown from the earlier load
  // and hides row 3.
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages.front().title, QStringLiteral("Kesalahan"));
  QCOMPARE(run.memo(1)->toPlainText(), QString());
  QCOMPARE(run.label("Label1"), QString());
  QCOMPARE(run.label("sLabelFX1"), QString());
  QVERIFY(!run.rowVisible(3));
}

// Five upload and download button pairs. The sizes run from 1 byte to (3 << 20) + 17 = 3145745
// bytes, so small, odd-sized and multi-megabyte contents must all round-trip unchanged.
void TestPerformanceEditor::fiveSlotsDownloadByteIdentical() {
  EditorRun run([](fixtures::OfficeDatabase&) {});
  run.open();
  const char* uploads[] = {"Image1", "Image2", "Image5", "Image6", "Image7"};
  const char* downloads[] = {"Image3", "Image4", "Image8", "Image9", "Image10"};
  const int sizes[] = {1, 4096, (3 << 20) + 17, 100000, 7};
  std::vector<QByteArray> contents;
  for (int s = 0; s < 5; ++s) {
    contents.push_back(fixtures::randomBytes(sizes[s], quint32(s + 1)));
    // Each upload is answered with "bukti N.pdf", and its label must then show that name.
    run.harness.dialogs.fileAnswers = {run.file(QStringLiteral("bukti %1.pdf").arg(s + 1), contents.back())};
    run.control<QPushButton>(QString::fromLatin1(uploads[s]))->click();
    QCOMPARE(run.harness.dialogs.messages.back().text, QStringLiteral("Upload berhasil"));
    QCOMPARE(run.label(QStringLiteral("Label%1").arg(s + 1)), QStringLiteral("bukti %1.pdf").arg(s + 1));
  }
  QCOMPARE(run.count(kLecturer, "1"), 1);  // the first file added the row, the others filled it
  QCOMPARE(run.label("sLabelFX1"), QStringLiteral("1"));

  QTemporaryDir out;
  for (int s = 0; s < 5; ++s) {
    // The download dialog is answered with "lain.doc", yet the file is expected under its stored
    // name in the same directory. sLabel N must then show the path that was written.
    run.harness.dialogs.fileAnswers = {QDir(out.path()).filePath(QStringLiteral("lain.doc"))};
    run.control<QPushButton>(QString::fromLatin1(downloads[s]))->click();
    QCOMPARE(run.harness.dialogs.messages.back().text, QStringLiteral("Download file berhasil"));
    const QString written = QDir(out.path()).filePath(QStringLiteral("bukti %1.pdf").arg(s + 1));
    QCOMPARE(fixtures::readFile(written), contents[size_t(s)]);
    QCOMPARE(run.label(QStringLiteral("sLabel%1").arg(s + 1)), written);
  }
  // A reload shows the five names again.
  run.open();
  for (int s = 0; s < 5; ++s)
    QCOMPARE(run.label(QStringLiteral("Label%1").arg(s + 1)), QStringLiteral("bukti %1.pdf").arg(s + 1));
}

// An empty file and a path that does not exist must both give "Upload gagal" and add no row.
void TestPerformanceEditor::failedUploadAddsNoRow() {
  EditorRun run([](fixtures::OfficeDatabase&) {});
  run.open();
  const QString before = run.dump();
  run.harness.dialogs.fileAnswers = {run.file("kosong.pdf", QByteArray())};
  run.control<QPushButton>("Image1")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Upload gagal")});
  run.harness.dialogs.fileAnswers = {run.scratch.filePath(QStringLiteral("tidak-ada.pdf"))};
  run.control<QPushButton>("Image1")->click();
  QCOMPARE(run.harness.dialogs.messages.back().text, QStringLiteral("Upload gagal"));
  QCOMPARE(run.dump(), before);
  QCOMPARE(run.label("Label1"), QString());
  QCOMPARE(run.label("sLabelFX1"), QString());
}

// Each type differs from kType: a design-time text, another record type, and an empty text.
void TestPerformanceEditor::wrongRecordTypeWritesNothing_data() {
  QTest::addColumn<QString>("type");
  QTest::newRow("design text") << "EDIT13";
  QTest::newRow("obligation type") << "KEWAJIBAN KHUSUS PROFESOR";
  QTest::newRow("empty") << "";
}

// The fixture row is filed under the same wrong type, so a matching row exists and the editor must
// still refuse it.
void TestPerformanceEditor::wrongRecordTypeWritesNothing() {
  QFETCH(QString, type);
  EditorRun run(
      [type](fixtures::OfficeDatabase& db) {
        fixtures::Fields row = performanceRow(kLecturer, "1", "3", "Selesai", "3");
        row[0] = {"a", text(type)};
        db.add(row);
      },
      type);
  const QString before = run.dump();
  run.open();
  // Opening refuses with a single error.
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages.front().title, QStringLiteral("Kesalahan"));
  QCOMPARE(run.memo(1)->toPlainText(), QString());  // nothing is loaded either

  // Save, delete and upload each add one more error, for 4 messages in total with the one from
  // opening.
  run.memo(1)->setPlainText(QStringLiteral("Mengajar"));
  run.button("BitBtn1")->click();
  run.button("BitBtn2")->click();
  run.harness.dialogs.fileAnswers = {run.file("sk.pdf", "isi")};
  run.control<QPushButton>("Image1")->click();
  // The one queued answer is still there, so the upload stopped before asking for a file.
  QCOMPARE(run.harness.dialogs.fileAnswers.size(), size_t(1));  // no file dialog was shown
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(4));
  for (const RecordedMessage& m : run.harness.dialogs.messages) QCOMPARE(m.title, QStringLiteral("Kesalahan"));
  QCOMPARE(run.dump(), before);
}

// Starts from an empty database, where only row 1 is offered.
void TestPerformanceEditor::rowsAreOfferedAfterSavingAndWithdrawnByDeleting() {
  EditorRun run([](fixtures::OfficeDatabase&) {});
  run.open();
  QVERIFY(run.rowVisible(1));
  QVERIFY(!run.rowVisible(2));
  // A cleared row number is refilled with "1"; QTRY_COMPARE waits in case the refill comes later.
  run.edit(1)->clear();
  QTRY_COMPARE(run.edit(1)->text(), QStringLiteral("1"));

  // Deleting a row that is not stored deletes nothing and says so, not "Data telah terhapus".
  run.button("BitBtn2")->click();
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages.front().title, QStringLiteral("Kesalahan"));
  run.harness.dialogs.clear();

  run.button("BitBtn1")->click();  // an empty row is saved too
  QVERIFY(run.rowVisible(2));
  QVERIFY(!run.rowVisible(3));
  run.button("BitBtn3")->click();
  QVERIFY(run.rowVisible(3));
  QCOMPARE(run.count(kLecturer, "2"), 1);
  // The layout puts row 3 directly below row 2, at row 2's y plus its height. QTRY_COMPARE waits
  // for the layout to settle.
  QTRY_COMPARE(run.editor().row(3).y(), run.editor().row(2).y() + run.editor().row(2).height());
  run.button("BitBtn5")->click();
  QVERIFY(run.rowVisible(4));

  // BitBtn4 deletes the stored row 2; the row is hidden and its stored row removed.
  run.button("BitBtn4")->click();
  QVERIFY(!run.rowVisible(2));
  QCOMPARE(run.count(kLecturer, "2"), 0);
  // Deleting row 1 keeps row 1 shown with its number refilled. Saving it again leaves rows 1 and 3
  // stored for the reload.
  run.button("BitBtn2")->click();
  QVERIFY(run.rowVisible(1));
  QCOMPARE(run.edit(1)->text(), QStringLiteral("1"));
  run.button("BitBtn1")->click();

  // With rows 1 and 3 stored, row 3 stands right under row 1.
  run.open();
  QVERIFY(run.rowVisible(1));
  QVERIFY(!run.rowVisible(2));
  QVERIFY(run.rowVisible(3));
  // With row 2 hidden, no gap is left: row 3 starts where row 1 ends.
  QTRY_COMPARE(run.editor().row(3).y(), run.editor().row(1).y() + run.editor().row(1).height());
}

// Edit2 and Edit4 are row 1's credit fields. Typing drops a second point and any letter, comma or
// minus, so "1.2.3" gives "1.23" and "a,-7" gives "7". A pasted "1.2.3" is refused whole, while
// "12.5" is taken.
void TestPerformanceEditor::creditsTakeDigitsAndOnePoint() {
  EditorRun run([](fixtures::OfficeDatabase&) {});
  run.open();
  for (int n : {2, 4}) {
    QLineEdit* credits = run.edit(n);
    credits->clear();
    QTest::keyClicks(credits, QStringLiteral("2.5"));
    QCOMPARE(credits->text(), QStringLiteral("2.5"));
    credits->clear();
    QTest::keyClicks(credits, QStringLiteral("1.2.3"));
    QCOMPARE(credits->text(), QStringLiteral("1.23"));
    credits->clear();
    QTest::keyClicks(credits, QStringLiteral("a,-7"));
    QCOMPARE(credits->text(), QStringLiteral("7"));
    credits->clear();
    QApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    credits->paste();
    QCOMPARE(credits->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    credits->paste();
    QCOMPARE(credits->text(), QStringLiteral("12.5"));
  }
}

// Row 1's category box lists 12 entries and is 40 wide when closed. It grows to 700 while its list
// is open and stays wide until it loses focus. Row 2's box, ComboBox3, is left at 40.
void TestPerformanceEditor::categoryBoxWidensWhileOpen() {
  EditorRun run([](fixtures::OfficeDatabase& db) { db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3")); });
  run.open();
  QComboBox* first = run.box(1);
  QComboBox* second = run.box(3);
  QCOMPARE(first->count(), 12);
  QCOMPARE(first->width(), 40);
  first->showPopup();
  QCOMPARE(first->width(), 700);
  QCOMPARE(second->width(), 40);
  first->hidePopup();
  QCOMPARE(first->width(), 700);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(first, &out);
  QCOMPARE(first->width(), 40);
}

// Both "Kembali" (BitBtn34) and closing the window hide the editor and show the main window,
// without ending the program. The changed memo is never written.
void TestPerformanceEditor::leavingShowsTheMainWindowAndSavesNothing() {
  EditorRun run([](fixtures::OfficeDatabase& db) { db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3")); });
  const QString before = run.dump();
  run.open();
  QVERIFY(run.editor().isVisible());
  QVERIFY(!run.harness.form1().isVisible());
  run.memo(1)->setPlainText(QStringLiteral("berubah"));
  run.button("BitBtn34")->click();
  QVERIFY(!run.editor().isVisible());
  QVERIFY(run.harness.form1().isVisible());
  run.open();
  run.editor().close();
  QVERIFY(!run.editor().isVisible());
  QVERIFY(run.harness.form1().isVisible());
  QVERIFY(!run.harness.app().isTerminated());
  QCOMPARE(run.dump(), before);
}

// The points are in the row panel's coordinates. The box counts as on top when childAt hits the
// box or one of its children, such as its line edit.
void TestPerformanceEditor::wideCategoryBoxLiesOverTheControlsToItsRight() {
  EditorRun run([](fixtures::OfficeDatabase& db) { db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3")); });
  run.open();
  QComboBox* box = run.box(1);
  rows::PerformanceRowPanel& panel = run.editor().row(1);
  auto boxIsOnTopAt = [&](const QPoint& point) {
    QWidget* at = panel.childAt(point);
    return at == box || box->isAncestorOf(at);
  };
  // Over the assignment evidence, the assigned credits, the assignment period and the performance
  // evidence.
  const QPoint points[] = {{300, 10}, {540, 10}, {600, 10}, {700, 10}};
  // The window must be active for setFocus and the popup to behave as they would for a user.
  QVERIFY(QTest::qWaitForWindowActive(&run.editor()));
  box->setFocus(Qt::MouseFocusReason);
  box->showPopup();  // the list takes the focus while it is open: the box stays wide
  QCOMPARE(box->width(), 700);
  for (const QPoint& point : points) QVERIFY2(boxIsOnTopAt(point), qPrintable(QStringLiteral("x %1").arg(point.x())));
  box->hidePopup();
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
  QVERIFY(!boxIsOnTopAt(QPoint(540, 10)));
  // Once focus leaves and the box shrinks back, x 540 belongs to Edit2 again.
  QCOMPARE(panel.childAt(QPoint(540, 10)), run.edit(2));
}

namespace {

// The named control that holds the keyboard focus (an editable box holds it in its line edit).
QString focusedControl() {
  // Walks up from the focused widget to the nearest ancestor with a name, and returns empty when
  // there is none.
  QWidget* w = QApplication::focusWidget();
  while (w && w->objectName().isEmpty()) w = w->parentWidget();
  return w ? w->objectName() : QString();
}

// Row k's order is its number, activity memo, category box, credits, memo, field, memo, credits,
// recommendation box, save and delete. For k = 1 that is Edit1, Memo1, ComboBox1, Edit2, Memo2,
// Edit3, Memo3, Edit4, ComboBox2, BitBtn1, BitBtn2.
QStringList rowTabOrder(int k) {
  QStringList order;
  for (const QString& name : {QStringLiteral("Edit%1").arg(4 * k - 3), QStringLiteral("Memo%1").arg(3 * k - 2),
                              QStringLiteral("ComboBox%1").arg(2 * k - 1), QStringLiteral("Edit%1").arg(4 * k - 2),
                              QStringLiteral("Memo%1").arg(3 * k - 1), QStringLiteral("Edit%1").arg(4 * k - 1),
                              QStringLiteral("Memo%1").arg(3 * k), QStringLiteral("Edit%1").arg(4 * k),
                              QStringLiteral("ComboBox%1").arg(2 * k), QStringLiteral("BitBtn%1").arg(2 * k - 1),
                              QStringLiteral("BitBtn%1").arg(2 * k)})
    order << name;
  return order;
}

}  // namespace

void TestPerformanceEditor::tabGoesThroughTheRowsInOrder() {
  // Rows 1 and 3 are shown; row 2 is not stored and stays hidden.
  EditorRun run([](fixtures::OfficeDatabase& db) {
    db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3"));
    db.add(performanceRow(kLecturer, "3", "2", "Selesai", "2"));
  });
  run.open();
  QVERIFY(QTest::qWaitForWindowActive(&run.editor()));
  // The hidden row 2 is skipped, and the order ends with "Kembali" (BitBtn34).
  const QStringList order = rowTabOrder(1) + rowTabOrder(3) + QStringList{QStringLiteral("BitBtn34")};
  // Captures the memo texts so the end of the test can show that Tab moved the focus instead of
  // inserting a tab character.
  const QStringList memoTexts = {run.memo(1)->toPlainText(), run.memo(2)->toPlainText(), run.memo(3)->toPlainText()};
  run.edit(1)->setFocus();
  QCOMPARE(focusedControl(), order.front());
  for (int i = 1; i < order.size(); ++i) {
    // Each key is sent to whatever holds the focus at that moment, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedControl(), order[i]);
  }
  // From "Kembali" Tab comes round to the first row again, and Shift+Tab goes back the same way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(focusedControl(), order.front());
  // Shift+Tab from the first control wraps round to "Kembali".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(focusedControl(), order.back());
  for (int i = order.size() - 2; i >= 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), order[i]);
  }
  // Tab moved on from the memos without typing into them.
  QCOMPARE((QStringList{run.memo(1)->toPlainText(), run.memo(2)->toPlainText(), run.memo(3)->toPlainText()}),
           memoTexts);
}

// Deleting the offered row 2 before it is saved reports an error, clears and hides the row, and
// leaves the database untouched.
void TestPerformanceEditor::deletingARowThatIsNotStoredWithdrawsIt() {
  EditorRun run([](fixtures::OfficeDatabase& db) { db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3")); });
  const QString before = run.dump();
  run.open();
  run.button("BitBtn1")->click();  // saving row 1 offers row 2
  QVERIFY(run.rowVisible(2));
  // Row 2 gets unsaved text in its memo (Memo4) and its credits field (Edit8).
  run.memo(4)->setPlainText(QStringLiteral("belum disimpan"));
  run.edit(8)->setText(QStringLiteral("2"));
  run.harness.dialogs.clear();

  // BitBtn4 is row 2's delete button.
  run.button("BitBtn4")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Data baris 2 belum tersimpan; tidak ada yang dihapus")});
  QCOMPARE(run.harness.dialogs.messages.front().title, QStringLiteral("Kesalahan"));
  QVERIFY(!run.rowVisible(2));
  QCOMPARE(run.memo(4)->toPlainText(), QString());
  QCOMPARE(run.edit(8)->text(), QString());
  QCOMPARE(run.count(kLecturer, "2"), 0);
  QCOMPARE(run.dump(), before);

  // Saving row 1 offers row 2 again, empty.
  run.button("BitBtn1")->click();
  // When row 2 is offered again, it does not bring back the discarded text.
  QVERIFY(run.rowVisible(2));
  QCOMPARE(run.memo(4)->toPlainText(), QString());
}

// "credits" is what Edit8 must hold after the delete: "0" left by "Gagal", and empty in every
// other case.
void TestPerformanceEditor::deletedRowKeepsTheCreditsItsRecommendationLeaves_data() {
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QString>("recommendation");
  QTest::addColumn<QString>("credits");
  for (bool stored : {true, false}) {
    const char* row = stored ? "stored row, " : "row not stored, ";
    QTest::addRow("%sGagal", row) << stored << "Gagal" << "0";
    QTest::addRow("%sBeban Lebih", row) << stored << "Beban Lebih" << "";
    QTest::addRow("%sSelesai", row) << stored << "Selesai" << "";
    QTest::addRow("%sempty", row) << stored << "" << "";
  }
}

void TestPerformanceEditor::deletedRowKeepsTheCreditsItsRecommendationLeaves() {
  QFETCH(bool, stored);
  QFETCH(QString, recommendation);
  QFETCH(QString, credits);
  // The lambda captures by reference, which is safe only because it runs inside the constructor
  // while "recommendation" is alive. A stored "Gagal" row gets "j" 0; the others get 3.
  EditorRun run([&](fixtures::OfficeDatabase& db) {
    db.add(performanceRow(kLecturer, "1", "3", "Selesai", "3"));
    if (stored) db.add(performanceRow(kLecturer, "2", recommendation == "Gagal" ? "0" : "3", recommendation, "0"));
  });
  run.open();
  // For the unsaved case, saving row 1 offers row 2, which then gets credits 3 and, if one is
  // given, a recommendation in ComboBox4.
  if (!stored) {
    run.button("BitBtn1")->click();
    run.edit(8)->setText(QStringLiteral("3"));
    if (!recommendation.isEmpty()) run.pick(recommendation, 4);
  }
  run.button("BitBtn4")->click();
  QCOMPARE(run.count(kLecturer, "2"), 0);
  // After the delete, only the credits depend on the recommendation. The row number comes back as
  // "2", and every other field and label is empty.
  QCOMPARE(run.edit(8)->text(), credits);
  QCOMPARE(run.edit(5)->text(), QStringLiteral("2"));
  QCOMPARE(run.box(4)->currentText(), QString());
  QCOMPARE(run.memo(4)->toPlainText(), QString());
  QCOMPARE(run.label("Label82"), QString());
  QCOMPARE(run.label("Label6"), QString());
  QCOMPARE(run.label("sLabelFX2"), QString());
  QVERIFY(!run.rowVisible(2));

  // Row 1 stays on screen after its delete, with the same credits.
  if (!recommendation.isEmpty()) run.pick(recommendation, 2);
  run.button("BitBtn2")->click();
  QVERIFY(run.rowVisible(1));
  QCOMPARE(run.edit(4)->text(), credits);
  QCOMPARE(run.edit(1)->text(), QStringLiteral("1"));
}

// Credits stored with a comma are shown with a point and pass the field's validator. Saving them
// unchanged keeps the stored "2,5" and "1,5".
void TestPerformanceEditor::storedCommaCreditsAreEditableAndKeptWhenUnchanged() {
  EditorRun run([](fixtures::OfficeDatabase& db) {
    fixtures::Fields row = performanceRow(kLecturer, "1", "2,5", "Selesai", "2,5");
    row[8] = {"e", text("1,5")};
    db.add(row);
  });
  const QString before = run.dump();
  run.open();
  QCOMPARE(run.edit(2)->text(), QStringLiteral("1.5"));
  QCOMPARE(run.edit(4)->text(), QStringLiteral("2.5"));
  QVERIFY(run.edit(2)->hasAcceptableInput());
  QVERIFY(run.edit(4)->hasAcceptableInput());

  run.button("BitBtn1")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList{QStringLiteral("Data telah tersimpan")});
  QCOMPARE(run.dump(), before);  // the stored "2,5" and "1,5" stay as they are
  QCOMPARE(run.edit(4)->text(), QStringLiteral("2.5"));

  // Credits the user changes are written as typed; the rule credits them.
  run.edit(4)->clear();
  // A changed credit is saved as typed, "3.5". With "Selesai", "h" gets the same value, while the
  // untouched "e" keeps its "1,5".
  QTest::keyClicks(run.edit(4), QStringLiteral("3.5"));
  run.button("BitBtn1")->click();
  QCOMPARE(run.harness.dialogs.texts(), QStringList(2, QStringLiteral("Data telah tersimpan")));
  QCOMPARE(run.field("j", kLecturer, "1").toString(), QStringLiteral("3.5"));
  QCOMPARE(run.field("h", kLecturer, "1").toString(), QStringLiteral("3.5"));
  QCOMPARE(run.field("e", kLecturer, "1").toString(), QStringLiteral("1,5"));
}

// Creates the application and runs each private slot in turn, with each _data slot supplying the
// rows for the test of the same name.
QTEST_MAIN(TestPerformanceEditor)
#include "test_performance_editor.moc"
