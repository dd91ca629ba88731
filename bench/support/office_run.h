#pragma once
// What the benchmarks share: a run of a program driven through its own windows (offscreen), so
// that a row times what the user waits for from the press to the end; timing two or three sides
// in turns, round by round, with the minimum and the median of each.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "platform/dialogs.h"
#include "reports/engine/prepared_report.h"

namespace bench {

// Dialogs that never block: every message goes to the standard error, nothing is confirmed, and
// a file dialog answers with the next of `fileAnswers`.
class QuietDialogs : public platform::Dialogs {
 public:
  void message(const QString& title, const QString& text, platform::Icon) override {
    messages << text;
    std::fprintf(stderr, "  [%s] %s\n", qPrintable(title), qPrintable(text));
  }
  bool confirm(const QString&) override { return false; }
  QString openFile(const QString&, const QString&) override { return next(); }
  QString saveFile(const QString&, const QString&) override { return next(); }
  QString pickFolder(const QString&) override { return next(); }
  void preview(const reports::PreparedReport&) override {}

  QStringList fileAnswers;
  QStringList messages;

 private:
  QString next() { return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst(); }
};

// Starts the widget side offscreen unless a platform was asked for; the offscreen platform's
// notes on what it does not support are left out of the printout.
inline void useOffscreenWindows() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support"))) previous(type, context, text);
  });
}

// Waits until nothing of earlier steps is left to be written to disk.
inline void syncDisk() {
  QProcess p;
  p.start(QStringLiteral("sync"), {});
  p.waitForFinished(-1);
}

// One run of a program on a program folder (holding its working database file) and a working
// folder, as a user starts it: the windows created, the database opened (without the one second
// the program waits before it), logged in.
class OfficeRun {
 public:
  OfficeRun(store::LevelId level, const QString& programFolder, const QString& workingFolder)
      : app_(std::make_unique<app::Application>(level, dialogs, app::Paths{programFolder, workingFolder})) {
    app_->setQuitOnTerminate(false);
  }

  // The start until the login panel offers the names: seconds, negative when it failed.
  double start() {
    QElapsedTimer clock;
    clock.start();
    if (!app_->start()) return -1;
    TForm1* main = app_->form1();
    if (!main->Timer2->isActive()) return -1;
    main->Timer2Timer();
    while (main->databasePreparation().isRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return app_->isTerminated() ? -1 : double(clock.nsecsElapsed()) / 1e9;
  }

  // Logs in as a user does: entering the password box (which stops the idle exit), typing the
  // name and the password, "Login".
  bool logIn(const QString& user, const QString& password) {
    TForm1* main = app_->form1();
    main->Edit9Enter();
    main->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(user);
    main->findChild<QLineEdit*>(QStringLiteral("Edit9"))->setText(password);
    main->Button5Click();
    QWidget* menu = main->findChild<QWidget*>(QStringLiteral("menuArea"));
    return menu && !menu->isHidden();
  }

  // Presses "7": seconds until every window is gone, and until the run ended (what it frees
  // after its windows included). Both negative when the run did not end.
  struct Press {
    double windowsClosed = -1;
    double ended = -1;
  };
  Press pressSeven() {
    Press press;
    QElapsedTimer clock;
    const auto connection = QObject::connect(app_.get(), &app::Application::windowsClosed, [&] {
      press.windowsClosed = double(clock.nsecsElapsed()) / 1e9;
    });
    clock.start();
    app_->form1()->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    if (app_->isTerminated()) press.ended = double(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(connection);
    return press;
  }

  app::Application& app() { return *app_; }

  QuietDialogs dialogs;

 private:
  std::unique_ptr<app::Application> app_;
};

// The timings of one side of a row, in seconds; a round that failed counts as a negative time,
// is left out of the minimum and the median, and is said.
struct Timings {
  std::vector<double> seconds;
  void add(double s) { seconds.push_back(s); }
  std::vector<double> succeeded() const {
    std::vector<double> s;
    std::copy_if(seconds.begin(), seconds.end(), std::back_inserter(s), [](double t) { return t >= 0; });
    std::sort(s.begin(), s.end());
    return s;
  }
  double min() const {
    const std::vector<double> s = succeeded();
    return s.empty() ? 0 : s.front();
  }
  double median() const {
    const std::vector<double> s = succeeded();
    if (s.empty()) return 0;
    const size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
  }
  // No round succeeded: the side has no time to compare.
  bool failedEveryRound() const { return succeeded().empty(); }
  // Some round failed.
  bool failedSomeRound() const { return succeeded().size() != seconds.size(); }
  QString text() const {
    const size_t failed = seconds.size() - succeeded().size();
    if (failed == seconds.size() && failed > 0) return QStringLiteral("FAILED in every round");
    QString t = QStringLiteral("min %1 s, median %2 s").arg(min(), 0, 'f', 2).arg(median(), 0, 'f', 2);
    if (failed > 0) t += QStringLiteral(" (FAILED in %1 of %2 rounds)").arg(failed).arg(seconds.size());
    return t;
  }
};

// A side of a row: its untimed preparation and the timed work, which returns its seconds.
struct Side {
  std::function<void()> setUp;
  std::function<double()> timed;
};

// `rounds` rounds in which every side runs once, in turns (A, B, A, B ...), each starting with
// no dirty pages of earlier steps waiting to be written, so that a busy moment of the machine
// hits every side alike.
inline std::vector<Timings> takeTurns(int rounds, const std::vector<Side>& sides) {
  std::vector<Timings> timings(sides.size());
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < sides.size(); ++i) {
      if (sides[i].setUp) sides[i].setUp();
      syncDisk();
      timings[i].add(sides[i].timed());
    }
  return timings;
}

// "x / y" of the minimums and of the medians; none where a side failed in every round.
inline QString ratios(const Timings& x, const Timings& y) {
  if (x.failedEveryRound() || y.failedEveryRound()) return QStringLiteral("no ratio (a side FAILED in every round)");
  return QStringLiteral("%1 x (min), %2 x (median)")
      .arg(y.min() > 0 ? x.min() / y.min() : 0, 0, 'f', 2)
      .arg(y.median() > 0 ? x.median() / y.median() : 0, 0, 'f', 2);
}

// Times `work` in seconds.
inline double timed(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  work();
  return double(clock.nsecsElapsed()) / 1e9;
}

}  // namespace bench
