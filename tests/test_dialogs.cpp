// The Indonesian texts of the standard dialogs, as the real Qt dialogs show them.

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFileDialog>
#include <QMessageBox>
#include <QTreeView>
#include <QTimer>
#include <QtTest>

#include "app/uMessageDlgIndonesia.h"
#include "platform/pictures.h"
#include "platform/qt_dialogs.h"
#include "store/indonesian_error.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"

#include <SQLiteCpp/Database.h>

class TestDialogs : public QObject {
  Q_OBJECT
 private slots:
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
  void failureMessagesLeadInIndonesian_data();
  void failureMessagesLeadInIndonesian();

 private:
  // Reads the modal box that `show` opens, then presses `answer` on it.
  struct Seen {
    QString title;
    QStringList buttons;
  };
  Seen whileModal(const std::function<void()>& show, QMessageBox::StandardButton answer);
};

void TestDialogs::captionsAreIndonesian() {
  const platform::DialogCaptions& c = platform::captions();
  const QStringList texts = {c.warning, c.error,  c.information, c.confirm, c.yes,   c.no,
                             c.ok,      c.cancel, c.help,        c.noHelp,  c.helpTitle, c.abort,
                             c.retry,   c.ignore, c.all,         c.noToAll, c.yesToAll};
  const QStringList expected = {"Peringatan", "Kesalahan", "Informasi", "Konfirmasi", "&Ya", "&Tidak",
                                "OK", "Batal", "&Panduan", "Panduan tidak tersedia", "Panduan", "&Batal",
                                "&Ulang", "A&cuh", "&Semua", "T&idak untuk Semua", "Ya untuk S&emua"};
  QCOMPARE(texts, expected);
}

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
  Seen seen = whileModal([&] { answer = dialogs.confirm("Hapus data?"); }, QMessageBox::Yes);
  QVERIFY(answer);
  QCOMPARE(seen.title, QString("Peringatan"));
  QCOMPARE(seen.buttons, QStringList({"&Tidak", "&Ya"}));
  seen = whileModal([&] { answer = dialogs.confirm("Hapus data?"); }, QMessageBox::No);
  QVERIFY(!answer);
}

void TestDialogs::typedMessageTakesTheTitleOfItsType() {
  platform::QtDialogs dialogs;
  Seen seen = whileModal([&] { dialogs.typed("Gagal", platform::Icon::Error); }, QMessageBox::Ok);
  QCOMPARE(seen.title, QString("Kesalahan"));
  QCOMPARE(seen.buttons, QStringList{"OK"});
  seen = whileModal([&] { dialogs.message("Informasi", "Kompilasi selesai", platform::Icon::Information); },
                    QMessageBox::Ok);
  QCOMPARE(seen.title, QString("Informasi"));
}

void TestDialogs::fileDialogsAreIndonesian_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("accept");
  QTest::addColumn<QString>("name");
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
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    seen << dialog->windowTitle() << dialog->labelText(QFileDialog::LookIn) << dialog->labelText(QFileDialog::FileName)
         << dialog->labelText(QFileDialog::FileType) << dialog->labelText(QFileDialog::Accept)
         << dialog->labelText(QFileDialog::Reject);
    if (auto* view = dialog->findChild<QTreeView*>()) header = view->model()->headerData(0, Qt::Horizontal).toString();
    dialog->reject();
  });
  QString picked;
  if (kind == "open") picked = dialogs.openFile("All Files (*.jpg*)", folder.path());
  if (kind == "save") picked = dialogs.saveFile("All file type (*.*)", folder.path());
  if (kind == "folder") picked = dialogs.pickFolder(folder.path());
  QVERIFY(picked.isEmpty());
  QCOMPARE(seen, (QStringList{title, "Lihat di:", name, "Jenis file:", accept, "Batal"}));
  QCOMPARE(header, QString("Nama"));
}

void TestDialogs::qtQuestionsOfTheFileDialogsAreIndonesian() {
  auto translate = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
  const char* exists = "%1 already exists.\nDo you want to replace it?";
  {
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
  QTest::newRow("working files, no blank") << "Ext FIle(*.ext*)" << QStringList{"File Ext (*.ext*)"};
  QTest::newRow("submission files") << "Ext File(*.ext2*)" << QStringList{"File Ext (*.ext2*)"};
  QTest::newRow("a name of its own stays") << "PDF (*.pdf)" << QStringList{"PDF (*.pdf)"};
  QTest::newRow("two filters") << "All Files (*.jpg*);;PDF (*.pdf)" << QStringList{"Semua file (*.jpg*)", "PDF (*.pdf)"};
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
  fixtures::writeArchive(archive, {{QStringLiteral("ds.dat"), fixtures::randomBytes(3000)}});
  const qint64 bytes = QFileInfo(archive).size();
  QVERIFY(bytes > 2048 && bytes < 4096);
  {
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QFileDevice::FileModificationTime));
  }
  QStringList columns;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* view = dialog->findChild<QTreeView*>();
    QVERIFY(view);
    QAbstractItemModel* model = view->model();
    QTRY_COMPARE(model->rowCount(view->rootIndex()), 1);
    QTRY_VERIFY(!model->index(0, 2, view->rootIndex()).data().toString().isEmpty());
    for (int column = 0; column < 4; ++column) columns << model->index(0, column, view->rootIndex()).data().toString();
    dialog->reject();
  });
  dialogs.openFile(QStringLiteral("All file type (*)"), folder.path());
  QCOMPARE(columns.size(), 4);
  QCOMPARE(columns[0], QString("kantor.zip"));
  // A decimal comma and the binary unit.
  QVERIFY2(QRegularExpression(QStringLiteral("^\\d,\\d\\d KiB$")).match(columns[1]).hasMatch(), qPrintable(columns[1]));
  QCOMPARE(columns[2], QString("Arsip Zip"));
  QVERIFY2(columns[3].startsWith(QLatin1String("14/12/26")) && columns[3].contains(QLatin1String("09.05")),
           qPrintable(columns[3]));
}

void TestDialogs::messagesStandOverTheActiveWindow() {
  platform::QtDialogs dialogs;
  QWidget mainWindow;
  QWidget search;
  dialogs.setParentWindow(&mainWindow);  // the program's window, hidden while the search shows
  search.show();
  QApplication::setActiveWindow(&search);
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
  const QStringList texts{platform::imageLoadError(QImageReader::UnknownError),
                          platform::imageLoadError(QImageReader::FileNotFoundError),
                          platform::imageLoadError(QImageReader::DeviceError),
                          platform::imageLoadError(QImageReader::UnsupportedFormatError),
                          platform::imageLoadError(QImageReader::InvalidDataError)};
  QCOMPARE(texts, (QStringList{"Gambar tidak dapat dimuat", "File gambar tidak ditemukan", "File gambar tidak dapat dibaca",
                               "Format gambar tidak didukung", "Data gambar rusak atau tidak sah"}));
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
  const QString lead = QStringLiteral("Data tidak dapat disimpan: database kerja tidak dapat dibaca atau ditulis.");
  ScriptedDialogs dialogs;
  try {
    if (kind == "sqlite") {
      SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
      db.exec("select * from xy");
    } else if (kind == "system") {
      throw std::runtime_error("no database file is set");
    } else if (kind == "blank") {
      throw std::runtime_error(" ");
    } else if (kind == "own") {
      throw store::IndonesianError(QStringLiteral("Periode Awal \"abc\" bukan angka tahun"));
    } else {
      QTemporaryDir dir;
      fixtures::writeFile(dir.filePath("bukan.jpg"), "bukan gambar");
      platform::readPictureAsJpeg(dir.filePath("bukan.jpg"));
    }
    QFAIL("nothing failed");
  } catch (const std::exception& e) {
    dialogs.error(lead, e);
  }
  QCOMPARE(dialogs.messages.size(), size_t(1));
  QCOMPARE(dialogs.messages[0].title, QString("Kesalahan"));
  QCOMPARE(dialogs.messages[0].text, QString(expected).replace("{lead}", lead));
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
