// The Indonesian texts of the standard dialogs, as the real Qt dialogs show them.

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeView>
#include <QTimer>
#include <QtTest>
#include <array>
#include <memory>

#include "app/failure_text.h"
#include "app/uMessageDlgIndonesia.h"
#include "platform/pictures.h"
#include "platform/qt_dialogs.h"
#include "store/indonesian_error.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cerrno>
#include <system_error>

// Runs against the real Qt dialogs. Each test opens one, reads its texts from a zero-delay timer
// that fires inside the dialog's own event loop, and closes it, so nothing waits for a user.
class TestDialogs : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before every test, so each test sees the captions and locale as the program sets
  // them up.
  void initTestCase() {
    // As the program starts.
    app::installIndonesianCaptions();
    platform::useIndonesianLocale();
  }
  void captionsAreIndonesian();
  void confirmationShowsPeringatanWithYaAndTidak();
  void typedMessageTakesTheTitleOfItsType();
  void fileDialogsAreIndonesian_data();
  void fileDialogsAreIndonesian();
  void qtQuestionsOfTheFileDialogsAreIndonesian();
  void programFiltersAreIndonesian_data();
  void programFiltersAreIndonesian();
  void fileListSpeaksIndonesian();
  void messagesStandOverTheActiveWindow();
  void imageLoadErrorsAreIndonesian();
  void qtTextsOfPrintingAndMenusAreIndonesian_data();
  void qtTextsOfPrintingAndMenusAreIndonesian();
  void contextMenusAreIndonesian_data();
  void contextMenusAreIndonesian();
  void printDialogIsIndonesian();
  void failureMessagesLeadInIndonesian_data();
  void failureMessagesLeadInIndonesian();
  void leadsFollowTheCause_data();
  void leadsFollowTheCause();
  void failureQuestionStaysUnlessYesIsChosen_data();
  void failureQuestionStaysUnlessYesIsChosen();

 private:
  // Reads the modal box that `show` opens, then presses `answer` on it.
  struct Seen {
    // The box's window title.
    QString title;
    // The texts of all its buttons, sorted by whileModal so the platform's button order does not
    // matter.
    QStringList buttons;
  };
  Seen whileModal(const std::function<void()>& show, QMessageBox::StandardButton answer);
};

void TestDialogs::captionsAreIndonesian() {
  // The captions are listed in a fixed order and matched one to one against the expected texts;
  // for instance, c.retry must read "&Ulang" and c.abort "&Batal".
  const platform::DialogCaptions& c = platform::captions();
  const QStringList texts = {c.warning, c.error,  c.information, c.confirm, c.yes,   c.no,
                             c.ok,      c.cancel, c.help,        c.noHelp,  c.helpTitle, c.abort,
                             c.retry,   c.ignore, c.all,         c.noToAll, c.yesToAll};
  const QStringList expected = {"Peringatan", "Kesalahan", "Informasi", "Konfirmasi", "&Ya", "&Tidak",
                                "OK", "Batal", "&Panduan", "Panduan tidak tersedia", "Panduan", "&Batal",
                                "&Ulang", "A&cuh", "&Semua", "T&idak untuk Semua", "Ya untuk S&emua"};
  QCOMPARE(texts, expected);
}

// show() blocks in the box's modal loop. The timer posted with delay 0 fires inside that loop,
// reads the active modal box and clicks answer, which closes the box and lets show() return. seen
// is captured by reference; this holds because the lambda runs before this function returns.
TestDialogs::Seen TestDialogs::whileModal(const std::function<void()>& show, QMessageBox::StandardButton answer) {
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    seen.title = box->windowTitle();
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
    box->button(answer)->click();
  });
  show();
  seen.buttons.sort();
  return seen;
}

void TestDialogs::confirmationShowsPeringatanWithYaAndTidak() {
  platform::QtDialogs dialogs;
  bool answer = false;
  // Pressing Yes makes confirm return true. Once sorted, the buttons read "&Tidak" then "&Ya".
  Seen seen = whileModal([&] { answer = dialogs.confirm("Hapus data?"); }, QMessageBox::Yes);
  QVERIFY(answer);
  QCOMPARE(seen.title, QString("Peringatan"));
  QCOMPARE(seen.buttons, QStringList({"&Tidak", "&Ya"}));
  // The same question answered No gives false.
  seen = whileModal([&] { answer = dialogs.confirm("Hapus data?"); }, QMessageBox::No);
  QVERIFY(!answer);
}

void TestDialogs::failureQuestionStaysUnlessYesIsChosen_data() {
  QTest::addColumn<QString>("press");
  QTest::addColumn<bool>("answer");
  // Enter presses the default button, which is No, so the answer is No.
  QTest::newRow("Enter, on the default button") << "enter" << false;
  QTest::newRow("Escape") << "escape" << false;
  QTest::newRow("Ya") << "yes" << true;
}

// The question after a failure ("end without saving?") is an error message whose default is to
// stay: only a press on "Ya" answers Yes.
void TestDialogs::failureQuestionStaysUnlessYesIsChosen() {
  QFETCH(QString, press);
  QFETCH(bool, answer);
  platform::QtDialogs dialogs;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool noIsDefault = false;
  // Reads the open box, then presses the row's key or button. With no modal box it returns at
  // once, leaving title and icon unset, so the checks after it fail instead of crashing.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    icon = box->icon();
    // True only when the box's default button is its No button.
    noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
    if (press == "enter") QTest::keyClick(box, Qt::Key_Return);
    else if (press == "escape") QTest::keyClick(box, Qt::Key_Escape);
    else box->button(QMessageBox::Yes)->click();
  });
  const bool answered = dialogs.failureQuestion("penyimpanan gagal, silahkan ulangi");
  QCOMPARE(title, QString("Kesalahan"));
  QCOMPARE(icon, QMessageBox::Critical);
  QVERIFY(noIsDefault);
  QCOMPARE(answered, answer);
}

void TestDialogs::typedMessageTakesTheTitleOfItsType() {
  platform::QtDialogs dialogs;
  // typed() takes its title from the icon: an Error message is titled "Kesalahan" and has only OK.
  Seen seen = whileModal([&] { dialogs.typed("Gagal", platform::Icon::Error); }, QMessageBox::Ok);
  QCOMPARE(seen.title, QString("Kesalahan"));
  QCOMPARE(seen.buttons, QStringList{"OK"});
  // message() shows the title it is given.
  seen = whileModal([&] { dialogs.message("Informasi", "Kompilasi selesai", platform::Icon::Information); },
                    QMessageBox::Ok);
  QCOMPARE(seen.title, QString("Informasi"));
}

void TestDialogs::fileDialogsAreIndonesian_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("accept");
  QTest::addColumn<QString>("name");
  // Each row gives the kind, then the expected window title, accept button text and name-field
  // label; the folder dialog labels its field "Folder:".
  QTest::newRow("open") << "open" << "Buka" << "Buka" << "Nama file:";
  QTest::newRow("save") << "save" << "Simpan Sebagai" << "Simpan" << "Nama file:";
  QTest::newRow("folder") << "folder" << "Pilih Folder" << "Pilih" << "Folder:";
}

void TestDialogs::fileDialogsAreIndonesian() {
  QFETCH(QString, kind);
  QFETCH(QString, title);
  QFETCH(QString, accept);
  QFETCH(QString, name);
  platform::QtDialogs dialogs;
  QTemporaryDir folder;
  QStringList seen;
  QString header;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    // Only Qt's own widget dialog has labels and children this code can read, so the dialogs must
    // not use the native one.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    seen << dialog->windowTitle() << dialog->labelText(QFileDialog::LookIn) << dialog->labelText(QFileDialog::FileName)
         << dialog->labelText(QFileDialog::FileType) << dialog->labelText(QFileDialog::Accept)
         << dialog->labelText(QFileDialog::Reject);
    // The first column header of the file list. It stays empty if no tree view is found, which
    // then fails the check below.
    if (auto* view = dialog->findChild<QTreeView*>()) header = view->model()->headerData(0, Qt::Horizontal).toString();
    // Rejecting cancels the dialog, so the call under test returns an empty path.
    dialog->reject();
  });
  QString picked;
  if (kind == "open") picked = dialogs.openFile("All Files (*.jpg*)", folder.path());
  if (kind == "save") picked = dialogs.saveFile("All file type (*.*)", folder.path());
  if (kind == "folder") picked = dialogs.pickFolder(folder.path());
  QVERIFY(picked.isEmpty());
  // The expected order is title, look-in label, name label, file-type label, accept button, reject
  // button.
  QCOMPARE(seen, (QStringList{title, "Lihat di:", name, "Jenis file:", accept, "Batal"}));
  QCOMPARE(header, QString("Nama"));
}

void TestDialogs::qtQuestionsOfTheFileDialogsAreIndonesian() {
  // Looks up Qt's own English source texts the way Qt itself does, so the result is what a dialog
  // would show.
  auto translate = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
  const char* exists = "%1 already exists.\nDo you want to replace it?";
  {
    // These translations hold only while a QtDialogs lives. After it leaves this scope, the same
    // lookup gives back the English source text.
    platform::QtDialogs dialogs;
    QCOMPARE(translate("QFileDialog", exists), QString("%1 sudah ada.\nApakah file itu akan diganti?"));
    QCOMPARE(translate("QPlatformTheme", "&Yes"), QString("&Ya"));
    QCOMPARE(translate("QPlatformTheme", "&No"), QString("&Tidak"));
    QCOMPARE(translate("QFileSystemModel", "Date Modified"), QString("Tanggal Diubah"));
    // A text Qt has that this program never shows stays as it is.
    QCOMPARE(translate("QFileDialog", "Something else"), QString("Something else"));
  }
  // The texts belong to the dialogs of the run only.
  QCOMPARE(translate("QFileDialog", exists), QString(exists));
}

void TestDialogs::programFiltersAreIndonesian_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("all file types") << "All file type (*)" << QStringList{"Semua jenis file (*)"};
  QTest::newRow("all files") << "All Files (*)" << QStringList{"Semua file (*)"};
  QTest::newRow("pictures") << "All Files (*.jpg*)" << QStringList{"Semua file (*.jpg*)"};
  // The program's filter, with odd capitals and no blank before the parenthesis, is still
  // recognised and shown as "File Ext (*.ext*)".
  QTest::newRow("working files, no blank") << "Ext FIle(*.ext*)" << QStringList{"File Ext (*.ext*)"};
  QTest::newRow("submission files") << "Ext File(*.ext2*)" << QStringList{"File Ext (*.ext2*)"};
  QTest::newRow("a name of its own stays") << "PDF (*.pdf)" << QStringList{"PDF (*.pdf)"};
  // Filters separated by ";;" become separate entries, each translated on its own.
  QTest::newRow("two filters") << "All Files (*.jpg*);;PDF (*.pdf)" << QStringList{"Semua file (*.jpg*)", "PDF (*.pdf)"};
  // An empty filter leaves Qt's default, "All Files (*)", shown in Indonesian.
  QTest::newRow("none: Qt's own") << "" << QStringList{"Semua file (*)"};
}

// What the filter box of the dialog shows for a filter the program gives.
void TestDialogs::programFiltersAreIndonesian() {
  QFETCH(QString, filter);
  QFETCH(QStringList, shown);
  platform::QtDialogs dialogs;
  QTemporaryDir folder;
  QStringList seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    // fileTypeCombo is the object name of the filter box in Qt's widget file dialog.
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(box);
    for (int i = 0; i < box->count(); ++i) seen << box->itemText(i);
    dialog->reject();
  });
  dialogs.openFile(filter, folder.path());
  QCOMPARE(seen, shown);
}

// The size, type and date columns of the file list: a real zip archive of the office.
void TestDialogs::fileListSpeaksIndonesian() {
  platform::QtDialogs dialogs;
  QTemporaryDir folder;
  const QString archive = folder.filePath(QStringLiteral("kantor.zip"));
  // Random bytes barely compress, so 3000 of them keep the archive between 2 KiB and 4 KiB, as
  // checked next. In that range the size column shows one digit, a comma and two decimals; for
  // instance, 3100 bytes show as "3,03 KiB".
  fixtures::writeArchive(archive, {{QStringLiteral("ds.dat"), fixtures::randomBytes(3000)}});
  const qint64 bytes = QFileInfo(archive).size();
  QVERIFY(bytes > 2048 && bytes < 4096);
  {
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A fixed modification time lets the date column be matched against a known day, month, year
    // and time.
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QFileDevice::FileModificationTime));
  }
  QStringList columns;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* view = dialog->findChild<QTreeView*>();
    QVERIFY(view);
    QAbstractItemModel* model = view->model();
    // The file system model fills the list asynchronously, so the checks retry until the single
    // row, and then its type column, appear.
    QTRY_COMPARE(model->rowCount(view->rootIndex()), 1);
    QTRY_VERIFY(!model->index(0, 2, view->rootIndex()).data().toString().isEmpty());
    // Columns 0 to 3 are name, size, type and date modified.
    for (int column = 0; column < 4; ++column) columns << model->index(0, column, view->rootIndex()).data().toString();
    dialog->reject();
  });
  dialogs.openFile(QStringLiteral("All file type (*)"), folder.path());
  QCOMPARE(columns.size(), 4);
  QCOMPARE(columns[0], QString("kantor.zip"));
  // A decimal comma and the binary unit.
  QVERIFY2(QRegularExpression(QStringLiteral("^\\d,\\d\\d KiB$")).match(columns[1]).hasMatch(), qPrintable(columns[1]));
  // A .zip file is typed by its suffix as "Arsip Zip".
  QCOMPARE(columns[2], QString("Arsip Zip"));
  // The date column leads with day/month/two-digit year and writes the time with a dot between
  // hours and minutes.
  QVERIFY2(columns[3].startsWith(QLatin1String("14/12/26")) && columns[3].contains(QLatin1String("09.05")),
           qPrintable(columns[3]));
}

void TestDialogs::messagesStandOverTheActiveWindow() {
  platform::QtDialogs dialogs;
  QWidget mainWindow;
  QWidget search;
  // The dialogs' parent is the main window, but the search window is made active, so the message
  // must take the active window as its parent.
  dialogs.setParentWindow(&mainWindow);  // the program's window, hidden while the search shows
  search.show();
  QApplication::setActiveWindow(&search);
  // Activation happens asynchronously, so the check waits until the window is reported active.
  QVERIFY(QTest::qWaitForWindowActive(&search));
  QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.message("Informasi", "Download file berhasil", platform::Icon::Information);
  QCOMPARE(owner, &search);
}

void TestDialogs::imageLoadErrorsAreIndonesian() {
  // Each QImageReader error maps to its own Indonesian text, in the same order as the expected
  // list.
  const QStringList texts{platform::imageLoadError(QImageReader::UnknownError),
                          platform::imageLoadError(QImageReader::FileNotFoundError),
                          platform::imageLoadError(QImageReader::DeviceError),
                          platform::imageLoadError(QImageReader::UnsupportedFormatError),
                          platform::imageLoadError(QImageReader::InvalidDataError)};
  QCOMPARE(texts, (QStringList{"Gambar tidak dapat dimuat", "File gambar tidak ditemukan", "File gambar tidak dapat dibaca",
                               "Format gambar tidak didukung", "Data gambar rusak atau tidak sah"}));
}

// Qt's own texts as Qt 6.4 asks for them, by context, text and disambiguation.
void TestDialogs::qtTextsOfPrintingAndMenusAreIndonesian_data() {
  QTest::addColumn<QString>("context");
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("disambiguation");
  QTest::addColumn<QString>("indonesian");
  // Each row holds context, English source, disambiguation (empty for none) and expected text.
  // Rows whose two texts are equal, such as A4, check that the text is kept. The
  // QT_LAYOUT_DIRECTION row checks that the translation sets a left-to-right layout.
  const QList<std::array<const char*, 4>> rows = {
      {"QPrintDialog", "Print", "", "Cetak"},
      {"QPrintDialog", "&Print", "", "&Cetak"},
      {"QPrintDialog", "&Options >>", "", "&Opsi >>"},
      {"QPrintDialog", "Print to File (PDF)", "", "Cetak ke File (PDF)"},
      {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "", "%1 sudah ada.\nApakah file itu akan ditimpa?"},
      {"QPrintWidget", "Printer", "", "Printer"},
      {"QPrintWidget", "&Name:", "", "&Nama:"},
      {"QPrintWidget", "P&roperties", "", "P&roperti"},
      {"QPrintWidget", "Location:", "", "Lokasi:"},
      {"QPrintWidget", "Type:", "", "Jenis:"},
      {"QPrintWidget", "Output &file:", "", "&File keluaran:"},
      {"QPrintSettingsOutput", "Copies", "", "Salinan"},
      {"QPrintSettingsOutput", "Options", "", "Opsi"},
      {"QPrintSettingsOutput", "Print range", "", "Rentang cetak"},
      {"QPrintSettingsOutput", "Collate", "", "Susun"},
      {"QPrintPropertiesDialog", "Printer Properties", "", "Properti Printer"},
      {"QPrintPropertiesDialog", "Job Options", "", "Opsi Tugas Cetak"},
      {"QPrintPropertiesWidget", "Advanced", "", "Lanjutan"},
      {"QPageSetupWidget", "Page size:", "", "Ukuran kertas:"},
      {"QPageSetupWidget", "Portrait", "", "Potret"},
      {"QPageSetupWidget", "Landscape", "", "Lanskap"},
      {"Print Device Input Slot", "Automatic", "", "Otomatis"},
      {"QCupsJobWidget", "None", "CUPS Banner page", "Tidak ada"},
      {"QCupsJobWidget", "Start:", "Banner page at start", "Awal:"},
      {"QPageSize", "Envelope DL", "", "Amplop DL"},
      {"QPageSize", "A4", "", "A4"},  // paper names stay
      {"QLineEdit", "&Undo", "", "&Batalkan"},
      {"QLineEdit", "Cu&t", "", "&Potong"},
      {"QLineEdit", "Select All", "", "Pilih Semua"},
      {"QWidgetTextControl", "&Paste", "", "&Tempel"},
      {"QWidgetTextControl", "Delete", "", "Hapus"},
      {"QAbstractSpinBox", "&Step up", "", "&Naikkan"},
      {"QScrollBar", "Scroll here", "", "Gulir ke sini"},
      {"QMessageBox", "Show Details...", "", "Tampilkan Rincian..."},
      // Standard buttons: the captions' texts where the captions name the button.
      {"QPlatformTheme", "Cancel", "", "Batal"},
      {"QPlatformTheme", "Help", "", "&Panduan"},
      {"QPlatformTheme", "Close", "", "Tutup"},
      {"QGnomeTheme", "&Cancel", "", "&Batal"},
      {"QFileDialog", "Look in:", "", "Lihat di:"},
      {"QFileSystemModel", "Type", "All other platforms", "Jenis"},
      {"QGuiApplication", "QT_LAYOUT_DIRECTION", "", "LTR"},
  };
  // Row names use the context and only the first line of the English text, so the two-line
  // overwrite question gets a one-line name.
  for (const auto& [context, english, disambiguation, indonesian] : rows)
    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(context, QString::fromUtf8(english).section('\n', 0, 0))))
        << context << english << disambiguation << QString::fromUtf8(indonesian);
}

void TestDialogs::qtTextsOfPrintingAndMenusAreIndonesian() {
  QFETCH(QString, context);
  QFETCH(QString, english);
  QFETCH(QString, disambiguation);
  QFETCH(QString, indonesian);
  platform::QtDialogs dialogs;
  // The byte arrays outlive the call, so the pointers passed to translate stay valid. An empty
  // disambiguation is passed as a null pointer.
  const QByteArray c = context.toUtf8(), e = english.toUtf8(), d = disambiguation.toUtf8();
  QCOMPARE(QCoreApplication::translate(c, e, d.isEmpty() ? nullptr : d.constData()), indonesian);
}

namespace {
// The texts of a menu's entries without their shortcut keys.
QStringList menuTexts(const QMenu& menu) {
  QStringList texts;
  // Skips separators and cuts each text at its first tab, where Qt puts the entry's shortcut key.
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

// The letters marked with "&" in `texts` that more than one text marks.
QStringList sharedAccelerators(const QStringList& texts) {
  // A letter goes to seen the first time and to shared each later time, so "&Salin" and "&Semua"
  // give {"s"}. Only the first '&' of a text counts, and a text ending in '&' is skipped.
  QStringList seen, shared;
  for (const QString& text : texts) {
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size()) continue;
    const QString letter = text.mid(amp + 1, 1).toLower();
    (seen.contains(letter) ? shared : seen) << letter;
  }
  return shared;
}

// What the right-click menu of a spin box shows; Qt opens it modally from the event.
QStringList spinBoxMenuTexts() {
  // The box must be shown so that mapToGlobal gives a real screen point and the menu can open over
  // it.
  QDoubleSpinBox box;
  box.show();
  QStringList texts;
  // sendEvent returns only after this timer has read the popup and closed it; the texts are set by
  // then.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    texts = menuTexts(*menu);
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&box, &event);
  return texts;
}

// Every text a window shows in its widgets: title, labels, buttons, group and tab titles, list items.
QStringList shownTexts(const QWidget& window) {
  // findChildren searches all descendants, so the texts of nested panels, such as the expanded
  // options, count too.
  QStringList texts{window.windowTitle()};
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) texts << button->text();
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
  for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  for (const QComboBox* box : window.findChildren<QComboBox*>())
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  // Labels and buttons without text add empty strings; removing them keeps them from matching
  // anything.
  texts.removeAll(QString());
  return texts;
}

// Returns the shown texts that are in the English list, in shown order and with repeats. An empty
// result means no English text of Qt was left.
QStringList englishAmong(const QStringList& shown, const QStringList& english) {
  QStringList left;
  for (const QString& text : shown)
    if (english.contains(text)) left << text;
  return left;
}
}  // namespace

void TestDialogs::contextMenusAreIndonesian_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QStringList>("shown");
  // The full menu of an editable box; a read-only box offers only copy and select all.
  const QStringList edit{"&Batalkan", "&Ulangi", "&Potong", "&Salin", "&Tempel", "Hapus", "Pilih Semua"};
  QTest::newRow("line edit") << "line" << edit;
  QTest::newRow("read-only line edit") << "read-only line" << QStringList{"&Salin", "Pilih Semua"};
  QTest::newRow("plain text edit") << "plain" << edit;
  QTest::newRow("read-only plain text edit") << "read-only plain" << QStringList{"&Salin", "Pilih Semua"};
  // The spin box marks "Pi&lih Semua" on l and "Tu&runkan" on r, so neither shares a letter with
  // "&Potong" or "&Ulangi".
  QTest::newRow("spin box") << "spin"
                            << QStringList{"&Batalkan", "&Ulangi", "&Potong", "&Salin", "&Tempel", "Hapus",
                                           "Pi&lih Semua", "&Naikkan", "Tu&runkan"};
}

// The right-click menu of every kind of text box the windows have.
void TestDialogs::contextMenusAreIndonesian() {
  QFETCH(QString, box);
  QFETCH(QStringList, shown);
  platform::QtDialogs dialogs;
  QStringList texts;
  // The row's ending picks the widget, and a "read-only" prefix makes it read-only.
  if (box.endsWith(QLatin1String("line"))) {
    QLineEdit edit(QStringLiteral("Fakultas Teknik"));
    edit.setReadOnly(box.startsWith(QLatin1String("read-only")));
    // createStandardContextMenu hands ownership of the menu to the caller, so unique_ptr deletes
    // it at the end of the scope.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    texts = menuTexts(*menu);
  } else if (box.endsWith(QLatin1String("plain"))) {
    QPlainTextEdit edit(QStringLiteral("Fakultas Teknik"));
    edit.setReadOnly(box.startsWith(QLatin1String("read-only")));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    texts = menuTexts(*menu);
  } else {
    texts = spinBoxMenuTexts();
  }
  QCOMPARE(texts, shown);
  // No two entries may mark the same accelerator letter; otherwise one key would reach two
  // entries.
  QCOMPARE(sharedAccelerators(texts), QStringList());
}

// The print dialog of the preview's "Cetak", its options and its printer properties, as Qt builds
// them, with no English text of Qt's left.
void TestDialogs::printDialogIsIndonesian() {
  // Every English text of Qt that the print dialog and its properties may show; any of them left
  // among the shown texts fails the test.
  const QStringList english{
      "Print", "&Print", "Cancel", "&Options >>", "&Options <<", "&Name:", "P&roperties", "Location:",
      "Type:", "Output &file:", "Preview", "Copies", "Copies:", "Options", "Print range", "Print all", "Pages from",
      "to", "Pages", "Current Page", "Selection", "Page Set:", "Output Settings", "Collate", "Reverse", "Color Mode",
      "Color", "Grayscale", "Double Sided Printing", "Off", "Long side binding", "Short side binding",
      "Print to File (PDF)", "Local file", "Write PDF file", "All Pages", "Odd Pages", "Even Pages",
      "Printer Properties", "Page", "Advanced", "Job Options", "Paper", "Page size:", "Width:", "Height:",
      "Paper source:", "Orientation", "Portrait", "Landscape", "Reverse landscape", "Reverse portrait", "Margins",
      "Page Layout", "Page order:", "Pages per sheet:", "Custom", "Millimeters (mm)", "Points (pt)", "Inches (in)",
      "Automatic", "Job", "Job Control", "Scheduled printing:", "Billing information:", "Job priority:",
      "Banner Pages", "Start:", "End:", "Print Immediately", "Hold Indefinitely", "Specific Time", "None",
      "Standard", "Unclassified", "Confidential", "Classified", "Secret", "Top Secret", "Envelope DL"};
  platform::QtDialogs dialogs;
  QPrinter printer(QPrinter::HighResolution);
  // show() instead of exec() keeps the dialog open without a modal loop, so the test can read it
  // directly.
  QPrintDialog dialog(&printer);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QPushButton* more = nullptr;
  // Matches the options button in either language, so an untranslated button is still found and
  // its English text is then reported by the check below.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().startsWith(QLatin1String("&Opsi")) || button->text().startsWith(QLatin1String("&Options")))
      more = button;
  QVERIFY(more);
  more->click();  // the options: copies, print range, collation, colour, both sides
  const QStringList shown = shownTexts(dialog);
  // On failure, the message lists the English texts left, joined by " | ".
  QVERIFY2(englishAmong(shown, english).isEmpty(), qPrintable(englishAmong(shown, english).join(" | ")));
  for (const char* text : {"Cetak", "&Cetak", "Batal", "&Opsi <<", "Printer", "&Nama:", "P&roperti", "Lokasi:",
                           "Jenis:", "&File keluaran:", "Salinan", "Jumlah salinan:", "Rentang cetak", "Susun",
                           "Cetak ke File (PDF)"})
    QVERIFY2(shown.contains(QString::fromUtf8(text)), text);

  // The properties button is found by its object name, which does not change with the language.
  auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
  QVERIFY(properties);
  QStringList propertiesShown;
  // The properties dialog opens modally on the click. The timer reads it from inside that loop and
  // closes it, so click() returns.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    // The active modal window must be a window other than the print dialog itself.
    QVERIFY(window && window != &dialog);
    propertiesShown = shownTexts(*window);
    window->close();
  });
  properties->click();
  QVERIFY2(englishAmong(propertiesShown, english).isEmpty(),
           qPrintable(englishAmong(propertiesShown, english).join(" | ")));
  for (const char* text : {"Properti Printer", "Halaman", "Kertas", "Ukuran kertas:", "Orientasi", "Potret",
                           "Lanskap", "Margin", "Tata Letak Halaman", "OK", "Batal"})
    QVERIFY2(propertiesShown.contains(QString::fromUtf8(text)), text);
}

void TestDialogs::failureMessagesLeadInIndonesian_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("expected");  // {lead} stands for the handler's sentence
  QTest::newRow("SQLite's text") << "sqlite" << "{lead}\nKeterangan: no such table: xy";
  QTest::newRow("a library's text") << "system" << "{lead}\nKeterangan: no database file is set";
  QTest::newRow("no text") << "blank" << "{lead}";
  QTest::newRow("the program's own words") << "own" << "Periode Awal \"abc\" bukan angka tahun";
  QTest::newRow("a picture that cannot be read") << "picture" << "Format gambar tidak didukung";
}

// A step that failed says in Indonesian what failed and what to do; the system's own text
// follows on a detail line, never as the whole message.
void TestDialogs::failureMessagesLeadInIndonesian() {
  QFETCH(QString, kind);
  QFETCH(QString, expected);
  // The handler's sentence, passed to error() together with the exception; the expected text puts
  // it in place of {lead}.
  const QString lead = QStringLiteral("Data tidak dapat disimpan: database kerja tidak dapat dibaca atau ditulis.");
  ScriptedDialogs dialogs;
  try {
    if (kind == "sqlite") {
      // An empty in-memory database has no table xy, so the select throws SQLite's exception
      // carrying its own text.
      SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
      db.exec("select * from xy");
    } else if (kind == "system") {
      throw std::runtime_error("no database file is set");
    } else if (kind == "blank") {
      // A message of only a blank gives no detail line, so the result is the lead alone.
      throw std::runtime_error(" ");
    } else if (kind == "own") {
      // The program's own Indonesian error replaces the lead entirely.
      throw store::IndonesianError(QStringLiteral("Periode Awal \"abc\" bukan angka tahun"));
    } else {
      QTemporaryDir dir;
      fixtures::writeFile(dir.filePath("bukan.jpg"), "bukan gambar");
      // Text that is not a picture makes the read throw. The message is the unsupported-format
      // text of imageLoadError, with no lead.
      platform::readPictureAsJpeg(dir.filePath("bukan.jpg"));
    }
    // Reached only if the branch threw nothing.
    QFAIL("nothing failed");
  } catch (const std::exception& e) {
    // error() must record exactly one message, titled "Kesalahan", on the scripted dialogs.
    dialogs.error(lead, e);
  }
  QCOMPARE(dialogs.messages.size(), size_t(1));
  QCOMPARE(dialogs.messages[0].title, QString("Kesalahan"));
  QCOMPARE(dialogs.messages[0].text, QString(expected).replace("{lead}", lead));
}

// QTEST_MAIN defines main with a QApplication, which the widgets need. The slots defined after it
// are declared in the class above, so their place does not matter.
QTEST_MAIN(TestDialogs)
void TestDialogs::leadsFollowTheCause_data() {
  QTest::addColumn<QString>("source");  // "sqlite" a result code, "errno" the system's error number
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("lead");
  const QString noRoom = "Data tidak dapat disimpan. Ruang kosong pada disk yang memuat database kerja tidak cukup. "
                         "Kosongkan ruang pada disk itu, lalu coba lagi.";
  const QString noRight = "Data tidak dapat disimpan. Program tidak berhak membaca atau menulis database kerja. Berikan "
                          "hak baca dan tulis atas file dan foldernya, lalu coba lagi.";
  const QString unsuitable = "Data tidak dapat disimpan. File database kerja rusak atau tidak sesuai untuk program ini.";
  const QString missing = "Data tidak dapat disimpan. File database kerja tidak ditemukan.";
  const QString unnamed = "Data tidak dapat disimpan.";
  // A full disk, as SQLITE_FULL or ENOSPC, gives the lead that asks to free room. Rights,
  // read-only and open failures give the rights lead, and damage or a rejected constraint gives
  // the unsuitable lead. Busy, I/O and unnamed causes give the bare lead.
  QTest::newRow("SQLITE_FULL") << "sqlite" << SQLITE_FULL << noRoom;
  QTest::newRow("SQLITE_READONLY") << "sqlite" << SQLITE_READONLY << noRight;
  // Extended result codes such as SQLITE_READONLY_DBMOVED lead like their primary code.
  QTest::newRow("SQLITE_READONLY_DBMOVED") << "sqlite" << SQLITE_READONLY_DBMOVED << noRight;
  QTest::newRow("SQLITE_CANTOPEN") << "sqlite" << SQLITE_CANTOPEN << noRight;
  QTest::newRow("SQLITE_PERM") << "sqlite" << SQLITE_PERM << noRight;
  QTest::newRow("SQLITE_AUTH (a trigger of the file denied)") << "sqlite" << SQLITE_AUTH << unsuitable;
  QTest::newRow("SQLITE_CORRUPT") << "sqlite" << SQLITE_CORRUPT << unsuitable;
  QTest::newRow("SQLITE_NOTADB") << "sqlite" << SQLITE_NOTADB << unsuitable;
  QTest::newRow("SQLITE_CONSTRAINT_CHECK") << "sqlite" << SQLITE_CONSTRAINT_CHECK << unsuitable;
  QTest::newRow("SQLITE_CONSTRAINT_DATATYPE (STRICT)") << "sqlite" << SQLITE_CONSTRAINT_DATATYPE << unsuitable;
  QTest::newRow("SQLITE_BUSY") << "sqlite" << SQLITE_BUSY << unnamed;
  QTest::newRow("SQLITE_IOERR_READ") << "sqlite" << SQLITE_IOERR_READ << unnamed;
  QTest::newRow("ENOSPC") << "errno" << ENOSPC << noRoom;
  QTest::newRow("EDQUOT") << "errno" << EDQUOT << noRoom;
  QTest::newRow("EACCES") << "errno" << EACCES << noRight;
  QTest::newRow("EPERM") << "errno" << EPERM << noRight;
  QTest::newRow("EROFS") << "errno" << EROFS << noRight;
  // Only the system's ENOENT leads to the missing-file sentence.
  QTest::newRow("ENOENT") << "errno" << ENOENT << missing;
  QTest::newRow("EIO") << "errno" << EIO << unnamed;
  // A plain std::runtime_error carries no code at all, so it gets the bare lead.
  QTest::newRow("a library's own error") << "library" << 0 << unnamed;
}

// The lead of a failure follows what happened, as SQLite's result code or the system's error
// number says; a cause they do not name is not guessed.
void TestDialogs::leadsFollowTheCause() {
  QFETCH(QString, source);
  QFETCH(int, code);
  QFETCH(QString, lead);
  // The open in-memory database supplies the handle that SQLite::Exception is built from.
  SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
  try {
    // Builds the exception from the handle and the row's result code.
    if (source == "sqlite") throw SQLite::Exception(db.getHandle(), code);
    // std::system_error with the generic category carries the errno value as its code.
    if (source == "errno") throw std::system_error(code, std::generic_category());
    throw std::runtime_error("no database file is set");
  } catch (const std::exception& e) {
    // databaseFailure joins the given sentence to a cause sentence chosen from the exception. With
    // SQLITE_FULL, "Data tidak dapat disimpan" becomes the full noRoom text; with an unnamed
    // cause, only a period is added.
    QCOMPARE(app::databaseFailure(QStringLiteral("Data tidak dapat disimpan"), e), lead);
  }
}

#include "test_dialogs.moc"
