// The Indonesian texts of the standard dialogs, as the real Qt dialogs show them.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/uMessageDlgIndonesia.h"
#include "platform/qt_dialogs.h"

class TestDialogs : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { app::installIndonesianCaptions(); }
  void captionsAreIndonesian();
  void confirmationShowsPeringatanWithYaAndTidak();
  void typedMessageTakesTheTitleOfItsType();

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

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
