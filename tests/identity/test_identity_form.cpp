// The lecturer identity form and the assessor picker on a started program whose office database
// holds two lecturers: loading, saving one lecturer only, evidence files, the photo, the status
// box, the NIP box, the date picker, and choosing an assessor.

#include <SQLiteCpp/Database.h>

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "app/UTAMA2.h"
#include "editors/ASESOR.h"
#include "editors/identitas.h"
#include "identity_fixtures.h"
#include "platform/data_grid.h"
#include "support/app_harness.h"

using fixtures::text;
using identity::dumpRows;

namespace {

// The five arrays are parallel: index i gives one evidence slot's file-name box, its upload
// button, its download button, and the record columns for the stored file name and its bytes. The
// fixture names slot i's file "<name column>-<NIDN>.pdf", so slot 1 of lecturer A shows
// "m-1001.pdf".
const char* const kSlotNames[] = {"Edit21", "Edit22", "Edit23", "Edit24", "Edit25"};
const char* const kUploads[] = {"Image1", "Image2", "Image5", "Image7", "Image9"};
const char* const kDownloads[] = {"Image4", "Image3", "Image6", "Image8", "Image10"};
const char* const kNameColumns[] = {"ah", "m", "p", "s", "ae"};
const char* const kBytesColumns[] = {"ai", "n", "q", "t", "af"};

// Each lecturer's own assessor account pair, as a compiled office database holds them.
void addAccountsOfBothLecturers(fixtures::OfficeDatabase& db) {
  identity::addAssessorAccountsOf(db, identity::kLecturerA);
  identity::addAssessorAccountsOf(db, identity::kLecturerB);
}

// A faculty program on the two lecturers' database, the database open.
class IdentityRun {
 public:
  // The optional callback edits the fixture database before it is copied into the working folder,
  // so the program opens the edited copy. The dialog log is cleared after start so that later
  // checks see only the messages caused by the test's own actions.
  explicit IdentityRun(const std::function<void(fixtures::OfficeDatabase&)>& extra = {})
      : harness(store::LevelId::Faculty) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    identity::addTwoLecturers(db);
    if (extra) extra(db);
    harness.placeWorkingFile(db);
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    harness.dialogs.clear();
    app::LoginContext context = harness.form1().loginContext();
    // Every threshold in the login context is set to "7", so a 7 shown on the form marks a
    // fallback to the context. For example, a record missing b2 and b5 shows 1,7,1,9,7,12.
    context.thresholds = {"7", "7", "7", "7", "7", "7"};
    // A known position lets tests see whether a save rewrites the context. Simpan replaces it,
    // while closing leaves "Asisten Ahli".
    context.position = "Asisten Ahli";
    harness.form1().setLoginContext(context);
  }

  TForm2& form() { return *harness.app().form2(); }
  TForm10& picker() { return *harness.app().form10(); }
  template <class T>
  T* control(const char* name) {
    // A missing child throws with the object name, so a renamed widget fails the test at once
    // instead of dereferencing null. pickerControl below returns null instead.
    T* c = form().findChild<T*>(QLatin1String(name));
    if (!c) throw std::runtime_error(name);
    return c;
  }
  template <class T>
  T* pickerControl(const char* name) {
    return picker().findChild<T*>(QLatin1String(name));
  }
  QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
  QComboBox* box(const char* name) { return control<QComboBox>(name); }
  // The office database in the harness's working folder, which is the file the started program
  // opened.
  QString database() { return harness.workingFile("ds.dat"); }
  QString one(const QString& sql) { return identity::textOf(database(), sql); }
  QStringList thresholds() {
    QStringList t;
    // The six threshold labels are Label27 to Label32, read in order so their texts line up with
    // columns b1 to b6.
    for (int i = 27; i <= 32; ++i) t << control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(i)))->text();
    return t;
  }
  // Runs the main form's label handler, which loads the first identity record carrying an
  // institution, shows the form and hides the main window.
  void openForm() { harness.form1().sLabelFX1Click(); }
  QString file(const QString& name, const QByteArray& bytes) {
    // Picked files live under scratch/pick and are queued as the answers of the next file dialogs.
    QDir(scratch.path()).mkpath("pick");
    const QString path = scratch.filePath("pick/" + name);
    fixtures::writeFile(path, bytes);
    return path;
  }
  void close() {
    // Delivers a close event straight to the form so its close handler runs as it would on a
    // window close: it saves, hides the downloads and shows the main window.
    QCloseEvent event;
    QCoreApplication::sendEvent(&form(), &event);
  }

  AppHarness harness;
  QTemporaryDir scratch;
};

}  // namespace

class TestIdentityForm : public QObject {
  Q_OBJECT

 private slots:
  void showsTheFirstLecturer();
  void thresholdsComeFromTheRecordOrTheLoginContext();
  void simpanSavesOneLecturerOnly();
  void closingSavesAndHidesTheDownloads();
  void withoutARecordNothingIsWritten();
  void evidenceRoundTrip_data();
  void evidenceRoundTrip();
  void hostileStoredNameLandsInTheChosenFolder();
  void failedUploadChangesNothing_data();
  void failedUploadChangesNothing();
  void photoIsStoredAsJpeg();
  void statusBox();
  void nipTakesDigitsOnly();
  void pastedControlCharactersAreRefused_data();
  void pastedControlCharactersAreRefused();
  void datePicker();
  void pickerFillsTheForm();
  void pickerWithoutRowOrDirectory();
};

void TestIdentityForm::showsTheFirstLecturer() {
  IdentityRun run;
  run.openForm();
  QVERIFY(run.form().isVisible());
  // Showing the identity form hides the main window until a save or a close brings it back.
  QVERIFY(!run.harness.mainWindow()->isVisible());
  QCOMPARE(run.form().size(), QSize(537, 610));
  QCOMPARE(run.edit("Edit3")->text(), identity::kLecturerA);
  QCOMPARE(run.edit("Edit4")->text(), QString("BUDI SANTOSO"));
  QCOMPARE(run.edit("Edit2")->text(), QString("19700101"));
  QCOMPARE(run.box("ComboBox4")->currentText(), QString("Lektor"));
  QCOMPARE(run.box("ComboBox1")->currentText(), QString("DOSEN BIASA"));
  QCOMPARE(run.box("ComboBox2")->currentText(), QString("2016/2017"));
  QCOMPARE(run.edit("Edit13")->text(), QString("ASESOR SATU"));
  for (int i = 0; i < 5; ++i) {
    // Lecturer A's record holds a file in every slot, so each slot shows its stored name and
    // offers both download and upload.
    QCOMPARE(run.edit(kSlotNames[i])->text(), QString("%1-1001.pdf").arg(kNameColumns[i]));
    QVERIFY(!run.control<QPushButton>(kDownloads[i])->isHidden());
    QVERIFY(!run.control<QPushButton>(kUploads[i])->isHidden());
  }
  // loadedKey fixes which record later saves and uploads address, whatever the NIDN box is changed
  // to.
  QCOMPARE(run.form().loadedKey().nidn, identity::kLecturerA);
}

void TestIdentityForm::thresholdsComeFromTheRecordOrTheLoginContext() {
  IdentityRun run([](fixtures::OfficeDatabase& db) {
    // A first record whose thresholds are partly missing.
    SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
    // With b2 null and b5 empty, those two thresholds fall back to the login context's "7".
    raw.exec("update xy set b2 = null, b5 = '' where a = 'IDENTITAS DOSEN' and id = '1001'");
  });
  run.openForm();
  // Traced: the stored values 1,_,1,9,_,12, with b2 and b5 taken from the context, show as
  // 1,7,1,9,7,12.
  QCOMPARE(run.thresholds(), (QStringList{"1", "7", "1", "9", "7", "12"}));
  run.control<QPushButton>("BitBtn4")->click();
  // Simpan stores what is shown, so the fallbacks become stored values: "1"+"7"+"1"+"9"+"7"+"12"
  // concatenates to "1719712".
  QCOMPARE(run.one("select b1 || b2 || b3 || b4 || b5 || b6 from xy where a = 'IDENTITAS DOSEN' and id = '1001'"),
           QString("1719712"));
}

void TestIdentityForm::simpanSavesOneLecturerOnly() {
  IdentityRun run(addAccountsOfBothLecturers);
  // Lecturer B's rows (its assessor accounts among them), the office's identity record and the
  // assessor accounts that carry no NIDN.
  const QString otherRows = QStringLiteral("id = '%1' or a = 'IDEN' or (a in ('1', '2') and id is null)")
                                .arg(identity::kLecturerB);
  // The snapshot is taken before the form opens and is compared byte for byte after the save.
  const QStringList before = dumpRows(run.database(), otherRows);
  run.openForm();
  // The NIDN box changes as well, so the save must re-key all of lecturer A's rows from 1001 to
  // 1009.
  run.edit("Edit3")->setText("1009");
  run.edit("Edit4")->setText("BUDI SANTOSA");
  run.edit("Edit5")->setText("Prof.");
  run.edit("Edit6")->setText("Ph.D.");
  // The embedded double quotes check that quoting survives all the way to the account's user
  // column.
  run.edit("Edit15")->setText("ASESOR \"DUA\"");
  // The query below shows these choices as stored: ComboBox4 index 3 becomes position "Profesor"
  // in column no, ComboBox2 index 5 becomes year "2017/2018" in x, and ComboBox3 index 1 becomes
  // semester "Genap" in y.
  run.box("ComboBox4")->setCurrentIndex(3);
  run.box("ComboBox2")->setCurrentIndex(5);
  run.box("ComboBox3")->setCurrentIndex(1);
  run.control<QPushButton>("BitBtn4")->click();

  QVERIFY(run.harness.dialogs.saw("Data telah disimpan"));
  QCOMPARE(run.harness.dialogs.messages.back().title, QString("Informasi"));
  // A successful Simpan hides the form and shows the main window again.
  QVERIFY(!run.form().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
  QCOMPARE(dumpRows(run.database(), otherRows), before);
  // Every row of 1001 is re-keyed, so lecturer A's four rows and its two assessor accounts make
  // six rows under 1009.
  QCOMPARE(run.one("select count(*) from xy where id = '1001'"), QString("0"));
  QCOMPARE(run.one("select count(*) from xy where id = '1009'"), QString("6"));
  // aj holds the full name built from the title prefix, the name, a comma and the suffix: "Prof."
  // + " BUDI SANTOSA" + ", Ph.D.".
  QCOMPARE(run.one("select aj || '|' || d || '|' || no || '|' || x || '|' || y from xy where a = 'IDENTITAS DOSEN' "
                   "and id = '1009'"),
           QString("Prof. BUDI SANTOSA, Ph.D.|BUDI SANTOSA|Profesor|2017/2018|Genap"));
  // The lecturer's own accounts take the assessors' names.
  QCOMPARE(run.one("select user from xy where a = '2' and id = '1009'"), QString("ASESOR \"DUA\""));
  // Assessor 1 keeps its loaded name, which the save writes back unchanged.
  QCOMPARE(run.one("select user from xy where a = '1' and id = '1009'"), QString("ASESOR SATU"));
  // Simpan also pushes the saved identity into the login context, and the thresholds there are the
  // saved ones rather than the context's 7s.
  const app::LoginContext context = run.harness.form1().loginContext();
  QCOMPARE(context.fullName, QString("Prof. BUDI SANTOSA, Ph.D."));
  QCOMPARE(context.lecturerId, QString("1009"));
  QCOMPARE(context.position, QString("Profesor"));
  QCOMPARE(context.year, QString("2017/2018"));
  QCOMPARE(context.semester, QString("Genap"));
  QCOMPARE(QStringList(context.thresholds.begin(), context.thresholds.end()), (QStringList{"1", "1", "1", "9", "3", "12"}));
}

void TestIdentityForm::closingSavesAndHidesTheDownloads() {
  IdentityRun run;
  run.openForm();
  run.edit("Edit4")->setText("BUDI TUTUP");
  run.box("ComboBox4")->setCurrentIndex(3);
  // Closing saves the record as Simpan does, but renames no account and leaves the login context
  // alone.
  run.close();
  QVERIFY(run.harness.dialogs.saw("Data telah disimpan"));
  QVERIFY(!run.form().isVisible());
  QVERIFY(run.harness.mainWindow()->isVisible());
  QCOMPARE(run.one("select d from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("BUDI TUTUP"));
  QCOMPARE(run.one("select user from xy where a = '1'"), QString("nqveqa9"));  // accounts stay
  // The position is still the one IdentityRun set, even though ComboBox4 changed before closing.
  QCOMPARE(run.harness.form1().loginContext().position, QString("Asisten Ahli"));
  for (int i = 0; i < 5; ++i) {
    // Closing empties every slot box and hides every download button, while the record keeps the
    // stored names.
    QVERIFY(run.edit(kSlotNames[i])->text().isEmpty());
    QVERIFY(run.control<QPushButton>(kDownloads[i])->isHidden());
  }
  // The stored names stay; the next showing offers them again.
  run.openForm();
  QVERIFY(!run.control<QPushButton>(kDownloads[0])->isHidden());
}

void TestIdentityForm::withoutARecordNothingIsWritten() {
  IdentityRun run([](fixtures::OfficeDatabase& db) {
    SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
    // No identity record carries an institution any more, so none is loaded.
    raw.exec("update xy set jpt = '' where a = 'IDENTITAS DOSEN'");
  });
  const QStringList before = dumpRows(run.database(), "1");
  run.openForm();
  QVERIFY(run.edit("Edit4")->text().isEmpty());
  // With nothing loaded, every threshold label shows the login context's 7.
  QCOMPARE(run.thresholds(), (QStringList{"7", "7", "7", "7", "7", "7"}));
  run.edit("Edit3")->setText("5555");
  // Simpan without a loaded record reports an error titled "Kesalahan", writes nothing and keeps
  // the form open.
  run.control<QPushButton>("BitBtn4")->click();
  QVERIFY(!run.harness.dialogs.saw("Data telah disimpan"));
  QCOMPARE(run.harness.dialogs.messages.back().title, QString("Kesalahan"));
  QVERIFY(run.form().isVisible());
  // Even with a readable file queued, an upload needs a loaded record, so it fails and Edit21
  // stays empty.
  run.harness.dialogs.fileAnswers.push_back(run.file("a.pdf", "isi"));
  run.control<QPushButton>("Image1")->click();
  QVERIFY(run.harness.dialogs.saw("Upload gagal"));
  QVERIFY(run.edit("Edit21")->text().isEmpty());
  QCOMPARE(dumpRows(run.database(), "1"), before);
  // The login context is not touched either, so its lecturer id stays empty.
  QCOMPARE(run.harness.form1().loginContext().lecturerId, QString());
}

void TestIdentityForm::evidenceRoundTrip_data() {
  QTest::addColumn<int>("slot");
  // There is one data row per slot, named after that slot's name column.
  for (int i = 0; i < 5; ++i) QTest::newRow(kNameColumns[i]) << i;
}

void TestIdentityForm::evidenceRoundTrip() {
  QFETCH(int, slot);
  IdentityRun run;
  // Only lecturer A's identity record, the first in table order, may change. Every other row,
  // lecturer B's included, is compared before and after.
  const QString otherRows = QStringLiteral("rowid <> %1").arg(identity::rowidOf(run.database(), "a = 'IDENTITAS DOSEN'"));
  const QStringList before = dumpRows(run.database(), otherRows);
  run.openForm();
  // Edited boxes do not move the upload to another row.
  run.edit("Edit3")->setText(identity::kLecturerB);
  run.edit("Edit4")->setText("SITI AMINAH");
  // The content is 1 MiB plus 333 bytes of seeded random data, with a seed that differs per slot.
  // The size is not a round number and each slot gets different bytes.
  const QByteArray bytes = fixtures::randomBytes((1 << 20) + 333, quint32(slot + 3));
  // The chosen name contains spaces and a non-ASCII letter, and the slot box must show it
  // unchanged.
  run.harness.dialogs.fileAnswers.push_back(run.file(QString::fromUtf8("Ijazah Façade %1.pdf").arg(slot), bytes));
  run.control<QPushButton>(kUploads[slot])->click();
  QVERIFY(run.harness.dialogs.saw("Upload berhasil"));
  QCOMPARE(run.edit(kSlotNames[slot])->text(), QString::fromUtf8("Ijazah Façade %1.pdf").arg(slot));
  QCOMPARE(dumpRows(run.database(), otherRows), before);

  QTemporaryDir target;
  // The save dialog answers a different file name; only its folder is used.
  run.harness.dialogs.fileAnswers.push_back(target.filePath("lain.doc"));
  run.control<QPushButton>(kDownloads[slot])->click();
  QVERIFY(run.harness.dialogs.saw("Download file berhasil"));
  // The download is written under the stored name inside the chosen folder, and Edit26 shows that
  // full path.
  const QString written = target.filePath(QString::fromUtf8("Ijazah Façade %1.pdf").arg(slot));
  QCOMPARE(fixtures::readFile(written), bytes);
  QCOMPARE(run.edit("Edit26")->text(), written);
  QVERIFY(!QFile::exists(target.filePath("lain.doc")));
}

void TestIdentityForm::hostileStoredNameLandsInTheChosenFolder() {
  IdentityRun run([](fixtures::OfficeDatabase& db) {
    SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
    // Two stored names carry parent-folder steps, one with backslashes and one with slashes. Their
    // stored bytes are "AB" and "CD".
    raw.exec("update xy set p = '..\\..\\..\\jahat.txt', q = x'4142' where a = 'IDENTITAS DOSEN' and id = '1001'");
    raw.exec("update xy set s = '../../.bashrc', t = x'4344' where a = 'IDENTITAS DOSEN' and id = '1001'");
  });
  run.openForm();
  QTemporaryDir root;
  QDir(root.path()).mkpath("a/b/c");
  const QString folder = root.filePath("a/b/c");
  run.harness.dialogs.fileAnswers.push_back(folder + "/x.doc");
  // Image6 downloads slot 2 (column p) and Image8 downloads slot 3 (column s).
  run.control<QPushButton>("Image6")->click();
  run.harness.dialogs.fileAnswers.push_back(folder + "/y.doc");
  run.control<QPushButton>("Image8")->click();
  // Only the last path component of each stored name is kept, so both files land directly in
  // a/b/c.
  QCOMPARE(fixtures::readFile(folder + "/jahat.txt"), QByteArray("AB"));
  QCOMPARE(fixtures::readFile(folder + "/.bashrc"), QByteArray("CD"));
  // QDir::Hidden makes the listings include dot files, so a .bashrc written into the upper folders
  // would be counted.
  QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
  QCOMPARE(QDir(root.filePath("a")).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestIdentityForm::failedUploadChangesNothing_data() {
  QTest::addColumn<bool>("empty");
  QTest::newRow("empty file") << true;
  QTest::newRow("unreadable file") << false;
}

void TestIdentityForm::failedUploadChangesNothing() {
  QFETCH(bool, empty);
  IdentityRun run;
  run.openForm();
  const QStringList before = dumpRows(run.database(), "1");
  // Both cases queue a path: either an empty file, or a path in the pick folder that was never
  // written.
  QString path = run.file("kosong.pdf", QByteArray());
  if (!empty) path = run.scratch.filePath("pick/tidak ada.pdf");
  run.harness.dialogs.fileAnswers.push_back(path);
  run.control<QPushButton>("Image2")->click();
  QVERIFY(run.harness.dialogs.saw("Upload gagal"));
  // The failed upload keeps the slot's loaded name and leaves every row unchanged.
  QCOMPARE(run.edit("Edit22")->text(), QString("m-1001.pdf"));
  QCOMPARE(dumpRows(run.database(), "1"), before);
  // A cancelled dialog does nothing at all.
  run.harness.dialogs.clear();
  // The message log was just cleared, so any message this click produced would appear below.
  run.control<QPushButton>("Image2")->click();
  QVERIFY(run.harness.dialogs.messages.empty());
  QCOMPARE(dumpRows(run.database(), "1"), before);
}

void TestIdentityForm::photoIsStoredAsJpeg() {
  IdentityRun run;
  run.openForm();
  // Covers every row except lecturer A's identity record.
  const QString other = QStringLiteral("not (a = 'IDENTITAS DOSEN' and id = '1001')");
  const QStringList before = dumpRows(run.database(), other);
  const QByteArray jpeg = fixtures::jpeg(60, 80, Qt::red);
  run.harness.dialogs.fileAnswers.push_back(run.file("foto.jpg", jpeg));
  run.control<QPushButton>("BitBtn5")->click();
  QVERIFY(run.harness.dialogs.messages.empty());
  // A JPEG file is stored byte for byte: the hex of ak equals the file's own hex.
  QCOMPARE(run.one("select hex(ak) from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString(jpeg.toHex().toUpper()));
  // set1 receives the picked file's name without its folder.
  QCOMPARE(run.one("select set1 from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("foto.jpg"));
  // The photo label shows the picture straight after the pick.
  QVERIFY(!run.control<QLabel>("Image12")->pixmap().isNull());
  QCOMPARE(dumpRows(run.database(), other), before);

  // Another picture format is stored as JPEG.
  QImage png(20, 20, QImage::Format_RGB32);
  png.fill(Qt::green);
  png.save(run.scratch.filePath("pick/foto.png"), "PNG");
  run.harness.dialogs.fileAnswers.push_back(run.scratch.filePath("pick/foto.png"));
  run.control<QPushButton>("BitBtn5")->click();
  // A PNG is re-encoded, so the stored bytes begin with the JPEG start-of-image marker FFD8FF.
  QCOMPARE(run.one("select hex(substr(ak, 1, 3)) from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString("FFD8FF"));

  // A file that is no picture changes nothing and says why.
  const QStringList stored = dumpRows(run.database(), "1");
  run.harness.dialogs.fileAnswers.push_back(run.file("bukan.jpg", "bukan gambar"));
  run.control<QPushButton>("BitBtn5")->click();
  // Bytes that are no picture give an error titled "Kesalahan" and leave every row as it was.
  QCOMPARE(run.harness.dialogs.messages.back().title, QString("Kesalahan"));
  QCOMPARE(dumpRows(run.database(), "1"), stored);

  // A picture JPEG cannot hold (wider than 65500 pixels) keeps the stored photo and says why.
  QImage wide(70000, 1, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  // Checking the save makes the test fail here if the wide PNG could not be written, rather than
  // later.
  QVERIFY(wide.save(run.scratch.filePath("pick/lebar.png"), "PNG"));
  run.harness.dialogs.clear();
  run.harness.dialogs.fileAnswers.push_back(run.scratch.filePath("pick/lebar.png"));
  run.control<QPushButton>("BitBtn5")->click();
  // texts() lists every message since the clear, so exactly this one error appears and no success
  // notice follows.
  QCOMPARE(run.harness.dialogs.texts(), QStringList{"Format gambar tidak didukung"});
  QCOMPARE(dumpRows(run.database(), "1"), stored);

  // The next showing shows the stored photo.
  run.control<QLabel>("Image12")->clear();
  run.form().hide();
  run.openForm();
  QVERIFY(!run.control<QLabel>("Image12")->pixmap().isNull());
}

void TestIdentityForm::statusBox() {
  IdentityRun run;
  run.openForm();
  QComboBox* status = run.box("ComboBox1");
  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is raised by hand to run the form's status handler.
  status->setCurrentIndex(3);
  emit status->activated(3);
  // PROFESOR DENGAN TUGAS TAMBAHAN, at index 3, sets the additional-task thresholds 3,0,0,3,0,3.
  QCOMPARE(run.thresholds(), (QStringList{"3", "0", "0", "3", "0", "3"}));
  // Typed text is not a status: leaving the box restores the chosen one, thresholds unchanged.
  status->setFocus();
  status->lineEdit()->selectAll();
  // Typing into the editable box changes its text without choosing an item.
  QTest::keyClicks(status->lineEdit(), "Lektor Kepala");
  QCOMPARE(status->currentText(), QString("Lektor Kepala"));
  // Leaving the box puts back the last chosen status, and the thresholds stay those of that
  // choice.
  run.form().ComboBox1Exit();
  QCOMPARE(status->currentText(), QString("PROFESOR DENGAN TUGAS TAMBAHAN"));
  QCOMPARE(run.thresholds(), (QStringList{"3", "0", "0", "3", "0", "3"}));
  run.control<QPushButton>("BitBtn4")->click();
  // Column u stores the status and b1 to b6 store the thresholds: "3"+"0"+"0"+"3"+"0"+"3" gives
  // "300303".
  QCOMPARE(run.one("select u || ':' || b1 || b2 || b3 || b4 || b5 || b6 from xy where a = 'IDENTITAS DOSEN' and id = '1001'"),
           QString("PROFESOR DENGAN TUGAS TAMBAHAN:300303"));
  // A loaded status is what leaving the box restores before any choice.
  run.openForm();
  run.box("ComboBox1")->setEditText("TULISAN");
  run.form().ComboBox1Exit();
  QCOMPARE(status->currentText(), QString("PROFESOR DENGAN TUGAS TAMBAHAN"));
}

void TestIdentityForm::nipTakesDigitsOnly() {
  IdentityRun run;
  run.openForm();
  QLineEdit* nip = run.edit("Edit2");
  nip->clear();
  // Typed keys that are not digits are dropped one by one, so "12ab-3 4" keeps 1, 2, 3 and 4.
  QTest::keyClicks(nip, "12ab-3 4");
  QCOMPARE(nip->text(), QString("1234"));
  QTest::keyClick(nip, Qt::Key_Backspace);
  QCOMPARE(nip->text(), QString("123"));
  // Inserted text holding any non-digit is refused whole, not filtered: "9x9" adds nothing, while
  // "99" below goes in.
  nip->insert("9x9");  // as pasted
  QCOMPARE(nip->text(), QString("123"));
  nip->insert("99");
  QCOMPARE(nip->text(), QString("12399"));
}

void TestIdentityForm::pastedControlCharactersAreRefused_data() {
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<bool>("taken");
  // Each row's text is pasted after the name, and `taken` says whether the whole text is accepted.
  // NUL, the other C0 controls, DEL, C1 controls and characters outside Windows-1252 are refused.
  QTest::newRow("NUL") << QString(" JR") + QChar(0) << false;
  QTest::newRow("start of heading") << QString(" \x01JR") << false;
  QTest::newRow("tab") << QString("\tJR") << false;
  QTest::newRow("line feed") << QString(" JR\n") << false;
  QTest::newRow("carriage return") << QString(" JR\r") << false;
  QTest::newRow("escape") << QString(" \x1b[31mJR") << false;
  QTest::newRow("delete") << QString(" JR\x7f") << false;
  QTest::newRow("C1 control") << QString(" JR") + QChar(0x9D) << false;
  QTest::newRow("outside Windows-1252") << QString::fromUtf8(" 日") << false;
  // ç, the curly quotes and the euro sign all exist in Windows-1252, so this paste is taken whole.
  QTest::newRow("Windows-1252 letters") << QString::fromUtf8(" Façade “€”") << true;
  QTest::newRow("plain text") << QString(" JR.") << true;
}

void TestIdentityForm::pastedControlCharactersAreRefused() {
  QFETCH(QString, pasted);
  QFETCH(bool, taken);
  IdentityRun run;
  run.openForm();
  QLineEdit* name = run.edit("Edit4");
  QGuiApplication::clipboard()->setText(pasted);
  // Confirms that the clipboard holds exactly this text, so any refusal comes from the name box.
  QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
  // Moves the cursor to the end without selecting, so the paste appends instead of replacing.
  name->end(false);
  name->paste();
  // A refused paste leaves "BUDI SANTOSO" as it was; no paste is taken in part.
  const QString expected = QString("BUDI SANTOSO") + (taken ? pasted : QString());
  QCOMPARE(name->text(), expected);
  run.control<QPushButton>("BitBtn4")->click();
  // The saved name in column d equals what the box shows.
  QCOMPARE(run.one("select d from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), expected);
}

void TestIdentityForm::datePicker() {
  IdentityRun run;
  run.openForm();
  auto* picker = run.control<QDateEdit>("DateTimePicker1");
  // Setting the date fills Edit12 as dd/MM/yyyy, so 9 March 1975 gives "09/03/1975".
  picker->setDate(QDate(1975, 3, 9));
  QCOMPARE(run.edit("Edit12")->text(), QString("09/03/1975"));
  // A click on the picker replaces Edit12 with today's date.
  run.form().DateTimePicker1Click();
  QCOMPARE(run.edit("Edit12")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
  run.control<QPushButton>("BitBtn4")->click();
  // Simpan stores Edit12's text in column j.
  QCOMPARE(run.one("select j from xy where a = 'IDENTITAS DOSEN' and id = '1001'"),
           QDate::currentDate().toString("dd/MM/yyyy"));
}

void TestIdentityForm::pickerFillsTheForm() {
  IdentityRun run(addAccountsOfBothLecturers);
  // Covers every assessor account except lecturer A's own pair.
  const QString otherAccounts = QStringLiteral("a in ('1', '2') and (id is null or id <> '1001')");
  const QStringList otherAccountsBefore = dumpRows(run.database(), otherAccounts);
  identity::writeAssessorDirectory(run.harness.workingFile("ses.ext1"));
  // The password the picker resets to is read from this key of kompilasi.ini in the program
  // folder.
  QSettings(run.harness.programFile("kompilasi.ini"), QSettings::IniFormat).setValue("asesor/password", "24680");
  run.openForm();
  // An unsaved edit shows whether choosing an assessor reloads the form.
  run.edit("Edit4")->setText("BELUM DISIMPAN");
  // Button2 opens the picker for assessor 2 as its own window over the still-visible form,
  // offering BitBtn3 but not BitBtn2.
  run.control<QPushButton>("Button2")->click();
  QVERIFY(run.picker().isVisible());
  QVERIFY(run.form().isVisible());
  QVERIFY(run.pickerControl<QPushButton>("BitBtn3")->isVisibleTo(&run.picker()));
  QVERIFY(!run.pickerControl<QPushButton>("BitBtn2")->isVisibleTo(&run.picker()));
  QCOMPARE(run.pickerControl<QLabel>("Label20")->text(), QString("IDENTITAS ASESOR 2"));

  // The keyword, quotes included, is matched as plain text and finds one row.
  run.pickerControl<QLineEdit>("Edit1")->setText("\"OB\"");
  run.pickerControl<QPushButton>("BitBtn1")->click();
  auto* grid = run.pickerControl<platform::DataGrid>("DBGridEh1");
  QCOMPARE(grid->rowCount(), 1);
  // The grid's first column is a running number starting at 1.
  QCOMPARE(grid->title(0), QString("No."));
  QCOMPARE(grid->cellText(0, 0), QString("1"));
  QCOMPARE(grid->cellText(0, 1), QString("DR. O'BRIEN \"OB\" HALIM"));
  QCOMPARE(grid->cellText(0, 2), QString("INSTITUT SAINS"));

  run.pickerControl<QLineEdit>("Edit1")->setText("sipil");
  run.pickerControl<QPushButton>("BitBtn1")->click();
  // "sipil" matches two rows, and the second is numbered 2.
  QCOMPARE(grid->rowCount(), 2);
  QCOMPARE(grid->cellText(1, 0), QString("2"));
  grid->selectRow(1);
  // Account 1's password before the choice, to show that the reset touches account 2 only.
  const QString account1 = run.one("select passdb from xy where a = '1' and id = '1001'");
  run.pickerControl<QPushButton>("BitBtn3")->click();
  QVERIFY(!run.picker().isVisible());
  QVERIFY(run.form().isVisible());
  QCOMPARE(run.edit("Edit15")->text(), QString("DR. RINA"));
  QCOMPARE(run.edit("Edit16")->text(), QString("A-003"));
  QCOMPARE(run.edit("Edit4")->text(), QString("BELUM DISIMPAN"));  // the form was not reloaded
  // The shown lecturer's second account only gets the reset password.
  QCOMPARE(run.one("select passdb from xy where a = '2' and id = '1001'"), QString("24680"));
  QCOMPARE(run.one("select passdb from xy where a = '1' and id = '1001'"), account1);
  QCOMPARE(dumpRows(run.database(), otherAccounts), otherAccountsBefore);
  // The choice fills the boxes only; the identity record's ab stays empty until Simpan.
  QCOMPARE(run.one("select ab from xy where a = 'IDENTITAS DOSEN' and id = '1001'"), QString());
  run.control<QPushButton>("BitBtn4")->click();
  // Simpan then stores the chosen name and code in ab and ac and renames account 2.
  QCOMPARE(run.one("select ab || '|' || ac from xy where a = 'IDENTITAS DOSEN' and id = '1001'"),
           QString("DR. RINA|A-003"));
  QCOMPARE(run.one("select user from xy where a = '2' and id = '1001'"), QString("DR. RINA"));
  QCOMPARE(dumpRows(run.database(), otherAccounts), otherAccountsBefore);
}

void TestIdentityForm::pickerWithoutRowOrDirectory() {
  IdentityRun run;
  run.openForm();
  // Button1 opens the picker with BitBtn2 shown.
  run.control<QPushButton>("Button1")->click();
  QVERIFY(run.pickerControl<QPushButton>("BitBtn2")->isVisibleTo(&run.picker()));
  // No directory: said so, and none is created.
  run.pickerControl<QPushButton>("BitBtn1")->click();
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.harness.dialogs.messages.back().title, QString("Kesalahan"));
  QVERIFY(!QFile::exists(run.harness.workingFile("ses.ext1")));
  // Nothing to choose: nothing happens.
  const QStringList before = dumpRows(run.database(), "1");
  // BitBtn2 with no row selected leaves the picker open, and leaves both the assessor 1 box and
  // the database as they were.
  run.pickerControl<QPushButton>("BitBtn2")->click();
  QVERIFY(run.picker().isVisible());
  QVERIFY(run.edit("Edit13")->text() == "ASESOR SATU");
  QCOMPARE(dumpRows(run.database(), "1"), before);
  // A file that is no assessor directory lists nothing, silently.
  fixtures::writeFile(run.harness.workingFile("ses.ext1"), QByteArray());
  run.pickerControl<QPushButton>("BitBtn1")->click();
  QCOMPARE(run.harness.dialogs.messages.size(), size_t(1));
  QCOMPARE(run.pickerControl<platform::DataGrid>("DBGridEh1")->rowCount(), 0);
  QFile::remove(run.harness.workingFile("ses.ext1"));
  // Closing goes back to the form without a choice; the next opening starts empty.
  identity::writeAssessorDirectory(run.harness.workingFile("ses.ext1"));
  run.pickerControl<QPushButton>("BitBtn1")->click();
  // The fixture directory holds four assessor rows, and the empty keyword lists all of them.
  QCOMPARE(run.pickerControl<platform::DataGrid>("DBGridEh1")->rowCount(), 4);
  // Closing the picker returns to the form without a choice.
  run.picker().close();
  QVERIFY(!run.picker().isVisible());
  QVERIFY(run.form().isVisible());
  run.control<QPushButton>("Button2")->click();
  // Reopening, here for assessor 2, empties the grid and the keyword and shows BitBtn3 in place of
  // BitBtn2.
  QCOMPARE(run.pickerControl<platform::DataGrid>("DBGridEh1")->rowCount(), 0);
  QVERIFY(run.pickerControl<QLineEdit>("Edit1")->text().isEmpty());
  QVERIFY(!run.pickerControl<QPushButton>("BitBtn2")->isVisibleTo(&run.picker()));
  QVERIFY(run.pickerControl<QPushButton>("BitBtn3")->isVisibleTo(&run.picker()));
  // Nothing in the whole picker session wrote to the database.
  QCOMPARE(dumpRows(run.database(), "1"), before);
}

QTEST_MAIN(TestIdentityForm)
#include "test_identity_form.moc"
