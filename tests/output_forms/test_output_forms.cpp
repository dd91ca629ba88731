// The professor output forms on an office database where two lecturers' records share their
// journal, ISSN and title: every change reaches the selected record only, review mode writes
// nothing, and evidence files round-trip byte-identical in every slot of every form.

#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <SQLiteCpp/Database.h>

#include "app/UTAMA2.h"
#include "editors/PATEN.h"
#include "editors/PROSIDING.h"
#include "editors/evidence_slot_row.h"
#include "editors/list.h"
#include "editors/publikasi2.h"
#include "editors/seni.h"
#include "platform/data_grid.h"
#include "reports/publikasi.h"
#include "store/output_records.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;

namespace {

using ShapeGetter = const store::OutputFormShape& (*)();

// The value a test writes into a column: recognisably its own, with a double quote.
QString sample(const QString& column, const QString& who) {
  // For example, sample("c", "111") gives c "111" nilai, so a stored value shows which column and
  // lecturer it was written for, and the double quote has to come through storage unchanged.
  return QStringLiteral("%1 \"%2\" %3").arg(column, who, QStringLiteral("nilai"));
}

// A record of `shape`'s type for lecturer `id` whose key columns share `shared` with the other
// lecturer's record.
fixtures::Fields record(const store::OutputFormShape& shape, const QString& id, const QString& shared) {
  // Column a holds the record type and id holds the lecturer; every query in these tests picks
  // records by these two columns.
  fixtures::Fields f{{"a", text(shape.recordType)}, {"id", text(id)}};
  for (const store::OutputField& field : shape.fields) {
    // Key columns are e and h on every form, plus b on the art-work type. They get shared +
    // column, so with shared "SAMA " both lecturers store "SAMA e" in e. All other columns get the
    // lecturer's own sample value, so the two records differ there.
    const bool key = field.column == QLatin1String("e") || field.column == QLatin1String("h") ||
                     (field.column == QLatin1String("b") && shape.recordType == QLatin1String("KARYA SENI MONOMENTAL"));
    f.push_back({field.column, text(key ? shared + field.column : sample(field.column, id))});
  }
  // Each evidence slot gets the name "<id>.pdf" and the blob "bytes of <id>", so a file written
  // into the wrong lecturer's record changes that record's dump.
  for (const store::OutputSlotShape& s : shape.evidenceSlots) {
    f.push_back({s.nameColumn, text(id + QStringLiteral(".pdf"))});
    f.push_back({s.bytesColumn, store::Value::blob(QByteArray("bytes of ") + id.toUtf8())});
  }
  return f;
}

// Every row of xy as text, in stored order: what "byte-identical" compares.
QByteArray dump(SQLite::Database& db, const QString& where = QStringLiteral("1")) {
  // Values are separated by the byte 0x1f and rows by a newline. Two dumps taken with the same
  // `where` are equal only if no matching row was changed, added, removed or moved.
  QByteArray all;
  // `where` is spliced into the SQL text; the default "1" matches every row. quote(a) and
  // quote(id) put each row's type and lecturer first, in SQL literal form.
  store::Query q(db, QStringLiteral("select quote(a), quote(id), * from xy where %1 order by rowid").arg(where));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  q.forEach([&](const store::Row& row) {
    for (const store::Value& v : row) {
      all += v.bytes();
      all += '\x1f';
    }
    all += '\n';
    return true;
  });
  return all;
}

// Builds a faculty-level program whose database holds an office identity and records of lecturers
// 111 and 222 for each of the four form types, with shared key columns. It starts the program,
// sets the login context to lecturer 111 and picks the form for `shape`. Each test makes its own
// Office, so no state carries over between data rows.
struct Office {
  explicit Office(ShapeGetter shape) : harness(store::LevelId::Faculty) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    db.addOfficeIdentity(QStringLiteral("IDENTITAS"), QStringLiteral("ADMIN"), QStringLiteral("RAHASIA"));
    // Records of all four types are seeded, not only the type of `shape`. A form that wrote to
    // another type's rows therefore changes the whole-table dump used by the review-mode and
    // unchanged-save tests.
    for (ShapeGetter getter : {&store::journalPublicationForm, &store::proceedingsForm, &store::patentForm,
                              &store::artWorkForm}) {
      db.add(record(getter(), QStringLiteral("111"), QStringLiteral("SAMA ")));
      db.add(record(getter(), QStringLiteral("222"), QStringLiteral("SAMA ")));
    }
    harness.placeWorkingFile(db);
    // A constructor cannot pass a failed check back to the test, so a failed start throws instead.
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    // The context is changed after the database is open and before the form is picked. Records
    // added through a form should then carry lecturer 111, which the add test checks.
    app::LoginContext context = harness.form1().loginContext();
    context.lecturerId = QStringLiteral("111");
    harness.form1().setLoginContext(context);
    // Yields nullptr when none of the four forms has this exact shape object.
    form = formOf(shape());
    // Later saw() and messages checks then see only dialogs raised by the test's own actions, not
    // those from the start.
    harness.dialogs.clear();
  }

  // Forms are matched by the address of their shape, so each getter has to return the same object
  // on every call; a copy would match no form.
  editors::OutputForm* formOf(const store::OutputFormShape& shape) {
    app::Application& a = harness.app();
    for (editors::OutputForm* f : std::initializer_list<editors::OutputForm*>{a.form8(), a.form4(), a.form6(), a.form7()})
      if (&f->shape() == &shape) return f;
    return nullptr;
  }

  SQLite::Database& db() { return harness.form1().ZConnection1.db(); }
  // Stores `value` in `column` of lecturer 111's record, behind the window's back.
  void storeInRecord(const QString& column, const QString& value) {
    store::Query(db(), QStringLiteral("update xy set %1 = :v where id = '111' and a = :a").arg(column))
        .bindText(QStringLiteral("v"), value)
        .bindText(QStringLiteral("a"), form->shape().recordType)
        .exec();
  }
  // Shows the window and opens lecturer 111's record for editing.
  void editFirstRecord() {
    // The window is shown first because select clicks inside the grid's viewport.
    form->show();
    // Row 0 is lecturer 111's record because the constructor adds 111 before 222 for each type.
    select(0);
    press("BitBtn2");  // "Edit"
  }
  // `column` is spliced unquoted, so callers also pass expressions such as count(*). The result is
  // the first value of the first row as text, e.g. "1" while 111 has one record of the type.
  QString field(const QString& column, const QString& id) {
    store::Query q(db(), QStringLiteral("select %1 from xy where a = :a and id = :id").arg(column));
    return q.bindText(QStringLiteral("a"), form->shape().recordType).bindText(QStringLiteral("id"), id).openFirst().first(0).toString();
  }
  // A where clause for dump: lecturer 222's record of this form's type, the record that no action
  // on 111's record may change.
  QString otherLecturer() { return QStringLiteral("a = '%1' and id = '222'").arg(form->shape().recordType); }
  template <class T>
  T* control(const QString& name) {
    // Searches the form's whole child tree by object name and yields nullptr when no widget of
    // type T has that name.
    return form->findChild<T*>(name);
  }
  platform::DataGrid* grid() { return control<platform::DataGrid>(QStringLiteral("DBGridEh1")); }
  void press(const char* name) { control<QPushButton>(QLatin1String(name))->click(); }
  // Selects the list row of lecturer `id`'s record (the list is in stored order).
  void select(int row) {
    // After selecting the row, the test sends a real left click on the centre of its column-1
    // cell, so the grid gets the click through its viewport as it would from a user.
    grid()->selectRow(row);
    const QRect cell = grid()->visualRect(grid()->model()->index(row, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // The line edit of a one-line box or of a choice box.
  QLineEdit* lineOf(const store::OutputField& f) {
    // Choice boxes are combo boxes; the text is edited in their line edit, as in a plain one-line
    // box.
    if (f.kind == store::FieldKind::Choice) return control<QComboBox>(f.control)->lineEdit();
    return control<QLineEdit>(f.control);
  }
  // Pastes `text` over the whole of a box, as the user would with Ctrl+V.
  void pasteOver(const store::OutputField& f, const QString& text) {
    // The text goes through the system clipboard, so each paste replaces whatever the clipboard
    // held before.
    QGuiApplication::clipboard()->setText(text);
    if (f.kind == store::FieldKind::Memo) {
      auto* memo = control<QPlainTextEdit>(f.control);
      // Selecting everything first makes the paste replace the box's whole text. The paste passes
      // through the widget, so any input filter on the box sees it as it would see a Ctrl+V.
      memo->selectAll();
      memo->paste();
      return;
    }
    lineOf(f)->selectAll();
    lineOf(f)->paste();
  }

  // The harness is declared first, so it is built before `form` is set from it. The form pointer
  // is not owned by Office.
  AppHarness harness;
  editors::OutputForm* form = nullptr;
};

// A text of `length` characters that names its column.
QString longValue(const QString& column, int length) {
  // For example, longValue("e", 30) is "e panjang " padded with x to 30 characters. leftJustified
  // does not cut a prefix that is already longer than `length`.
  return (column + QStringLiteral(" panjang ")).leftJustified(length, QLatin1Char('x'));
}

// Every box with a length limit, of every form.
void addLimitedBoxes() {
  // One data row per field with a positive maxLength, named "<form object name> <control>". Fields
  // whose maxLength is 0 have no limit and get no row.
  QTest::addColumn<ShapeGetter>("shape");
  QTest::addColumn<QString>("control");
  for (ShapeGetter getter : {&store::journalPublicationForm, &store::proceedingsForm, &store::patentForm,
                             &store::artWorkForm})
    for (const store::OutputField& f : getter().fields)
      if (f.maxLength > 0)
        QTest::addRow("%s %s", qPrintable(getter().objectName), qPrintable(f.control)) << getter << f.control;
}

void addForms() {
  // Each row carries the getter rather than the shape, so QFETCH yields a function pointer and
  // every test calls shape() itself.
  QTest::addColumn<ShapeGetter>("shape");
  QTest::newRow("journal publications") << &store::journalPublicationForm;
  QTest::newRow("proceedings") << &store::proceedingsForm;
  QTest::newRow("patents") << &store::patentForm;
  QTest::newRow("works of art") << &store::artWorkForm;
}

}  // namespace

// Registering the function-pointer type lets QTest columns and QFETCH carry ShapeGetter values.
Q_DECLARE_METATYPE(ShapeGetter)

class TestOutputForms : public QObject {
  Q_OBJECT

 private slots:
  void editChangesTheSelectedRecordOnlyAndKeepsItsLecturer_data() { addForms(); }
  void editChangesTheSelectedRecordOnlyAndKeepsItsLecturer();
  void deleteRemovesTheSelectedRecordOnly_data() { addForms(); }
  void deleteRemovesTheSelectedRecordOnly();
  void addStoresEveryBoxWithTheLoginLecturer_data() { addForms(); }
  void addStoresEveryBoxWithTheLoginLecturer();
  void addRefusesEmptyRequiredBoxes_data() { addForms(); }
  void addRefusesEmptyRequiredBoxes();
  void filesRoundTripInEverySlot_data() { addForms(); }
  void filesRoundTripInEverySlot();
  void reviewModeWritesNothingWhateverIsClicked_data() { addForms(); }
  void reviewModeWritesNothingWhateverIsClicked();
  void checkListOpensEachFormInReviewModeAndClosesToTheMainWindow();
  void choiceBoxesFallBackToTheirDefault();
  void descriptionsAreCutInTheListAndLoadedWhole();
  void unchangedSaveKeepsStoredMemoLineBreaks_data();
  void unchangedSaveKeepsStoredMemoLineBreaks();
  void unchangedSaveKeepsALoadedValueLongerThanTheLimit_data() { addLimitedBoxes(); }
  void unchangedSaveKeepsALoadedValueLongerThanTheLimit();
  void typingAndPastingStopAtTheLimit_data() { addLimitedBoxes(); }
  void typingAndPastingStopAtTheLimit();
  void memoTakesLineBreaksAndTabsButNoOtherControlCharacter_data();
  void memoTakesLineBreaksAndTabsButNoOtherControlCharacter();
  void artWorkFormShowsItsPeerReviewersUnderOneHeading();
};

void TestOutputForms::editChangesTheSelectedRecordOnlyAndKeepsItsLecturer() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  // The snapshot of lecturer 222's record is taken before the window is touched, so the later
  // comparison covers everything the edit did.
  const QByteArray other = dump(office.db(), office.otherLecturer());
  office.form->show();
  office.select(0);
  office.press("BitBtn2");  // "Edit"
  const store::OutputField& first = shape().fields.front();
  // The new value contains double quotes, so the save has to store quote characters exactly as
  // typed.
  office.form->setBoxText(first.control, QStringLiteral("DIUBAH \"kutip\""));
  office.press("BitBtn1");  // "Simpan"
  QVERIFY(office.harness.dialogs.saw(QStringLiteral("Data telah disimpan")));
  QCOMPARE(office.field(first.column, QStringLiteral("111")), QStringLiteral("DIUBAH \"kutip\""));
  QCOMPARE(dump(office.db(), office.otherLecturer()), other);
  // count(*) is passed as the column. A result of "1" shows that the save updated 111's record,
  // rather than adding a second one or moving it to another lecturer.
  QCOMPARE(office.field(QStringLiteral("count(*)"), QStringLiteral("111")), QStringLiteral("1"));
}

void TestOutputForms::deleteRemovesTheSelectedRecordOnly() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  const QByteArray other = dump(office.db(), office.otherLecturer());
  office.form->show();
  office.select(0);
  // Delete has to be enabled once a row is selected; pressing a disabled button would do nothing,
  // and the count check below would fail.
  QVERIFY(office.control<QPushButton>(QStringLiteral("BitBtn3"))->isEnabled());
  office.press("BitBtn3");  // "Hapus"
  QCOMPARE(office.field(QStringLiteral("count(*)"), QStringLiteral("111")), QStringLiteral("0"));
  QCOMPARE(dump(office.db(), office.otherLecturer()), other);
  // The single row left in the list is lecturer 222's record of this type.
  QCOMPARE(office.grid()->rowCount(), 1);
}

void TestOutputForms::addStoresEveryBoxWithTheLoginLecturer() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  office.form->show();
  office.press("BitBtn4");  // "Tambah"
  // Boxes are filled by pasting, so length limits apply as they do for a user. A box with a limit
  // keeps only its first maxLength characters.
  for (const store::OutputField& f : shape().fields) office.pasteOver(f, sample(f.column, "baru"));
  office.press("BitBtn5");
  QVERIFY(office.harness.dialogs.saw(QStringLiteral("Data telah disimpan")));
  // Two seeded records plus the new one. The list shows every lecturer's record of this type, not
  // only the logged-in lecturer's.
  QCOMPARE(office.grid()->rowCount(), 3);
  // The record with the highest rowid is the one just added.
  store::Query q(office.db(), QStringLiteral("select * from xy where a = :a order by rowid desc limit 1"));
  q.bindText(QStringLiteral("a"), shape().recordType).openFirst();
  QCOMPARE(q.first(QStringLiteral("id")).toString(), QStringLiteral("111"));
  // A box keeps at most its maximum length of what was pasted.
  for (const store::OutputField& f : shape().fields)
    QCOMPARE(q.first(f.column).toString(), sample(f.column, "baru").left(f.maxLength > 0 ? f.maxLength : -1));
  // The records of the other lecturer and the one edited stay three.
  QCOMPARE(office.field(QStringLiteral("count(*)"), QStringLiteral("222")), QStringLiteral("1"));
}

void TestOutputForms::addRefusesEmptyRequiredBoxes() {
  QFETCH(ShapeGetter, shape);
  // Each required field gets a fresh Office. That box alone is left empty and every other box
  // holds "isi", so each refusal is traced to one box.
  for (const store::OutputField& required : shape().fields) {
    if (!required.required) continue;
    Office office(shape);
    office.form->show();
    office.press("BitBtn4");
    for (const store::OutputField& f : shape().fields)
      office.form->setBoxText(f.control, f.control == required.control ? QString() : QStringLiteral("isi"));
    office.press("BitBtn5");
    QVERIFY(office.harness.dialogs.saw(QStringLiteral("Silahkan lengkapi data")));
    // The row count stays at the two seeded records: the refused add stored nothing.
    QCOMPARE(office.grid()->rowCount(), 2);
  }
}

void TestOutputForms::filesRoundTripInEverySlot() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  const QByteArray other = dump(office.db(), office.otherLecturer());
  office.form->show();
  office.select(0);
  office.press("BitBtn2");
  QTemporaryDir files;
  for (size_t i = 0; i < shape().evidenceSlots.size(); ++i) {
    const store::OutputSlotShape& s = shape().evidenceSlots[i];
    // Size and the second argument vary with i, so each slot gets different content, and a file
    // landing in the wrong slot would not match its bytes.
    const QByteArray bytes = fixtures::randomBytes(70000 + qint64(i), quint32(i + 3));
    const QString picked = files.filePath(QStringLiteral("bukti %1.pdf").arg(i));
    fixtures::writeFile(picked, bytes);
    // File answers are used in queue order: this one answers the upload's open dialog, and the
    // next one answers the download's save dialog.
    office.harness.dialogs.fileAnswers.push_back(picked);
    office.control<QPushButton>(s.uploadIcon)->click();
    QVERIFY(office.harness.dialogs.saw(QStringLiteral("Upload berhasil")));
    // The name box shows only the file name, without the folder.
    QCOMPARE(office.control<QLineEdit>(s.nameBox)->text(), QStringLiteral("bukti %1.pdf").arg(i));

    QDir(files.path()).mkpath(QStringLiteral("out"));
    // The answer names out/lain.doc, but the file is expected as out/bukti i.pdf: the download
    // keeps the chosen folder and uses the stored file name.
    office.harness.dialogs.fileAnswers.push_back(files.filePath(QStringLiteral("out/lain.doc")));
    office.control<QPushButton>(s.downloadIcon)->click();
    QVERIFY(office.harness.dialogs.saw(QStringLiteral("Download file berhasil")));
    QCOMPARE(fixtures::readFile(files.filePath(QStringLiteral("out/bukti %1.pdf").arg(i))), bytes);
  }
  // After every slot has been uploaded and downloaded, lecturer 222's record is still unchanged.
  QCOMPARE(dump(office.db(), office.otherLecturer()), other);
}

void TestOutputForms::reviewModeWritesNothingWhateverIsClicked() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  QTemporaryDir files;
  const QString picked = files.filePath(QStringLiteral("x.pdf"));
  fixtures::writeFile(picked, "isi");
  // The whole table is dumped, so a write to any record of any type shows up.
  const QByteArray before = dump(office.db());
  office.harness.app().form12()->show();
  const char* buttons[] = {"Button2", "Button3", "Button4", "Button5"};
  // Maps the form to its button on the check list: Form8 to Button2, Form4 to Button3, Form6 to
  // Button4 and any other form to Button5.
  const int which = shape().objectName == QLatin1String("Form8")   ? 0
                    : shape().objectName == QLatin1String("Form4") ? 1
                    : shape().objectName == QLatin1String("Form6") ? 2
                                                                  : 3;
  office.harness.app().form12()->findChild<QPushButton*>(QLatin1String(buttons[which]))->click();
  QVERIFY(office.form->inReviewMode());
  // Two rounds, each of which selects row 0, presses Review and then clicks every push button on
  // the form.
  for (int round = 0; round < 2; ++round) {
    office.select(0);
    office.press("BitBtn7");  // "Review"
    for (QPushButton* b : office.form->findChildren<QPushButton*>()) {
      // Before each click, two file answers and a confirming yes are queued. Any dialog a button
      // opens is therefore answered in a way that lets a write go ahead, and the dump has to stay
      // the same anyway.
      for (int i = 0; i < 2; ++i) office.harness.dialogs.fileAnswers.push_back(picked);
      office.harness.dialogs.confirmAnswers.push_back(true);
      b->click();
    }
  }
  QCOMPARE(dump(office.db()), before);
}

void TestOutputForms::checkListOpensEachFormInReviewModeAndClosesToTheMainWindow() {
  Office office(&store::patentForm);
  TForm12* list = office.harness.app().form12();
  office.harness.mainWindow()->hide();
  list->show();
  // Button4 opens the patents form, form6, as in the mapping of the review-mode test.
  list->findChild<QPushButton*>(QStringLiteral("Button4"))->click();
  auto* patents = office.harness.app().form6();
  QVERIFY(patents->isVisible());
  QVERIFY(!list->isVisible());
  // In review mode the edit, delete and add buttons and the entry panel GroupBox2 are hidden,
  // while both patent records stay in the list.
  for (const char* hidden : {"BitBtn2", "BitBtn3", "BitBtn4"})
    QVERIFY(!patents->findChild<QPushButton*>(QLatin1String(hidden))->isVisible());
  QVERIFY(!patents->findChild<QWidget*>(QStringLiteral("GroupBox2"))->isVisible());
  QCOMPARE(office.grid()->rowCount(), 2);

  list->show();
  // Button1 brings up form3 and hides the patents form.
  list->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  QVERIFY(office.harness.app().form3()->isVisible());
  QVERIFY(!patents->isVisible());

  list->show();
  // The main window was hidden at the start; closing the list brings it back and leaves all five
  // forms hidden.
  list->close();
  QVERIFY(office.harness.mainWindow()->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{office.harness.app().form3(), office.harness.app().form4(),
                                                    patents, office.harness.app().form7(), office.harness.app().form8()})
    QVERIFY(!w->isVisible());
}

void TestOutputForms::choiceBoxesFallBackToTheirDefault() {
  Office office(&store::journalPublicationForm);
  office.form->show();
  office.press("BitBtn4");
  auto* years = office.control<QComboBox>(QStringLiteral("ComboBox1"));
  auto* indexer = office.control<QComboBox>(QStringLiteral("ComboBox6"));
  auto* other = office.control<QLineEdit>(QStringLiteral("Edit8"));
  // A year that is not among the choices is replaced when the box is left. Here "2014" becomes
  // "2015"; a free text in the indexer box becomes "Lainnya".
  years->setEditText(QStringLiteral("2014"));
  office.form->ChoiceExit(years);
  QCOMPARE(years->currentText(), QStringLiteral("2015"));
  // The visibility of Edit8 is recorded first, so the test can show that the fallback to "Lainnya"
  // alone does not toggle it. Only OtherChoiceSelect shows or hides it: the "Lainnya" index shows
  // it and index 0 hides it.
  const bool otherShown = other->isVisible();
  indexer->setEditText(QStringLiteral("bebas"));
  office.form->ChoiceExit(indexer);
  QCOMPARE(indexer->currentText(), QStringLiteral("Lainnya"));
  QCOMPARE(other->isVisible(), otherShown);
  office.form->OtherChoiceSelect(indexer->findText(QStringLiteral("Lainnya")));
  QVERIFY(other->isVisible());
  office.form->OtherChoiceSelect(0);
  QVERIFY(!other->isVisible());
  auto* empty = office.control<QComboBox>(QStringLiteral("ComboBox2"));
  // An empty entry has no fallback and stays empty.
  empty->setEditText(QString());
  office.form->ChoiceExit(empty);
  QCOMPARE(empty->currentText(), QString());
}

void TestOutputForms::descriptionsAreCutInTheListAndLoadedWhole() {
  Office office(&store::patentForm);
  // Text of 260 characters: the list cell in column 4 shows only its first 200, and the edit memo
  // loads all 260.
  const QString longText = QString(260, QLatin1Char('x'));
  store::Query(office.db(), QStringLiteral("update xy set v = :v where id = '111' and a = 'KARYA TEKNOLOGI (PATEN)'"))
      .bindText(QStringLiteral("v"), longText)
      .exec();
  office.form->show();
  QCOMPARE(office.grid()->cellText(0, 4), longText.left(200));
  office.select(0);
  office.press("BitBtn2");
  QCOMPARE(office.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText(), longText);
}

void TestOutputForms::unchangedSaveKeepsStoredMemoLineBreaks_data() {
  // Only these two forms get a row, and the test fails if a form has no memo field.
  QTest::addColumn<ShapeGetter>("shape");
  QTest::newRow("patents") << &store::patentForm;
  QTest::newRow("works of art") << &store::artWorkForm;
}

void TestOutputForms::unchangedSaveKeepsStoredMemoLineBreaks() {
  QFETCH(ShapeGetter, shape);
  Office office(shape);
  const auto memo = std::find_if(shape().fields.begin(), shape().fields.end(),
                                 [](const store::OutputField& f) { return f.kind == store::FieldKind::Memo; });
  QVERIFY(memo != shape().fields.end());
  // Stored with CR LF line breaks. Saving without changes has to write them back exactly and leave
  // the whole table byte-identical.
  office.storeInRecord(memo->column, QStringLiteral("baris satu\r\nbaris dua\r\n"));
  const QByteArray before = dump(office.db());
  office.editFirstRecord();
  office.press("BitBtn1");  // "Simpan"
  QVERIFY(office.harness.dialogs.saw(QStringLiteral("Data telah disimpan")));
  QCOMPARE(office.field(memo->column, QStringLiteral("111")), QStringLiteral("baris satu\r\nbaris dua\r\n"));
  QCOMPARE(dump(office.db()), before);
}

void TestOutputForms::unchangedSaveKeepsALoadedValueLongerThanTheLimit() {
  QFETCH(ShapeGetter, shape);
  QFETCH(QString, control);
  const store::OutputField& f = *shape().field(control);
  Office office(shape);
  // The stored value is 20 characters over the limit. The box shows it whole, and saving it
  // unchanged must not shorten it.
  const QString stored = longValue(f.column, f.maxLength + 20);
  office.storeInRecord(f.column, stored);
  const QByteArray before = dump(office.db());
  office.editFirstRecord();
  QCOMPARE(office.form->boxText(f.control), stored);
  office.press("BitBtn1");  // "Simpan"
  QVERIFY(office.harness.dialogs.saw(QStringLiteral("Data telah disimpan")));
  QCOMPARE(office.field(f.column, QStringLiteral("111")), stored);
  QCOMPARE(dump(office.db()), before);
}

void TestOutputForms::typingAndPastingStopAtTheLimit() {
  QFETCH(ShapeGetter, shape);
  QFETCH(QString, control);
  const store::OutputField& f = *shape().field(control);
  Office office(shape);
  office.form->show();
  office.press("BitBtn4");  // "Tambah"
  QLineEdit* box = office.lineOf(f);
  // A paste is cut to the room left; typing at the limit adds nothing.
  office.pasteOver(f, QString(f.maxLength + 10, QLatin1Char('y')));
  QCOMPARE(box->text(), QString(f.maxLength, QLatin1Char('y')));
  // Moves the cursor to the end without selecting, so a key press adds text rather than replacing
  // a selection.
  box->end(false);
  QTest::keyClick(box, Qt::Key_Z);
  QCOMPARE(box->text(), QString(f.maxLength, QLatin1Char('y')));
  // Backspace frees one place, and of "zz" only the first z fits: with a limit of 10 the box holds
  // nine y's and a z.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "zz");
  QCOMPARE(box->text(), QString(f.maxLength - 1, QLatin1Char('y')) + QLatin1Char('z'));

  // A loaded value beyond the limit may be shortened, never lengthened.
  const QString stored = longValue(f.column, f.maxLength + 5);
  // setBoxText loads a value maxLength + 5 long past the limit, as a value loaded from the
  // database would come.
  office.form->setBoxText(f.control, stored);
  QCOMPARE(box->text(), stored);
  box->end(false);
  QTest::keyClick(box, Qt::Key_Z);
  QCOMPARE(box->text(), stored);
  // With a limit of 10, the loaded value has 15 characters. Backspace makes it 14, and the next Z
  // is refused because 14 is still over the limit, which leaves stored.chopped(1).
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Z);
  QCOMPARE(box->text(), stored.chopped(1));
}

void TestOutputForms::memoTakesLineBreaksAndTabsButNoOtherControlCharacter_data() {
  // Rows marked taken expect the whole paste in the memo; the others expect the whole paste
  // refused.
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<bool>("taken");
  QTest::newRow("line breaks and a tab") << QString("satu\ndua\tkolom\n") << true;
  QTest::newRow("Windows line breaks") << QString("satu\r\ndua") << true;
  QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Café “€”") << true;
  QTest::newRow("NUL") << QString("satu") + QChar(0) + "dua" << false;
  QTest::newRow("escape") << QString("satu\x1b[0m") << false;
  QTest::newRow("form feed") << QString("satu\fdua") << false;
  QTest::newRow("delete") << QString("satu\x7f") << false;
  QTest::newRow("C1 control") << QString("satu") + QChar(0x81) << false;
  QTest::newRow("outside Windows-1252") << QString::fromUtf8("日本") << false;
}

void TestOutputForms::memoTakesLineBreaksAndTabsButNoOtherControlCharacter() {
  QFETCH(QString, pasted);
  QFETCH(bool, taken);
  Office office(&store::patentForm);
  office.form->show();
  office.press("BitBtn4");  // "Tambah"
  const store::OutputField& memo = *store::patentForm().field(QStringLiteral("Memo1"));
  office.form->setBoxText(memo.control, QStringLiteral("awal"));
  office.pasteOver(memo, pasted);
  // The memo shows CR LF as a single line break, so the expected text is written with LF only.
  QString shown = pasted;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // A refused paste leaves "awal" as it was, rather than a filtered part of the pasted text.
  QCOMPARE(office.control<QPlainTextEdit>(memo.control)->toPlainText(), taken ? shown : QStringLiteral("awal"));
}

void TestOutputForms::artWorkFormShowsItsPeerReviewersUnderOneHeading() {
  Office office(&store::artWorkForm);
  office.form->show();
  office.press("BitBtn4");  // "Tambah": the entry panel
  QWidget* panel = office.control<QWidget>(QStringLiteral("GroupBox2"));
  // Positions are taken relative to the panel so that widgets in different nested containers can
  // be compared; middle is a widget's vertical centre.
  auto top = [panel](QWidget* w) { return w->mapTo(panel, QPoint(0, 0)).y(); };
  auto middle = [&](QWidget* w) { return top(w) + w->height() / 2; };
  QList<QLabel*> headings, names, scores;
  for (QLabel* label : panel->findChildren<QLabel*>()) {
    // Hidden labels are skipped: only what the user sees counts. No visible label may carry a
    // numbered heading such as "Peer Reviewer 1".
    if (!label->isVisible()) continue;
    if (label->text() == QLatin1String("Penilaian Peer Reviewer")) headings << label;
    if (label->text() == QLatin1String("Nama")) names << label;
    if (label->text() == QLatin1String("Nilai")) scores << label;
    QVERIFY2(!label->text().contains(QLatin1String("Peer Reviewer 1")), qPrintable(label->text()));
  }
  QCOMPARE(headings.size(), 1);
  QCOMPARE(names.size(), 4);
  QCOMPARE(scores.size(), 4);
  auto byTop = [&](QLabel* a, QLabel* b) { return top(a) < top(b); };
  std::sort(names.begin(), names.end(), byTop);
  std::sort(scores.begin(), scores.end(), byTop);
  // The single heading has to end above the first reviewer's name box, Edit4.
  QVERIFY(top(headings[0]) + headings[0]->height() <= top(office.control<QLineEdit>(QStringLiteral("Edit4"))));
  // Row i: "Nama", the reviewer's name box, "Nilai", the score box, left to right.
  for (int i = 0; i < 4; ++i) {
    // Row i uses Edit(4 + 2i) for the name and Edit(5 + 2i) for the score: i = 0 gives Edit4 and
    // Edit5, i = 3 gives Edit10 and Edit11.
    auto* name = office.control<QLineEdit>(QStringLiteral("Edit%1").arg(4 + 2 * i));
    auto* score = office.control<QLineEdit>(QStringLiteral("Edit%1").arg(5 + 2 * i));
    // A label counts as being on its box's row when their vertical centres are less than half the
    // box height apart.
    QVERIFY(qAbs(middle(names[i]) - middle(name)) < name->height() / 2);
    QVERIFY(qAbs(middle(scores[i]) - middle(score)) < score->height() / 2);
    QVERIFY(names[i]->mapTo(panel, QPoint()).x() < name->mapTo(panel, QPoint()).x());
    QVERIFY(name->mapTo(panel, QPoint()).x() < scores[i]->mapTo(panel, QPoint()).x());
    QVERIFY(scores[i]->mapTo(panel, QPoint()).x() < score->mapTo(panel, QPoint()).x());
  }
}

// The test class is declared in this .cpp file, so the moc output for it is included here.
QTEST_MAIN(TestOutputForms)
#include "test_output_forms.moc"
