// The Indonesian texts of the standard dialogs, as the real Qt dialogs show them.

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTreeView>
#include <QTimer>
#include <QtTest>

#include "app/uMessageDlgIndonesia.h"
#include "platform/pictures.h"
#include "platform/qt_dialogs.h"

class TestDialogs : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { app::installIndonesianCaptions(); }
  void captionsAreIndonesian();
  void confirmationShowsPeringatanWithYaAndTidak();
  void typedMessageTakesTheTitleOfItsType();
  void fileDialogsAreIndonesian_data();
  void fileDialogsAreIndonesian();
  void qtQuestionsOfTheFileDialogsAreIndonesian();
  void messagesStandOverTheActiveWindow();
  void imageLoadErrorsAreIndonesian();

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

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
