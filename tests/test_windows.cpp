// The windows as the office sees them, at every level: each window's size, caption and panels
// before and after a search, the main window's states, Enter in the login boxes, and text that
// Windows-1252 cannot hold, which no box lets through to table xy.

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "app/PROSES.h"
#include "app/UTAMA2.h"
#include "compile/kompilasi.h"
#include "editors/setting.h"
#include "platform/data_grid.h"
#include "platform/windows.h"
#include "reports/KESIMPULAN.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "reports/bidang_penelitian.h"
#include "reports/buku.h"
#include "reports/cetak.h"
#include "reports/pendidikan.h"
#include "reports/publikasi.h"
#include "store/passwords.h"
#include "store/query.h"
#include "support/app_harness.h"
#include "support/levels.h"

using fixtures::text;
using store::LevelId;

namespace {

// Two characters that Windows-1252 has no code for, pasted and typed into boxes by
// textOutsideWindows1252ChangesNothingStored.
const QString kChinese = QString::fromUtf8("李明");

// An office that has logged in before, with a lecturer, a conclusion and a special-obligation
// conclusion compiled from below.
fixtures::OfficeDatabase office(AppHarness& h) {
  // The first row is the level's own identity row, keyed by identityType, whose password is stored
  // hashed from "RAHASIA", so every login here must arrive at those exact capitals. The lecturer
  // and both conclusion rows share id 0101, and office() holds one row of each conclusion kind.
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text(h.level().identityType)}, {"user", text("admin")},
          {"passdb", text(store::hashPassword("RAHASIA"))}, {"jpt", text("UNIVERSITAS")},
          {"pt", text("UNIVERSITAS CAHAYA")}, {"rektor", text("Prof. Ani")}, {"fakultas", text("TEKNIK")},
          {"dekan", text("Dr. Budi")}, {"a3", text("FAKULTAS")}, {"u", text("BANDUNG")}, {"v", text("0011")},
          {"w", text("0022")}, {"logo", store::Value::blob(fixtures::jpeg())}});
  db.add({{"a", text("IDENTITAS DOSEN")}, {"id", text("0101")}, {"c", text("0101")}, {"aj", text("Dr. Sari")},
          {"pt", text("UNIVERSITAS CAHAYA")}, {"fakultas", text("TEKNIK")}, {"jurusan", text("SIPIL")}});
  db.add({{"a", text("kesimpulan")}, {"id", text("0101")}, {"tahun", text("2015/2016")}, {"semester", text("Ganjil")},
          {"w", text("DR. SARI")}, {"c2", text("0101")}, {"pt", text("UNIVERSITAS CAHAYA")},
          {"fakultas", text("TEKNIK")}, {"b1", text("Memenuhi")}});
  db.add({{"a", text("wajibsimpulan")}, {"id", text("0101")}, {"tahun", text("2015")}, {"semester", text("2019")},
          {"w", text("DR. SARI")}, {"c2", text("0101")}, {"pt", text("UNIVERSITAS CAHAYA")},
          {"fakultas", text("TEKNIK")}, {"b1", text("Memenuhi")}});
  return db;
}

// A program of one level on that office, its database open, the login panel showing.
struct Run {
  // The working file is placed before start() so the program opens this office rather than an
  // empty one. A constructor cannot use QVERIFY, so a failed start throws and the test goes no
  // further.
  explicit Run(LevelId level) : h(level) {
    h.placeWorkingFile(office(h));
    if (!h.start()) throw std::runtime_error("the program did not start");
    h.openDatabaseNow();
    // Processes what opening the database queued, so the login panel is laid out before any check.
    QCoreApplication::processEvents();
  }
  void logIn() {
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    // Calls the login handler directly instead of clicking, then lets its queued work run.
    h.form1().Button5Click();
    settle();
  }
  // Handles only pending events and waits for no timer, which is why the deferred lists are given
  // QTest::qWait(80) first.
  static void settle() { QCoreApplication::processEvents(); }
  // Runs `sql` on the program's own connection and returns the first column of the first row as
  // text, or a null QString when no row comes back. Counts therefore compare as the string "0".
  QString stored(const QString& sql) {
    store::Query q(h.form1().ZConnection1, sql);
    q.openFirst();
    return q.isEmpty() ? QString() : q.first(0).toString();
  }
  AppHarness h;
};

// Maps the widget's origin into the window's coordinates, so nested panels can be compared to
// window rectangles; GroupBox2 inside the menu, for example, comes out at (0, 113).
QRect geometryIn(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The visible controls of `window` that stick out of it or are smaller than they need to be
// shown whole.
QStringList clippedControls(QWidget* window) {
  // Only named, non-internal controls that would show when `window` shows are checked; isVisibleTo
  // works even while the window itself is hidden.
  QStringList clipped;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(window))
      continue;
    const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
    // Only labels, line edits, combo boxes, buttons and group boxes count; panels and grids are
    // left to the geometry checks.
    if (!control) continue;
    const QSize needed = w->minimumSizeHint();
    // A control is listed when it is not wholly inside the window or is narrower or shorter than
    // its minimumSizeHint. For a label 40x13 whose hint is 52x13, the entry reads "name 40x13
    // needs 52x13" followed by the label's text.
    if (!window->rect().contains(geometryIn(w, window)) || w->width() < needed.width() || w->height() < needed.height())
      clipped << QStringLiteral("%1 %2x%3 needs %4x%5 %6")
                     .arg(w->objectName())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : QString());
  }
  return clipped;
}

bool hasNoCaption(QWidget* window) {
  // Compared with platform::kNoCaption rather than an empty title, so the check follows whatever
  // that constant holds.
  return window->windowTitle() == QLatin1String(platform::kNoCaption);
}

}  // namespace

// Tests whose _data function calls levels::addRows take their level from levels::current(); the
// others fix the level themselves or carry it in their own rows.
class TestWindows : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowStatesTakeTheirSizes_data() { levels::addRows(); }
  void mainWindowStatesTakeTheirSizes();
  void firstUserLeadsToTheIdentityPanelSize_data() { levels::addRows(); }
  void firstUserLeadsToTheIdentityPanelSize();
  void enterInTheLoginBoxesLogsIn_data();
  void enterInTheLoginBoxesLogsIn();
  void listWindowsKeepTheirPanelsAtTheTop_data();
  void listWindowsKeepTheirPanelsAtTheTop();
  void detailViewsAndSmallWindows_data() { levels::addRows(); }
  void detailViewsAndSmallWindows();
  void windowsStayOnTheScreen();
  void shownWindowsLieOnTheScreenByTheirFrame_data();
  void shownWindowsLieOnTheScreenByTheirFrame();
  void searchKeepsItsPlaceAfterTheDetailView();
  void unreadableLogoSaysWhyInIndonesian();
  void textOutsideWindows1252ChangesNothingStored_data() { levels::addRows(); }
  void textOutsideWindows1252ChangesNothingStored();
};

// Walks the main window through login panel, menu, identity panel and back to the menu, checking
// the window size and where each panel lies at every state.
void TestWindows::mainWindowStatesTakeTheirSizes() {
  Run run(levels::current());
  QWidget* window = run.h.mainWindow();
  QCOMPARE(window->windowTitle(), QString("KOMPILASI TAPRA"));

  // Login panel: 400 x 200, the panel filling the window.
  QCOMPARE(window->size(), QSize(400, 200));
  // The login panel must cover the whole 400 x 200 window, origin included.
  QCOMPARE(geometryIn(run.h.control<QWidget>("Panel3"), window), window->rect());
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));

  // Main menu: 820 x 550, the header 113 high at the top, the button column 137 x 344 under it,
  // the captions filling the rest.
  run.logIn();
  // The menu checks are shared so that the return from the identity panel is held to the same
  // numbers. UTAMA is 820 - 137 = 683 wide and 550 - 113 = 437 high. A failing check only leaves
  // the lambda, but the test is still marked failed.
  auto expectMenu = [&] {
    QCOMPARE(window->size(), QSize(820, 550));
    QCOMPARE(geometryIn(run.h.control<QWidget>("GroupBox1"), window), QRect(0, 0, 820, 113));
    QCOMPARE(geometryIn(run.h.control<QWidget>("GroupBox2"), window), QRect(0, 113, 137, 344));
    QCOMPARE(geometryIn(run.h.control<QWidget>("UTAMA"), window), QRect(137, 113, 683, 437));
    QVERIFY(run.h.control<QWidget>("Panel3")->isHidden());
    QVERIFY(run.h.control<QWidget>("sGroupBox1")->isHidden());
    QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));
  };
  expectMenu();

  // Identity panel: 450 x 484, the panel filling the window.
  run.h.form1().BitBtn1Click();
  run.settle();
  QCOMPARE(window->size(), QSize(450, 484));
  QCOMPARE(geometryIn(run.h.control<QWidget>("sGroupBox1"), window), window->rect());
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));

  // Saving the identity leads back to the menu at its own size, not at the panel's.
  run.h.control<QPushButton>("Button3")->click();
  run.settle();
  QVERIFY(run.h.dialogs.saw("Data berhasil tersimpan"));
  expectMenu();
}

// Uses an empty database, so the program is in its first-user state and shows Button6.
void TestWindows::firstUserLeadsToTheIdentityPanelSize() {
  AppHarness h(levels::current());
  h.placeWorkingFile(h.newDatabase());
  QVERIFY(h.start());
  h.openDatabaseNow();
  QWidget* window = h.mainWindow();
  QCOMPARE(window->size(), QSize(400, 200));
  QVERIFY(!h.control<QWidget>("Button6")->isHidden());
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));

  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.control<QPushButton>("Button6")->click();
  // Runs the timer handler at once instead of waiting for the timer, so the identity panel and its
  // 450 x 484 size can be checked right away.
  h.form1().Timer1Timer();
  QCoreApplication::processEvents();
  QCOMPARE(window->size(), QSize(450, 484));
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));
}

// Enter is tried in each login box in turn, one row per box.
void TestWindows::enterInTheLoginBoxesLogsIn_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("password box") << "Edit9";
  QTest::newRow("name box") << "ComboBox2";
}

void TestWindows::enterInTheLoginBoxesLogsIn() {
  QFETCH(QString, box);
  Run run(LevelId::Faculty);
  run.h.mainWindow()->activateWindow();
  run.h.control<QComboBox>("ComboBox2")->setEditText("admin");
  QLineEdit* password = run.h.control<QLineEdit>("Edit9");
  password->setFocus();
  // Since the stored hash is for "RAHASIA", this capitalising is what lets the lower-case keys log
  // in.
  QTest::keyClicks(password, "rahasia");  // the box turns it to capitals
  QCOMPARE(password->text(), QString("RAHASIA"));

  // The cast gives both arms of the conditional one type, since a QLineEdit and a QComboBox have
  // only QWidget in common.
  QWidget* target = box == "Edit9" ? static_cast<QWidget*>(password) : run.h.control<QComboBox>("ComboBox2");
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Return);
  run.settle();
  QVERIFY(!run.h.control<QWidget>("UTAMA")->isHidden());
  QVERIFY(run.h.control<QWidget>("Panel3")->isHidden());
  QCOMPARE(run.h.mainWindow()->size(), QSize(820, 550));
  // A login by Enter must raise no dialog at all, not even a warning.
  QVERIFY(run.h.dialogs.messages.empty());

  // Enter in the first-user state (Login hidden) does nothing.
  AppHarness fresh(LevelId::Faculty);
  fresh.placeWorkingFile(fresh.newDatabase());
  QVERIFY(fresh.start());
  fresh.openDatabaseNow();
  fresh.control<QComboBox>("ComboBox2")->setEditText("admin");
  QTest::keyClick(fresh.control<QLineEdit>("Edit9"), Qt::Key_Return);
  QVERIFY(fresh.dialogs.messages.empty());
  QVERIFY(!fresh.control<QWidget>("Panel3")->isHidden());
}

// Four list windows for each of three levels give twelve rows. The level travels as an int and is
// turned back with LevelId(level). The filter panel is 105 high everywhere except Form15, at 81.
void TestWindows::listWindowsKeepTheirPanelsAtTheTop_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("form");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("filterHeight");
  for (LevelId id : {LevelId::Coordinator, LevelId::University, LevelId::Faculty}) {
    const QString level = store::level(id).name;
    QTest::newRow(qPrintable(level + " workload recap")) << int(id) << "Form13" << QSize(795, 497) << 105;
    QTest::newRow(qPrintable(level + " special-obligation recap")) << int(id) << "Form15" << QSize(800, 467) << 81;
    QTest::newRow(qPrintable(level + " individual search")) << int(id) << "Form3" << QSize(776, 373) << 105;
    QTest::newRow(qPrintable(level + " special-obligation search")) << int(id) << "Form5" << QSize(729, 378) << 105;
  }
}

void TestWindows::listWindowsKeepTheirPanelsAtTheTop() {
  QFETCH(int, level);
  QFETCH(QString, form);
  QFETCH(QSize, size);
  QFETCH(int, filterHeight);
  Run run{LevelId(level)};
  run.logIn();
  TForm1& menu = run.h.form1();
  QWidget* window = nullptr;
  // The comma operator opens the window through its menu handler and remembers which window to
  // check, in one statement.
  if (form == "Form13") menu.BitBtn3Click(), window = run.h.app().form13();
  if (form == "Form15") menu.BitBtn4Click(), window = run.h.app().form15();
  if (form == "Form3") menu.BitBtn6Click(), window = run.h.app().form3();
  if (form == "Form5") menu.BitBtn7Click(), window = run.h.app().form5();
  // qWait processes events for 80 ms, long enough for a deferred fill that settle() alone would
  // not reach.
  QTest::qWait(80);  // the deferred list fills
  run.settle();
  QVERIFY(window->isVisible());
  // The menu hides while a list window is open.
  QVERIFY(menu.isHidden());
  QCOMPARE(window->size(), size);
  QVERIFY(hasNoCaption(window));

  // Before the first search: the filter panel and the buttons at the top, nothing floating.
  auto* filters = window->findChild<QWidget*>("Panel1");
  auto* buttons = window->findChild<QWidget*>("Panel2");
  auto* grid = window->findChild<platform::DataGrid*>("DBGridEh1");
  // The filter panel starts at the top and spans the full width; the 40-high button panel follows
  // right under it.
  QCOMPARE(geometryIn(filters, window), QRect(0, 0, size.width(), filterHeight));
  QCOMPARE(geometryIn(buttons, window), QRect(0, filterHeight, size.width(), 40));
  QVERIFY(grid->isHidden());
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));

  // After a search the list fills the rest of the window.
  window->findChild<QPushButton*>("Button2")->click();
  run.settle();
  QVERIFY(grid->isVisible());
  QCOMPARE(geometryIn(filters, window), QRect(0, 0, size.width(), filterHeight));
  QCOMPARE(geometryIn(buttons, window), QRect(0, filterHeight, size.width(), 40));
  // For Form13 (795 x 497, filter 105) the grid starts at 105 + 40 = 145 and is 497 - 145 = 352
  // high.
  QCOMPARE(geometryIn(grid, window), QRect(0, filterHeight + 40, size.width(), size.height() - filterHeight - 40));
  // One row, because office() holds one conclusion of each kind.
  QCOMPARE(grid->rowCount(), 1);
  // The list shows at least seven rows.
  QVERIFY2(grid->viewport()->height() >= 7 * grid->verticalHeader()->defaultSectionSize(),
           qPrintable(QString::number(grid->viewport()->height())));
  QVERIFY2(clippedControls(window).isEmpty(), qPrintable(clippedControls(window).join(", ")));
}

// The two detail views are first opened through their searches, so they are filled as a user would
// see them, and each search is closed back to the menu afterwards.
void TestWindows::detailViewsAndSmallWindows() {
  Run run(levels::current());
  run.logIn();
  struct Expected {
    QWidget* window;
    QSize size;
    QString caption;  // empty: none
  };
  // The detail views, opened from their searches.
  run.h.form1().BitBtn6Click();
  QTest::qWait(80);
  run.h.app().form3()->findChild<QPushButton*>("Button2")->click();
  run.h.app().form3()->findChild<QPushButton*>("Button3")->click();
  run.settle();
  QVERIFY(run.h.app().form9()->isVisible());
  run.h.app().form9()->findChild<QPushButton*>("BitBtn2")->click();  // "Kembali"
  // Button1 leaves the search for the menu, the same way as in windowsStayOnTheScreen.
  run.h.app().form3()->findChild<QPushButton*>("Button1")->click();
  run.h.form1().BitBtn7Click();
  QTest::qWait(80);
  run.h.app().form5()->findChild<QPushButton*>("Button2")->click();
  run.h.app().form5()->findChild<QPushButton*>("Button3")->click();
  run.settle();
  QVERIFY(run.h.app().form20()->isVisible());
  run.h.app().form20()->findChild<QPushButton*>("BitBtn2")->click();
  run.h.app().form5()->findChild<QPushButton*>("Button1")->click();

  // The last three windows are shown directly, without the path that normally opens them; an empty
  // caption means the window must carry platform::kNoCaption.
  const Expected windows[] = {
      {run.h.app().form9(), QSize(713, 663), "KESIMPULAN"},
      {run.h.app().form20(), QSize(633, 663), "KESIMPULAN WAJIB KHUSUS"},
      {run.h.app().form21(), QSize(496, 391), "PROSES KOMPILASI"},
      {run.h.app().form17(), QSize(299, 230), "Cetak Laporan"},
      {run.h.app().form19(), QSize(281, 143), QString()},
  };
  for (const Expected& e : windows) {
    e.window->show();
    run.settle();
    QCOMPARE(e.window->size(), e.size);
    if (e.caption.isEmpty()) QVERIFY(hasNoCaption(e.window));
    else QCOMPARE(e.window->windowTitle(), e.caption);
    QVERIFY2(clippedControls(e.window).isEmpty(), qPrintable(clippedControls(e.window).join(", ")));
    // Each window is hidden again, so the next one is checked on its own.
    e.window->hide();
  }
}

void TestWindows::windowsStayOnTheScreen() {
  // The frame is moved inside the screen as far as needed, and only then.
  const QRect screen(0, 0, 1024, 768);
  // 312 + 828 = 1140 runs past 1024, so x becomes 1024 - 828 = 196; 284 + 584 = 868 runs past 768,
  // so y becomes 768 - 584 = 184. The size is never changed.
  QCOMPARE(platform::keptInside(QRect(312, 284, 828, 584), screen), QRect(196, 184, 828, 584));
  QCOMPARE(platform::keptInside(QRect(100, 100, 400, 230), screen), QRect(100, 100, 400, 230));
  QCOMPARE(platform::keptInside(QRect(-50, -20, 400, 230), screen), QRect(0, 0, 400, 230));
  // A frame larger than the screen is pinned at the top left, so its title bar stays reachable.
  QCOMPARE(platform::keptInside(QRect(10, 10, 1200, 900), screen).topLeft(), QPoint(0, 0));

  // The main window keeps its place when it comes back and grows within the screen.
  Run run(LevelId::Faculty);
  QWidget* window = run.h.mainWindow();
  const QRect area = window->screen()->availableGeometry();
  run.logIn();
  const QPoint menuPlace = window->pos();
  // The menu either fits in the available area or is wider than it, in which case no position
  // could fit it.
  QVERIFY(area.contains(QRect(menuPlace, window->size())) || window->width() > area.width());
  run.h.form1().BitBtn6Click();
  // Leaving the search must bring the main window back at the place the menu had before.
  run.h.app().form3()->findChild<QPushButton*>("Button1")->click();  // "Kembali"
  run.settle();
  QVERIFY(window->isVisible());
  QCOMPARE(window->pos(), menuPlace);
}

// One row for each window, each named by how the user reaches it.
void TestWindows::shownWindowsLieOnTheScreenByTheirFrame_data() {
  QTest::addColumn<QString>("shown");
  for (const char* shown : {"login panel", "main menu", "identity panel", "identity panel of the first user",
                            "conclusion detail", "obligation conclusion", "settings window"})
    QTest::newRow(shown) << shown;
}

// Each window, opened from a window that the user dragged to the screen's bottom right corner.
void TestWindows::shownWindowsLieOnTheScreenByTheirFrame() {
  QFETCH(QString, shown);
  // The first user's identity panel needs an empty database; every other row uses office().
  const bool firstUser = shown == "identity panel of the first user";
  AppHarness h(LevelId::Faculty);
  h.placeWorkingFile(firstUser ? h.newDatabase() : office(h));
  QVERIFY(h.start());
  h.openDatabaseNow();
  QWidget* main = h.mainWindow();
  const QRect area = main->screen()->availableGeometry();
  // main() provides this screen under the offscreen platform; a smaller screen would make the
  // corner moves meaningless.
  QVERIFY2(area.width() >= 1024 && area.height() >= 768, "an office screen of 1024 x 768 or more");
  // Uses the frame rather than the client rectangle, so the title bar and borders count when the
  // window is pushed into the corner.
  auto toBottomRight = [&area](QWidget* window) {
    QRect frame = window->frameGeometry();
    frame.moveBottomRight(area.bottomRight());
    window->move(frame.topLeft());
    QCoreApplication::processEvents();
  };
  toBottomRight(main);
  if (firstUser) {
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    h.control<QPushButton>("Button6")->click();
    h.form1().Timer1Timer();
  } else if (shown != "login panel") {
    h.control<QComboBox>("ComboBox2")->setEditText("admin");
    h.control<QLineEdit>("Edit9")->setText("RAHASIA");
    h.form1().Button5Click();
    QCoreApplication::processEvents();
    // After login the window has grown to the menu's size, so it is dragged to the corner again
    // before the next window opens from it.
    toBottomRight(main);
  }
  QWidget* window = main;
  if (shown == "identity panel") h.form1().BitBtn1Click();
  if (shown == "settings window") h.form1().BitBtn10Click(), window = h.app().form11();
  if (shown == "conclusion detail" || shown == "obligation conclusion") {
    const bool obligation = shown == "obligation conclusion";
    obligation ? h.form1().BitBtn7Click() : h.form1().BitBtn6Click();
    QWidget* search = obligation ? static_cast<QWidget*>(h.app().form5()) : h.app().form3();
    QTest::qWait(80);
    // The search is dragged to the corner too, since the detail view opens from it and not from
    // the menu.
    toBottomRight(search);
    search->findChild<QPushButton*>("Button2")->click();
    search->findChild<QPushButton*>("Button3")->click();
    window = obligation ? static_cast<QWidget*>(h.app().form20()) : h.app().form9();
  }
  QCoreApplication::processEvents();
  QVERIFY(window->isVisible());
  // The whole frame, borders included, must lie within the available area; the message gives the
  // frame and the area when it does not.
  QVERIFY2(area.contains(window->frameGeometry()),
           qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
                          .arg(shown)
                          .arg(window->frameGeometry().x())
                          .arg(window->frameGeometry().y())
                          .arg(window->frameGeometry().width())
                          .arg(window->frameGeometry().height())
                          .arg(area.width())
                          .arg(area.height())));
  // The title bar stays above the screen's top edge too.
  QVERIFY(window->frameGeometry().top() >= area.top());
}

// A detail view replaces its search window, and the search must come back exactly where the user
// left it.
void TestWindows::searchKeepsItsPlaceAfterTheDetailView() {
  Run run(LevelId::Faculty);
  run.logIn();
  run.h.form1().BitBtn6Click();
  TForm3& search = *run.h.app().form3();
  run.settle();
  // The user drags the search to the top left.
  search.move(40, 30);
  run.settle();
  const QRect place = search.frameGeometry();
  search.findChild<QPushButton*>("Button2")->click();
  search.findChild<QPushButton*>("Button3")->click();  // "Detail Data"
  run.settle();
  QVERIFY(run.h.app().form9()->isVisible());
  QVERIFY(!search.isVisible());
  run.h.app().form9()->findChild<QPushButton*>("BitBtn2")->click();  // "Kembali"
  run.settle();
  QVERIFY(search.isVisible());
  // Compared by frame geometry, so a change of title-bar or border offsets would show up as well.
  QCOMPARE(search.frameGeometry(), place);

  // And when the window is shown again from the main menu.
  search.findChild<QPushButton*>("Button1")->click();
  run.h.form1().BitBtn6Click();
  run.settle();
  QCOMPARE(search.frameGeometry(), place);
}

void TestWindows::unreadableLogoSaysWhyInIndonesian() {
  Run run(LevelId::University);
  run.logIn();
  run.h.form1().BitBtn1Click();
  const QString file = run.h.programFile("rusak.jpg");
  // A file named like a JPEG whose bytes are plain text.
  fixtures::writeFile(file, "bukan gambar");
  // The harness answers the next file dialog with this file, so Button2 picks it without any user.
  run.h.dialogs.fileAnswers.push_back(file);
  run.h.control<QPushButton>("Button2")->click();
  QCOMPARE(run.h.dialogs.messages.back().title, QString("Kesalahan"));
  // Any of these three messages is accepted, as long as the error is reported in Indonesian under
  // that title.
  const QStringList indonesian{"Format gambar tidak didukung", "Data gambar rusak atau tidak sah", "Gambar tidak dapat dimuat"};
  QVERIFY2(indonesian.contains(run.h.dialogs.messages.back().text), qPrintable(run.h.dialogs.messages.back().text));
  QCOMPARE(run.h.control<QLineEdit>("Edit7")->text(), QString("ok"));  // the loaded logo stays
}

void TestWindows::textOutsideWindows1252ChangesNothingStored() {
  const LevelId level = levels::current();
  Run run(level);
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Each box gets the text twice, once pasted at the end of what it holds and once as a key press
  // carrying the text with no key code, so both ways in are refused.
  auto paste = [clipboard](QLineEdit* edit) {
    clipboard->setText(kChinese);
    edit->setFocus();
    edit->end(false);
    edit->paste();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, kChinese);
    QCoreApplication::sendEvent(edit, &typed);
  };

  // The login name.
  QComboBox* name = run.h.control<QComboBox>("ComboBox2");
  paste(name->lineEdit());
  // The name must read exactly as before the paste and the key press.
  QCOMPARE(name->currentText(), QString("admin"));

  // The identity panel: what was there is saved as it was.
  run.logIn();
  run.h.form1().BitBtn1Click();
  for (const char* box : {"Edit1", "Edit2", "Edit17"}) paste(run.h.control<QLineEdit>(box));
  paste(run.h.control<QComboBox>("ComboBox1")->lineEdit());
  run.h.control<QPushButton>("Button3")->click();
  QVERIFY(run.h.dialogs.saw("Data berhasil tersimpan"));
  // Selects the level's own identity row, the one office() wrote with identityType.
  const QString own = QStringLiteral(" from xy where a = '%1'").arg(run.h.level().identityType);
  QCOMPARE(run.stored("select pt" + own), QString("UNIVERSITAS CAHAYA"));
  QCOMPARE(run.stored("select rektor" + own), QString("Prof. Ani"));
  QCOMPARE(run.stored("select u" + own), QString("BANDUNG"));
  QCOMPARE(run.stored("select jpt" + own), QString("UNIVERSITAS"));
  // office() stores no '?' anywhere, so any row found here would come from the pasted text.
  QCOMPARE(run.stored("select count(*) from xy where pt like '%?%' or rektor like '%?%' or u like '%?%'"), QString("0"));

  // The search boxes: the name fragment and, at the coordinator, the institution, which
  // "Detail Data" stores.
  run.h.form1().BitBtn6Click();
  QTest::qWait(80);
  TForm3& search = *run.h.app().form3();
  paste(search.findChild<QLineEdit*>("Edit1"));
  QCOMPARE(search.findChild<QLineEdit*>("Edit1")->text(), QString());
  QComboBox* institution = search.findChild<QComboBox*>("ComboBox2");
  const QString institutionBefore = institution->currentText();
  paste(institution->lineEdit());
  QCOMPARE(institution->currentText(), institutionBefore);
  // Searching and opening the detail view is what stores the institution, so the check after it
  // runs against what was stored.
  search.findChild<QPushButton*>("Button2")->click();
  search.findChild<QPushButton*>("Button3")->click();
  QCOMPARE(run.stored("select count(*) from xy where fakultas like '%?%'"), QString("0"));

  // The recap boxes, whose texts a search stores as print parameters.
  search.findChild<QPushButton*>("Button1")->click();
  run.h.form1().BitBtn3Click();
  QTest::qWait(80);
  TForm13& recap = *run.h.app().form13();
  for (const char* box : {"ComboBox1", "ComboBox2", "ComboBox3"}) paste(recap.findChild<QComboBox*>(box)->lineEdit());
  // The search stores the three box texts as print parameters in columns d, e and f, which the
  // next check reads.
  recap.findChild<QPushButton*>("Button2")->click();
  QCOMPARE(run.stored("select count(*) from xy where d like '%?%' or e like '%?%' or f like '%?%'"), QString("0"));
}

// The windows stand on the screen of an office computer, 1024 x 768, rather than on the virtual
// platform's default screen.
int main(int argc, char** argv) {
  // The folder lives until main returns, so the screen file still exists when QApplication reads
  // it.
  QTemporaryDir folder;
  const QString config = folder.filePath(QStringLiteral("screen.json"));
  fixtures::writeFile(config, R"({"screens": [{"name": "kantor", "x": 0, "y": 0, "width": 1024, "height": 768,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  // Only an offscreen run gets the configured screen, 1024 x 768 at 96 dpi and a device pixel
  // ratio of 1; other platforms are left as they are. The variable must be set before QApplication
  // is built, because the platform plugin is loaded then.
  if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
  QApplication application(argc, argv);
  TestWindows test;
  // Lets QFINDTESTDATA resolve files relative to this source file.
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "test_windows.moc"
