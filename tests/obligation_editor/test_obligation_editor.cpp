// The professor obligation editor driven as a user would, on an office database where two
// lecturers hold items with the same title and year: every handler touches only the item it
// names, files go through all four slots byte-identical, the assessor checklist marks one item,
// and the approval sheet lands in its lecturer's conclusion record without disturbing any other.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/UTAMA2.h"
#include "editors/bidang_pengabdian.h"
#include "editors/evidence_slot_row.h"
#include "platform/data_grid.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;
using store::LevelId;

namespace {

const QString kItem = QStringLiteral("KEWAJIBAN KHUSUS PROFESOR");
// Both lecturers' items share this title and the year 2016, so a handler that picked rows by title
// and year alone would reach both; rowOfLecturer tells them apart only by the journal name in
// Edit8.
const QString kTitle = QStringLiteral("Artikel Bersama");

// Builds one item row for lecturer `id` with one stored file. The file bytes ("isi 101", "isi
// 202") and the journal name "Jurnal " + id are the only values that differ between the two
// lecturers, so a download or a loaded entry panel shows which row was used.
fixtures::Fields item(const QString& id, const QByteArray& file) {
  return {{"a", text(kItem)}, {"b", text(kTitle)}, {"e", text("2016")}, {"f", text("Jurnal Internasional")},
          {"g", text("M1")}, {"h", text("1")}, {"i", text("Jurnal " + id)}, {"mulai", text("2016-05-01")},
          {"id", text(id)}, {"m", text("artikel.pdf")}, {"n", store::Value::blob(file)}, {"ad", text("Artikel")}};
}

// A special-obligation conclusion record with its values.
fixtures::Fields conclusion(const QString& id, const QString& start, const QString& end) {
  // The start and end years go into "tahun" and "semester", so conclusion("101", "2010", "2014")
  // gives lecturer 101 a second, older record that the approval-sheet test expects to stay
  // untouched beside the 2015 one.
  return {{"a", text("wajibsimpulan")}, {"id", text(id)}, {"tahun", text(start)}, {"semester", text(end)},
          {"a1", text("2")}, {"a2", text("1")}, {"b1", text("Memenuhi")},
          {"b", text("Kesimpulan: Memenuhi syarat UU")}, {"w", text("Dosen " + id)}};
}

}  // namespace

// QtTest calls init before and cleanup after each private slot, so every test runs on its own
// freshly built database and application, and no test sees another's writes or dialogs.
class TestObligationEditor : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void theListShowsThePeriodsItemsAndLoadsTheFirst();
  void everyHandlerTouchesOnlyItsItem_data();
  void everyHandlerTouchesOnlyItsItem();
  void anEmptyKeyWritesNothingAndSaysSo();
  void fourSlotsRoundTripThroughOneNewRow();
  void kindLayoutFollowsTheKind_data();
  void kindLayoutFollowsTheKind();
  void leavingTheKindBoxKeepsTheLastValidKind();
  void pickingAStartYearStoresTheOwnPeriodOnly();
  void leavingThePeriodBoxUnchangedWritesNothing();
  void destroyingTheWindowWithThePeriodBoxFocusedRunsNoHandler();
  void theChecklistOpensOnTheStoredPeriod_data();
  void theChecklistOpensOnTheStoredPeriod();
  void theChecklistMarksOneItem();
  void theConclusionMenuVariantOffersOnlyDownloads();
  void theApprovalSheetUploadKeepsTheConclusionAndOthers();
  void backDeletesOnlyThePicturesBesideTheProgram();

 private:
  TForm16& form() { return *harness_->app().form16(); }
  template <class T>
  T* c(const char* name) {
    // findChild searches the form's whole widget tree by object name. A missing control stops the
    // run with qFatal instead of failing one check, so a renamed control shows at once rather than
    // as a null dereference.
    T* control = form().findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control %s", name);
    return control;
  }
  // "DBGridEh1" is the item list that pick and rowOfLecturer drive.
  platform::DataGrid* grid() { return c<platform::DataGrid>("DBGridEh1"); }
  // Loads row `r` of the list as a click would.
  void pick(int r);
  int rowOfLecturer(const QString& id);
  std::vector<store::Row> rows(const QString& where);
  QString file(const QString& name, const QByteArray& bytes);
  int count(const QString& where);
  // Makes the window the active one and puts the focus into the period box.
  QLineEdit* focusThePeriodBox();

  // Holds the source files that tests hand to upload dialogs through file().
  std::unique_ptr<QTemporaryDir> scratch_;
  std::unique_ptr<AppHarness> harness_;
};

// Both lecturers get an identity record with the period 2015 to 2019. Lecturer 202's item is added
// before 101's, so the first stored item belongs to the other lecturer. "Buku Lain" gives 202 a
// second item of another kind and year.
void TestObligationEditor::init() {
  scratch_ = std::make_unique<QTemporaryDir>();
  harness_ = std::make_unique<AppHarness>(LevelId::Faculty);
  fixtures::OfficeDatabase office = harness_->newDatabase();
  office.addOfficeIdentity(harness_->level().identityType, "admin", "rahasia");
  office.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("101")}, {"jpt", text("UNIVERSITAS")},
              {"tahun", text("2015")}, {"semester", text("2019")}});
  office.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("202")}, {"jpt", text("UNIVERSITAS")},
              {"tahun", text("2015")}, {"semester", text("2019")}});
  office.add(item("202", "isi 202"));
  office.add(item("101", "isi 101"));
  for (const fixtures::Fields& c : {conclusion("101", "2015", "2019"), conclusion("101", "2010", "2014"),
                                    conclusion("202", "2015", "2019")})
    office.add(c);
  office.add({{"a", text(kItem)}, {"b", text("Buku Lain")}, {"e", text("2018")}, {"f", text("Buku")},
              {"mulai", text("2018-05-01")}, {"id", text("202")}});
  // The working file is placed before start, and the login context is changed only after the
  // database is open. It makes 101 the logged-in lecturer, with the position Profesor.
  harness_->placeWorkingFile(office);
  QVERIFY(harness_->start());
  harness_->openDatabaseNow();
  app::LoginContext context = harness_->form1().loginContext();
  context.lecturerId = "101";
  context.position = "Profesor";
  harness_->form1().setLoginContext(context);
  form().show();
  // Drops the messages recorded while starting, so each test counts only the dialogs its own
  // actions raise.
  harness_->dialogs.clear();
}

// The harness goes first, so the application is gone before the directory holding the uploaded
// source files is removed.
void TestObligationEditor::cleanup() {
  harness_.reset();
  scratch_.reset();
}

// Sets the current cell first and then calls the form's mouse-down handler directly, the same
// order a real click produces.
void TestObligationEditor::pick(int r) {
  grid()->setCurrentIndex(grid()->model()->index(r, 1));
  form().DBGridEh1MouseDown();
}

// Loads each row in turn until the title matches and Edit8 holds "Jurnal " + id. On success the
// found row is the one left loaded. On -1 the last row is left loaded instead.
int TestObligationEditor::rowOfLecturer(const QString& id) {
  for (int r = 0; r < grid()->rowCount(); ++r) {
    pick(r);
    if (c<QLineEdit>("Edit7")->text() == kTitle && c<QLineEdit>("Edit8")->text() == "Jurnal " + id) return r;
  }
  return -1;
}

// `where` is pasted into the statement as raw SQL, so callers pass a full condition, such as "1"
// for every row. rowid is selected and used for the ordering, so two snapshots compare row by row,
// and a row that was deleted and re-inserted would differ even with the same values.
std::vector<store::Row> TestObligationEditor::rows(const QString& where) {
  store::Query q(harness_->form1().ZConnection1, "select rowid, * from xy where " + where + " order by rowid");
  q.open();
  std::vector<store::Row> out;
  for (int r = 0; r < q.rowCount(); ++r) out.push_back(q.row(r));
  return out;
}

int TestObligationEditor::count(const QString& where) {
  store::Query q(harness_->form1().ZConnection1, "select count(*) from xy where " + where);
  // count(*) comes back as one value. It is read as a double and truncated to int.
  return int(q.openFirst().first(0).toDouble());
}

// Writes `bytes` under `name` in the scratch directory and returns the path, ready to be queued as
// a file dialog answer.
QString TestObligationEditor::file(const QString& name, const QByteArray& bytes) {
  const QString path = QDir(scratch_->path()).filePath(name);
  fixtures::writeFile(path, bytes);
  return path;
}

void TestObligationEditor::theListShowsThePeriodsItemsAndLoadsTheFirst() {
  // The period comes from 101's identity record: start 2015 gives Edit12 "2015-01-01", and end
  // 2019 gives Label28 "2019" and Edit13 "2019-12-31".
  QCOMPARE(c<QLabel>("Label28")->text(), QString("2019"));
  QCOMPARE(c<QLineEdit>("Edit12")->text(), QString("2015-01-01"));
  QCOMPARE(c<QLineEdit>("Edit13")->text(), QString("2019-12-31"));
  // Three rows: the two shared-title items and 202's "Buku Lain", whose kind shows in column 3 of
  // row 2.
  QCOMPARE(grid()->rowCount(), 3);
  QCOMPARE(grid()->title(3), QString("JENIS KARYA"));
  QCOMPARE(grid()->cellText(0, 0), QString("1"));
  QCOMPARE(grid()->cellText(2, 3), QString("Buku"));
  // The first item is in the entry panel with its evidence.
  QCOMPARE(c<QLineEdit>("Edit7")->text(), kTitle);
  QCOMPARE(c<QLineEdit>("Edit15")->text(), kTitle);
  QCOMPARE(c<QLabel>("Label15")->text(), QString("Nama Jurnal"));
  QCOMPARE(form().slotRow(0).storedName(), QString("artikel.pdf"));
  QCOMPARE(form().slotRow(0).captionLabel()->text(), QString("Artikel"));
  // A stored "Buku" shows its own layout: the choice box for field 1, slot 4 offered.
  pick(2);
  QVERIFY(!c<QComboBox>("ComboBox6")->isHidden());
  QVERIFY(c<QLineEdit>("Edit8")->isHidden());
  QCOMPARE(c<QLabel>("Label18")->text(), QString("ISBN"));
  QVERIFY(!form().slotRow(3).uploadButton()->isHidden());
}

void TestObligationEditor::everyHandlerTouchesOnlyItsItem_data() {
  // Each row pairs one operation on 101's item with the message its handler must show.
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("message");
  QTest::newRow("Update") << "update" << "Data berhasil disimpan";
  QTest::newRow("Hapus Data") << "delete" << "Data berhasil dihapus";
  QTest::newRow("upload") << "upload" << "Upload berhasil";
  QTest::newRow("download") << "download" << "Download file berhasil";
  QTest::newRow("clear") << "clear" << "File terhapus";
  QTest::newRow("checklist") << "checklist" << "Data berhasil disimpan";
}

void TestObligationEditor::everyHandlerTouchesOnlyItsItem() {
  QFETCH(QString, operation);
  QFETCH(QString, message);
  // ifnull turns a null id into '', so rows without an id stay in the snapshot; a plain id <>
  // '101' is null for them and would drop them from the comparison.
  const std::vector<store::Row> others = rows("ifnull(id, '') <> '101'");
  pick(rowOfLecturer("101"));
  // Declared before the branches so it still exists when the download branch reads the file back.
  QTemporaryDir out;
  if (operation == "update") {
    c<QLineEdit>("Edit9")->setText("vol 9");
    c<QPushButton>("BitBtn6")->click();
    // The update must reach exactly one row: the one with both 101's id and the shared title.
    QCOMPARE(count("id = '101' and j = 'vol 9' and b = 'Artikel Bersama'"), 1);
  } else if (operation == "delete") {
    // Queues a "yes" for the delete confirmation.
    harness_->dialogs.confirmAnswers.push_back(true);
    c<QPushButton>("BitBtn5")->click();
    QCOMPARE(count("id = '101' and a = 'KEWAJIBAN KHUSUS PROFESOR'"), 0);
  } else if (operation == "upload") {
    harness_->dialogs.fileAnswers.push_back(file("baru.pdf", "isi baru"));
    form().slotRow(0).uploadButton()->click();
    // The blob is compared with cast(... as blob) because in SQLite a blob never equals a text
    // literal.
    QCOMPARE(count("id = '101' and m = 'baru.pdf' and n = cast('isi baru' as blob) and ad = 'Artikel'"), 1);
    QCOMPARE(form().slotRow(0).storedName(), QString("baru.pdf"));
  } else if (operation == "download") {
    // The dialog answer names "apa saja.pdf", but the test expects the file under its stored name
    // "artikel.pdf" in the chosen directory.
    harness_->dialogs.fileAnswers.push_back(QDir(out.path()).filePath("apa saja.pdf"));
    form().slotRow(0).downloadButton()->click();
    // "isi 101" shows that the bytes came from 101's row, not from 202's identical-looking item.
    QCOMPARE(fixtures::readFile(QDir(out.path()).filePath("artikel.pdf")), QByteArray("isi 101"));
  } else if (operation == "clear") {
    form().slotRow(0).clearButton()->click();
    // The counted row must hold empty text in all three fields; a null in any of them would not
    // match = ''.
    QCOMPARE(count("id = '101' and m = '' and n = '' and ad = ''"), 1);
    QCOMPARE(form().slotRow(0).storedName(), QString());
  } else if (operation == "checklist") {
    // Sets the edit text and then calls BitBtn9Click directly.
    c<QComboBox>("ComboBox5")->setEditText("Memenuhi");
    form().BitBtn9Click();
    QCOMPARE(count("id = '101' and u = 'Memenuhi'"), 1);
  }
  // On failure, prints every recorded dialog text joined by " | ".
  QVERIFY2(harness_->dialogs.saw(message), qPrintable(harness_->dialogs.texts().join(" | ")));
  // Whole-row equality, rowid included, so any change, deletion or re-insertion outside lecturer
  // 101 fails the test.
  QVERIFY(rows("ifnull(id, '') <> '101'") == others);
}

void TestObligationEditor::anEmptyKeyWritesNothingAndSaysSo() {
  const std::vector<store::Row> before = rows("1");
  // After Button1 no item is loaded. Each of the two save buttons must then raise exactly one
  // dialog, titled "Kesalahan", and no success message.
  c<QPushButton>("Button1")->click();  // "Tambah Data": nothing loaded
  for (QPushButton* b : {c<QPushButton>("BitBtn6"), c<QPushButton>("BitBtn9")}) {
    harness_->dialogs.clear();
    b->click();
    QVERIFY(!harness_->dialogs.saw("Data berhasil disimpan"));
    QCOMPARE(harness_->dialogs.messages.size(), size_t(1));
    QCOMPARE(harness_->dialogs.messages[0].title, QString("Kesalahan"));
  }
  // An upload needs the year and the title of the new item.
  harness_->dialogs.clear();
  // Neither the year nor the title is set yet, and no file answer is queued, so the test expects
  // the refusal before any file is chosen.
  form().uploadSlot(0);
  QVERIFY(harness_->dialogs.saw("Upload gagal, silahkan lengkapi data"));
  // A 0-byte file is refused.
  c<QLineEdit>("Edit6")->setText("2017");
  c<QLineEdit>("Edit7")->setText("Judul Kosong");
  harness_->dialogs.clear();
  harness_->dialogs.fileAnswers.push_back(file("kosong.pdf", QByteArray()));
  form().uploadSlot(0);
  QVERIFY(harness_->dialogs.saw("Upload gagal"));
  QCOMPARE(form().slotRow(0).storedName(), QString());
  // Compares the whole table, so neither save nor either upload attempt may leave any row behind.
  QVERIFY(rows("1") == before);
}

void TestObligationEditor::fourSlotsRoundTripThroughOneNewRow() {
  c<QPushButton>("Button1")->click();
  // The list is disabled while a new item is being entered and enabled again after BitBtn4 saves
  // it.
  QVERIFY(!grid()->isEnabled());
  c<QLineEdit>("Edit6")->setText("2017");
  c<QLineEdit>("Edit7")->setText("Karya Baru");
  // Picking "Jurnal Internasional Bereputasi" and running ComboBox2Select fills Edit17 with "M3";
  // the saved row later also carries h = '3'.
  c<QComboBox>("ComboBox2")->setCurrentIndex(c<QComboBox>("ComboBox2")->findText("Jurnal Internasional Bereputasi"));
  form().ComboBox2Select();
  QCOMPARE(c<QLineEdit>("Edit17")->text(), QString("M3"));
  c<QLineEdit>("Edit8")->setText("Jurnal X");
  std::vector<QByteArray> contents;
  const QStringList names{"artikel.pdf", "cover.jpg", "daftar isi.pdf", "lain.zip"};
  for (int i = 0; i < 4; ++i) {
    // Each file is just over 1 MiB, and the sizes grow by 17 bytes per slot: slot 0 has 1048576
    // bytes and slot 3 has 1048576 + 51 = 1048627. Seeds 3 to 6 give distinct contents, so a
    // swapped slot shows in the final comparison.
    contents.push_back(fixtures::randomBytes((1 << 20) + 17 * i, quint32(i + 3)));
    harness_->dialogs.fileAnswers.push_back(file(names[i], contents.back()));
    form().uploadSlot(i);
    QCOMPARE(form().slotRow(i).storedName(), names[i]);
  }
  // One row, made by the first upload, holds all four.
  QCOMPARE(count("b = 'Karya Baru'"), 1);
  c<QPushButton>("BitBtn4")->click();
  QVERIFY(harness_->dialogs.saw("Data berhasil disimpan"));
  QCOMPARE(count("b = 'Karya Baru'"), 1);
  // Checks the kind, the M3/3 pair, the start date built from year 2017, the journal name and
  // caption, and all four slot captions on the one new row of lecturer 101.
  QCOMPARE(count("b = 'Karya Baru' and id = '101' and f = 'Jurnal Internasional Bereputasi' and g = 'M3' and "
                 "h = '3' and i = 'Jurnal X' and mulai = '2017-05-01' and z = 'Nama Jurnal' and "
                 "ad = 'Artikel' and ae = 'Cover Depan' and ag = 'Daftar Isi' and aj = 'Lain-Lain'"),
           1);
  QVERIFY(grid()->isEnabled());

  // Finds the new item by its title in column 2. The last match wins, and the row stays -1 if none
  // matches.
  int row = -1;
  for (int r = 0; r < grid()->rowCount(); ++r)
    if (grid()->cellText(r, 2) == "Karya Baru") row = r;
  pick(row);
  QTemporaryDir out;
  for (int i = 0; i < 4; ++i) {
    // The answer "x" only picks the directory; each file is expected back under its own stored
    // name, byte-identical.
    harness_->dialogs.fileAnswers.push_back(QDir(out.path()).filePath("x"));
    form().downloadSlot(i);
    QCOMPARE(fixtures::readFile(QDir(out.path()).filePath(names[i])), contents[size_t(i)]);
  }
}

void TestObligationEditor::kindLayoutFollowsTheKind_data() {
  // `choice` shows ComboBox6 in place of Edit8, and `fields` counts the visible boxes from Edit8
  // on. For "Paten" (3), Edit9 and Edit10 show and Edit11 is hidden. For "Karya Monumental" (2),
  // only Edit9 shows.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("choice");
  QTest::addColumn<int>("fields");
  QTest::addColumn<QString>("caption1");
  QTest::addColumn<QString>("slot2");
  QTest::addColumn<bool>("slot4");
  QTest::newRow("journal") << "Jurnal Internasional" << false << 4 << "Nama Jurnal" << "Cover Depan" << true;
  QTest::newRow("seminar") << "Seminar Internasional Terindeks" << false << 4 << "Nama Seminar"
                           << "Cover Depan Prosiding" << true;
  QTest::newRow("patent") << "Paten" << true << 3 << "Jenis HKI" << "Deskripsi Paten" << false;
  QTest::newRow("monumental") << "Karya Monumental" << true << 2 << "Lingkup Kegiatan" << "Peer Reviewer" << false;
}

void TestObligationEditor::kindLayoutFollowsTheKind() {
  QFETCH(QString, kind);
  QFETCH(bool, choice);
  QFETCH(int, fields);
  QFETCH(QString, caption1);
  QFETCH(QString, slot2);
  QFETCH(bool, slot4);
  c<QPushButton>("Button1")->click();
  // A new item offers exactly five kinds.
  QCOMPARE(c<QComboBox>("ComboBox2")->count(), 5);
  // Without a title the pick lays out nothing.
  c<QComboBox>("ComboBox2")->setCurrentIndex(c<QComboBox>("ComboBox2")->findText(kind));
  form().ComboBox2Select();
  QCOMPARE(c<QLabel>("Label15")->text(), QString());
  c<QLineEdit>("Edit7")->setText("Judul");
  // The pick is repeated once a title exists, because the first pick without a title laid nothing
  // out.
  c<QComboBox>("ComboBox2")->setCurrentIndex(c<QComboBox>("ComboBox2")->findText(kind));
  form().ComboBox2Select();
  // Both handlers run, as the kind box's select and the follow-up change would in the window.
  form().Edit14Change();
  QCOMPARE(c<QComboBox>("ComboBox6")->isHidden(), !choice);
  QCOMPARE(c<QLineEdit>("Edit8")->isHidden(), choice);
  QCOMPARE(c<QLineEdit>("Edit9")->isHidden(), fields < 2);
  QCOMPARE(c<QLineEdit>("Edit10")->isHidden(), fields < 3);
  QCOMPARE(c<QLineEdit>("Edit11")->isHidden(), fields < 4);
  QCOMPARE(c<QLabel>("Label15")->text(), caption1);
  QCOMPARE(form().slotRow(1).captionLabel()->text(), slot2);
  QVERIFY(!form().slotRow(0).uploadButton()->isHidden());
  // Slot 4 is offered only for the journal and seminar kinds.
  QCOMPARE(form().slotRow(3).uploadButton()->isHidden(), !slot4);
}

void TestObligationEditor::leavingTheKindBoxKeepsTheLastValidKind() {
  pick(rowOfLecturer("101"));
  // Text that is not in the list is typed and the box is left. The box must fall back to the
  // item's stored kind, and a save must write that kind.
  c<QComboBox>("ComboBox2")->setEditText("Jurnal Palsu");
  form().ComboBox2Exit();
  QCOMPARE(c<QComboBox>("ComboBox2")->currentText(), QString("Jurnal Internasional"));
  c<QPushButton>("BitBtn6")->click();
  QCOMPARE(count("id = '101' and f = 'Jurnal Internasional'"), 1);
}

void TestObligationEditor::pickingAStartYearStoresTheOwnPeriodOnly() {
  const std::vector<store::Row> other = rows("id = '202' and a = 'IDENTITAS DOSEN'");
  // A start of 2016 must give the end 2020, four years on, as 2015 gives 2019 in the fixture. Both
  // are stored with full dates on 101's identity record only.
  c<QComboBox>("ComboBox3")->setCurrentIndex(c<QComboBox>("ComboBox3")->findText("2016"));
  form().ComboBox3Select();
  QCOMPARE(c<QLabel>("Label28")->text(), QString("2020"));
  QCOMPARE(c<QComboBox>("ComboBox4")->currentText(), QString("2020"));
  QCOMPARE(count("a = 'IDENTITAS DOSEN' and id = '101' and tahun = '2016' and semester = '2020' and "
                 "mulai = '2016-01-01' and akhir = '2020-12-31'"),
           1);
  QVERIFY(rows("id = '202' and a = 'IDENTITAS DOSEN'") == other);
  // A start year that is not a number says so.
  harness_->dialogs.clear();
  // A start year that is not a number must raise exactly one "Kesalahan" dialog.
  c<QComboBox>("ComboBox3")->setEditText("abc");
  form().ComboBox3Select();
  QCOMPARE(harness_->dialogs.messages.size(), size_t(1));
  QCOMPARE(harness_->dialogs.messages[0].title, QString("Kesalahan"));
}

QLineEdit* TestObligationEditor::focusThePeriodBox() {
  // hasFocus is true only inside the active window, so the window is activated and waited for
  // before focusing; either failure stops the run, since the focus tests would otherwise check
  // nothing.
  form().activateWindow();
  if (!QTest::qWaitForWindowActive(&form())) qFatal("the window did not become active");
  // ComboBox3 is editable, and its line edit is the widget that takes the focus.
  QLineEdit* period = c<QComboBox>("ComboBox3")->lineEdit();
  period->setFocus(Qt::MouseFocusReason);
  if (!period->hasFocus()) qFatal("the period box took no focus");
  return period;
}

void TestObligationEditor::leavingThePeriodBoxUnchangedWritesNothing() {
  const std::vector<store::Row> before = rows("1");
  focusThePeriodBox();
  // Moving the focus to the list leaves the period box with its text still "2015". No row may
  // change and no dialog may appear.
  grid()->setFocus(Qt::TabFocusReason);
  QVERIFY(grid()->hasFocus());
  QVERIFY(rows("1") == before);
  QVERIFY(harness_->dialogs.messages.empty());
  QCOMPARE(c<QComboBox>("ComboBox3")->currentText(), QString("2015"));
}

void TestObligationEditor::destroyingTheWindowWithThePeriodBoxFocusedRunsNoHandler() {
  // The test makes no check after the reset. It fails only if tearing the windows down with this
  // focus and text crashes or aborts.
  QLineEdit* period = focusThePeriodBox();
  // A year typed but not yet confirmed when the program ends.
  period->selectAll();
  QTest::keyClicks(period, "2016");
  QCOMPARE(c<QComboBox>("ComboBox3")->currentText(), QString("2016"));
  harness_.reset();  // takes every window down with the focus where it is
}

void TestObligationEditor::theChecklistOpensOnTheStoredPeriod_data() {
  // The value is spliced into the update unquoted, so "null" stores SQL NULL, "''" stores empty
  // text and "'abc'" stores the text abc.
  QTest::addColumn<QString>("start");  // the stored start year, as a statement value
  QTest::addColumn<QString>("message");  // empty: none
  QTest::newRow("no period") << "null" << QString();
  QTest::newRow("empty period") << "''" << QString();
  QTest::newRow("blank period") << "'   '" << QString();
  QTest::newRow("not a year") << "'abc'" << QString("Periode Awal \"abc\" bukan angka tahun");
}

void TestObligationEditor::theChecklistOpensOnTheStoredPeriod() {
  QFETCH(QString, start);
  QFETCH(QString, message);
  store::Query(harness_->form1().ZConnection1,
               "update xy set tahun = " + start + " where a = 'IDENTITAS DOSEN' and id = '101'")
      .exec();
  form().hide();
  // Opens the editor twice through form1's BitBtn5Click, hiding it in between, so the second
  // opening must behave like the first.
  for (int showing = 0; showing < 2; ++showing) {
    harness_->dialogs.clear();
    harness_->form1().BitBtn5Click();
    QVERIFY(form().isVisible());
    if (message.isEmpty()) {
      // Nothing to list, and nothing to say.
      QVERIFY(harness_->dialogs.messages.empty());
      QCOMPARE(grid()->rowCount(), 0);
      QVERIFY(c<QLineEdit>("Edit7")->text().isEmpty());
      QVERIFY(c<QLineEdit>("Edit15")->text().isEmpty());
    } else {
      // The "not a year" case must raise that one message and nothing else.
      QCOMPARE(harness_->dialogs.texts(), QStringList{message});
      QCOMPARE(harness_->dialogs.messages[0].title, QString("Kesalahan"));
    }
    form().hide();
  }
}

// Opening through form1's BitBtn5Click puts the editor in assessor checklist mode. The entry
// buttons are hidden, BitBtn9 is shown, and the period box and the slot upload and clear buttons
// are disabled.
void TestObligationEditor::theChecklistMarksOneItem() {
  form().hide();
  harness_->form1().BitBtn5Click();
  QVERIFY(form().isVisible());
  QCOMPARE(form().windowTitle(), kItem);
  QCOMPARE(harness_->form1().currentRecordType(), kItem);
  QCOMPARE(grid()->title(3), QString("CEKLIST ASESOR"));
  QVERIFY(!c<QWidget>("Panel5")->isHidden());
  for (QWidget* w : {static_cast<QWidget*>(c<QPushButton>("Button1")), static_cast<QWidget*>(c<QPushButton>("BitBtn4")),
                     static_cast<QWidget*>(c<QPushButton>("BitBtn5")), static_cast<QWidget*>(c<QPushButton>("BitBtn6"))})
    QVERIFY(w->isHidden());
  QVERIFY(!c<QPushButton>("BitBtn9")->isHidden());
  QVERIFY(!c<QComboBox>("ComboBox3")->isEnabled());
  QVERIFY(!form().slotRow(0).uploadButton()->isEnabled());
  QVERIFY(!form().slotRow(0).clearButton()->isEnabled());

  const std::vector<store::Row> before = rows("ifnull(id, '') <> '101'");
  const int row = rowOfLecturer("101");
  // Choosing "Memenuhi" and running ComboBox5Select saves at once, with no button. Exactly one row
  // in the whole table, 101's item, must then hold it, and every other row must stay as it was.
  c<QComboBox>("ComboBox5")->setCurrentIndex(c<QComboBox>("ComboBox5")->findText("Memenuhi"));
  form().ComboBox5Select();
  QVERIFY(harness_->dialogs.saw("Data berhasil disimpan"));
  QCOMPARE(count("u = 'Memenuhi'"), 1);
  QCOMPARE(count("id = '101' and u = 'Memenuhi'"), 1);
  QVERIFY(rows("ifnull(id, '') <> '101'") == before);
  // The list shows the new mark in column 3, now titled "CEKLIST ASESOR", on the same row.
  QCOMPARE(grid()->cellText(row, 3), QString("Memenuhi"));
}

void TestObligationEditor::theConclusionMenuVariantOffersOnlyDownloads() {
  // The conclusion-menu opener shows BitBtn10 in place of BitBtn9 and keeps only downloads usable
  // in every slot. BitBtn10 must then hide this editor and show form20.
  form().showChecklistMode(TForm16::ChecklistOpener::ConclusionMenu, "KEWAJIBAN KHUSUS PROFESOR",
                           "KEWAJIBAN KHUSUS PROFESOR");
  QVERIFY(!c<QPushButton>("BitBtn10")->isHidden());
  QVERIFY(c<QPushButton>("BitBtn9")->isHidden());
  pick(rowOfLecturer("101"));
  for (int i = 0; i < 4; ++i) {
    QVERIFY(!form().slotRow(i).uploadButton()->isEnabled());
    QVERIFY(!form().slotRow(i).clearButton()->isEnabled());
  }
  QVERIFY(form().slotRow(0).downloadButton()->isEnabled());
  QVERIFY(!form().slotRow(0).downloadButton()->isHidden());
  c<QPushButton>("BitBtn10")->click();
  QVERIFY(harness_->app().form20()->isVisible());
  QVERIFY(!form().isVisible());
}

void TestObligationEditor::theApprovalSheetUploadKeepsTheConclusionAndOthers() {
  // Splits the table into 101's 2015 conclusion record and everything else, so 101's 2010 record
  // is among the rows that must not change.
  const std::vector<store::Row> others = rows("not (a = 'wajibsimpulan' and id = '101' and tahun = '2015')");
  std::vector<store::Row> own = rows("a = 'wajibsimpulan' and id = '101' and tahun = '2015'");
  QCOMPARE(own.size(), size_t(1));

  const QByteArray sheet = fixtures::jpeg(64, 64);
  harness_->dialogs.fileAnswers.push_back(file("pengesahan.jpg", sheet));
  form().Image19Click();
  QVERIFY(harness_->dialogs.saw("Upload berhasil"));
  QCOMPARE(form().sheetRow().storedName(), QString("pengesahan.jpg"));
  QVERIFY(rows("not (a = 'wajibsimpulan' and id = '101' and tahun = '2015')") == others);
  std::vector<store::Row> after = rows("a = 'wajibsimpulan' and id = '101' and tahun = '2015'");
  QCOMPARE(after.size(), size_t(1));
  // Every column but the sheet's two is as it was.
  const int aj = 1 + 46, ak = 1 + 47;
  QCOMPARE(after[0][size_t(aj)].toString(), QString("pengesahan.jpg"));
  QCOMPARE(after[0][size_t(ak)].bytes(), sheet);
  // Copies the old sheet values back, so the equality that follows proves every other column,
  // rowid included, unchanged.
  after[0][size_t(aj)] = own[0][size_t(aj)];
  after[0][size_t(ak)] = own[0][size_t(ak)];
  QVERIFY(after == own);

  // The sheet comes back as stored, and the conclusion view finds it too.
  QTemporaryDir out;
  harness_->dialogs.fileAnswers.push_back(QDir(out.path()).filePath("x.jpg"));
  // The answer "x.jpg" only picks the directory; the sheet is expected under its stored name with
  // the uploaded bytes.
  form().Image20Click();
  QCOMPARE(fixtures::readFile(QDir(out.path()).filePath("pengesahan.jpg")), sheet);
}

void TestObligationEditor::backDeletesOnlyThePicturesBesideTheProgram() {
  // Writes two pictures and one other file beside the program; BitBtn8 must remove only the two
  // pictures.
  for (const char* name : {"ft.jpg", "pt.jpg", "Edit1"}) fixtures::writeFile(harness_->programFile(name), "x");
  // BitBtn7 is shown first so the check that BitBtn8 hides it means something.
  c<QPushButton>("BitBtn7")->show();
  c<QPushButton>("BitBtn8")->click();
  QVERIFY(!QFile::exists(harness_->programFile("ft.jpg")));
  QVERIFY(!QFile::exists(harness_->programFile("pt.jpg")));
  QVERIFY(QFile::exists(harness_->programFile("Edit1")));
  QVERIFY(c<QPushButton>("BitBtn7")->isHidden());
  // Going back hides this editor and shows form1.
  QVERIFY(!form().isVisible());
  QVERIFY(harness_->form1().isVisible());
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestObligationEditor)
#include "test_obligation_editor.moc"
