// The conclusion menu on an office database where two lecturers hold conclusions of the same
// academic year and semester: it shows the login lecturer's own, adds an empty one only for a
// lecturer, and its way back deletes the photo beside the program and nothing else.

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/UTAMA2.h"
#include "editors/Unilaikelompok.h"
#include "editors/bidang_pengabdian.h"
#include "editors/evidence_slot_row.h"
#include "editors/profesor.h"
#include "reports/KESIMPULAN.h"
#include "reports/cetak.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;

namespace {

// Builds a faculty office holding two lecturers, "111" and "222". Each gets an identity record, an
// optional conclusion for 2016/2017 Ganjil, and one education performance record with a 1000-byte
// evidence blob. The office then starts the program, opens the database and sets the login context
// directly instead of logging in.
struct Office {
  // Passing conclusions as false leaves the database with no conclusion record, for the tests that
  // check whether the menu adds one.
  explicit Office(const QString& lecturerId, bool conclusions = true) : harness(store::LevelId::Faculty) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    db.addOfficeIdentity(QStringLiteral("IDENTITAS"), QStringLiteral("ADMIN"), QStringLiteral("RAHASIA"));
    for (const char* id : {"111", "222"}) {
      db.add({{"a", text("IDENTITAS DOSEN")}, {"id", text(id)}, {"aj", text(QStringLiteral("DOSEN %1").arg(id))},
              {"jpt", text(QStringLiteral("dosen%1").arg(id))}});
      if (conclusions)
        db.add({{"a", text("kesimpulan")}, {"id", text(id)}, {"tahun", text("2016/2017")}, {"semester", text("Ganjil")},
                {"ae", text(QStringLiteral("lembar %1.pdf").arg(id))}});
      db.add({{"a", text("KINERJA BIDANG PENDIDIKAN")}, {"id", text(id)}, {"tahun", text("2016/2017")},
              {"semester", text("Ganjil")}, {"b", text(QStringLiteral("mengajar %1").arg(id))},
              {"n", store::Value::blob(fixtures::randomBytes(1000))}});
    }
    harness.placeWorkingFile(db);
    // A failed start ends the constructor with an exception, so no test runs against an office
    // that is only half built.
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    // The context is read, changed and written back whole. thresholds[0] must be non-empty for
    // BitBtn9 to accept the identity.
    app::LoginContext context = harness.form1().loginContext();
    context.lecturerId = lecturerId;
    context.year = QStringLiteral("2016/2017");
    context.semester = QStringLiteral("Ganjil");
    context.position = QStringLiteral("Lektor Kepala");
    context.thresholds[0] = QStringLiteral("3");
    harness.form1().setLoginContext(context);
    // Dialogs recorded during setup are dropped, so each test sees only the messages its own steps
    // cause.
    harness.dialogs.clear();
  }

  TForm18& menu() { return *harness.app().form18(); }
  int conclusions(const QString& id) {
    store::Query q(harness.form1().ZConnection1.db(),
                   QStringLiteral("select count(*) from xy where a = 'kesimpulan' and tahun = '2016/2017' and "
                                  "semester = 'Ganjil' and id is :id"));
    // SQL "is" treats two nulls as equal, so a null id is bound as a null Value and counts the
    // conclusions that have no id, while any other id matches only its own rows.
    return q.bind(QStringLiteral("id"), id.isNull() ? store::Value() : store::Value::text(id)).openFirst().first(0).toString().toInt();
  }
  int allConclusions() {
    store::Query q(harness.form1().ZConnection1.db(), QStringLiteral("select count(*) from xy where a = 'kesimpulan'"));
    return q.openFirst().first(0).toString().toInt();
  }

  AppHarness harness;
};

}  // namespace

class TestConclusionMenu : public QObject {
  Q_OBJECT

 private slots:
  void showsTheLoginLecturersConclusion();
  void addsOneEmptyConclusionForTheLecturerOnly();
  void addsNothingAtAnOfficeWithoutLecturerId();
  void kindBoxSwitchesTheTwoPrintButtons();
  void specialObligationsOpenTheEditorInChecklistMode();
  void backDeletesThePhotoBesideTheProgramOnly();
  void button9RefusesAnIncompleteIdentity();
  void button9PreparesTheMenu();
  void button8PreparesTheReportHostAndPrintsNothing();
};

// A fresh office is built for each lecturer. The view must open on that lecturer's own conclusion
// and sheet, and the total staying at 2 shows that opening the view adds nothing when a conclusion
// already exists.
void TestConclusionMenu::showsTheLoginLecturersConclusion() {
  for (const QString& id : {QStringLiteral("111"), QStringLiteral("222")}) {
    Office office(id);
    office.menu().show();
    office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    TForm9& view = *office.harness.app().form9();
    QVERIFY(view.isVisible());
    QVERIFY(!office.menu().isVisible());
    QCOMPARE(view.detail().key.id, id);
    QCOMPARE(view.detail().sheetName, QStringLiteral("lembar %1.pdf").arg(id));
    QCOMPARE(office.allConclusions(), 2);
  }
}

// The first click adds a conclusion for 111. The second click finds it and adds none, and a total
// of 1 shows that lecturer 222 received none.
void TestConclusionMenu::addsOneEmptyConclusionForTheLecturerOnly() {
  Office office(QStringLiteral("111"), false);
  auto* print = office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn3"));
  office.menu().show();
  print->click();
  QVERIFY(office.harness.app().form9()->isVisible());
  QCOMPARE(office.conclusions(QStringLiteral("111")), 1);
  office.menu().show();
  print->click();
  QCOMPARE(office.conclusions(QStringLiteral("111")), 1);
  QCOMPARE(office.allConclusions(), 1);
}

// With no lecturer id in the login context, opening the conclusion view adds no conclusion at all.
void TestConclusionMenu::addsNothingAtAnOfficeWithoutLecturerId() {
  Office office(QString(), false);
  office.menu().show();
  office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
  QCOMPARE(office.allConclusions(), 0);
}

// Index 1, and also an edited text "lain", both show the obligations button; only index 0 brings
// back the conclusion button.
void TestConclusionMenu::kindBoxSwitchesTheTwoPrintButtons() {
  Office office(QStringLiteral("111"));
  office.menu().show();
  auto* box = office.menu().findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  auto* conclusion = office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn3"));
  auto* obligations = office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  box->setCurrentIndex(1);
  office.menu().ComboBox1Select();
  QVERIFY(obligations->isVisible() && !conclusion->isVisible());
  box->setEditText(QStringLiteral("lain"));
  office.menu().ComboBox1Select();
  QVERIFY(obligations->isVisible() && !conclusion->isVisible());
  box->setCurrentIndex(0);
  office.menu().ComboBox1Select();
  QVERIFY(conclusion->isVisible() && !obligations->isVisible());
}

// Opening the editor for the special obligations sets the record type to the title built from the
// login position. In each of the first four evidence slots, upload and clear are off (or clear is
// absent) and only download is enabled.
void TestConclusionMenu::specialObligationsOpenTheEditorInChecklistMode() {
  Office office(QStringLiteral("111"));
  office.menu().show();
  office.menu().findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  TForm16& editor = *office.harness.app().form16();
  QVERIFY(editor.isVisible());
  QVERIFY(!office.menu().isVisible());
  QCOMPARE(editor.windowTitle(), QStringLiteral("KEWAJIBAN KHUSUS LEKTOR KEPALA"));
  QCOMPARE(office.harness.form1().currentRecordType(), QStringLiteral("KEWAJIBAN KHUSUS LEKTOR KEPALA"));
  for (int i = 0; i < 4; ++i) {
    editors::EvidenceSlotRow& slot = editor.slotRow(i);
    QVERIFY(!slot.uploadButton()->isEnabled());
    QVERIFY(!slot.clearButton() || !slot.clearButton()->isEnabled());
    QVERIFY(slot.downloadButton()->isEnabled());
  }
}

// Three files are set up: the photo beside the program, the logo beside the program, and a file
// with the photo's name in another folder. Only the first may be deleted.
void TestConclusionMenu::backDeletesThePhotoBesideTheProgramOnly() {
  Office office(QStringLiteral("111"));
  const QString photo = office.harness.programFile(QStringLiteral("ft.jpg"));
  const QString logo = office.harness.programFile(QStringLiteral("pt.jpg"));
  QTemporaryDir elsewhere;
  const QString other = elsewhere.filePath(QStringLiteral("ft.jpg"));
  for (const QString& f : {photo, logo, other}) fixtures::writeFile(f, "jpeg");

  // Before a photo path was written, "Kembali" deletes nothing.
  office.menu().show();
  office.menu().BitBtn2Click();
  QVERIFY(QFile::exists(photo));
  // A path that is not the program's own photo is never deleted.
  office.menu().findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(other);
  office.menu().BitBtn2Click();
  QVERIFY(QFile::exists(other));

  // setPhotoFile writes the program's own photo path, which is the one path that "Kembali"
  // deletes; it then returns to the main window.
  office.menu().setPhotoFile();
  office.menu().show();
  office.menu().BitBtn2Click();
  QVERIFY(!QFile::exists(photo));
  QVERIFY(QFile::exists(logo));
  QVERIFY(QFile::exists(other));
  QVERIFY(office.harness.mainWindow()->isVisible());
  QVERIFY(!office.menu().isVisible());
}

// Clearing thresholds[0] makes the identity incomplete. The menu then stays hidden, and an
// "Information" message asks for the identity to be completed.
void TestConclusionMenu::button9RefusesAnIncompleteIdentity() {
  Office office(QStringLiteral("111"));
  app::LoginContext context = office.harness.form1().loginContext();
  context.thresholds[0].clear();
  office.harness.form1().setLoginContext(context);
  office.harness.form1().BitBtn9Click();
  QVERIFY(office.harness.dialogs.saw(QStringLiteral("Silahkan lengkapi data identitas")));
  QCOMPARE(office.harness.dialogs.messages.back().title, QStringLiteral("Information"));
  QVERIFY(!office.menu().isVisible());
}

// With a complete identity, BitBtn9 hides the main window, shows the menu with photoFile pointing
// at ft.jpg beside the program, leaves pt.jpg present there, and raises no message.
void TestConclusionMenu::button9PreparesTheMenu() {
  Office office(QStringLiteral("111"));
  office.harness.form1().BitBtn9Click();
  QVERIFY(office.menu().isVisible());
  QVERIFY(!office.harness.mainWindow()->isVisible());
  QCOMPARE(office.menu().photoFile(), office.harness.programFile(QStringLiteral("ft.jpg")));
  QVERIFY(QFile::exists(office.harness.programFile(QStringLiteral("pt.jpg"))));
  QVERIFY(office.harness.dialogs.messages.empty());
}

// The report host opens in place of the main window. The first performance band holds 2 rows,
// matching the two education records of the fixture, and column n is not among its fields. No
// preview or message appears.
void TestConclusionMenu::button8PreparesTheReportHostAndPrintsNothing() {
  Office office(QStringLiteral("111"));
  office.harness.form1().BitBtn8Click();
  QVERIFY(office.harness.app().form17()->isVisible());
  QVERIFY(!office.harness.mainWindow()->isVisible());
  const TRnilaikelompok& report = *office.harness.app().rnilaikelompok();
  QCOMPARE(report.titleBandHeight(), 1550);
  QCOMPARE(report.performanceRows[0].rowCount(), 2);
  QCOMPARE(report.performanceRows[0].fieldIndex(QStringLiteral("n")), -1);  // no evidence file is read
  QVERIFY(office.harness.dialogs.previews.empty());
  QVERIFY(office.harness.dialogs.messages.empty());
}

QTEST_MAIN(TestConclusionMenu)
#include "test_conclusion_menu.moc"
