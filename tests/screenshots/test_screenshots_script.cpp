// tools/screenshots.sh as its user runs it: it never drives an X display that another server
// holds, and a program that shows no window ends the script with a message within its limit,
// leaving nothing of its own running, instead of waiting for ever.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// The script's own limit for a program's window, and what starting the virtual screen and
// ending what it started may take besides.
constexpr int kWindowLimitMs = 20000;
constexpr int kStartAndCleanUpMs = 15000;

bool processRuns(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// A display number no X server holds: neither a lock file nor a socket.
int freeDisplay(int from) {
  for (int n = from; n < from + 100; ++n)
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
        !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
      return n;
  return -1;
}

struct ScriptRun {
  bool ended = false;  // within the time the test gave it
  int exitCode = -1;
  QString out;
  QString err;
  qint64 ms = 0;
};

// Runs the script with `arguments`, taking the programs from `bin`, in a process group of its
// own. A script still running after `limitMs` counts as not ended: the whole group is asked to
// end, so that the script's cleanup runs, and killed when it does not.
ScriptRun runScript(const QStringList& arguments, const QString& bin, int limitMs) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KOMPILASI_SCREENSHOTS_BIN"), bin);
  script.setProcessEnvironment(env);
  script.setChildProcessModifier([] { ::setsid(); });
  QElapsedTimer clock;
  clock.start();
  script.start(QStringLiteral("bash"), QStringList{QStringLiteral(KOMPILASI_SCREENSHOTS_SCRIPT)} + arguments);
  ScriptRun run;
  run.ended = script.waitForFinished(limitMs);
  run.ms = clock.elapsed();
  if (!run.ended) {
    const pid_t group = pid_t(script.processId());
    ::kill(-group, SIGTERM);
    if (!script.waitForFinished(10000)) ::kill(-group, SIGKILL);
    script.waitForFinished(5000);
    QThread::msleep(500);
    ::kill(-group, SIGKILL);  // whatever of the group outlived the script
  }
  run.exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
  run.out = QString::fromLocal8Bit(script.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(script.readAllStandardError());
  return run;
}

// A folder of programs for the script: the real kompilasi-newdb and, as the faculty program, a
// shell script with the body given.
bool writeBin(const QString& folder, const QByteArray& programBody) {
  if (!QFile::link(QStringLiteral(KOMPILASI_NEWDB_PROGRAM), QDir(folder).filePath(QStringLiteral("kompilasi-newdb"))))
    return false;
  QFile program(QDir(folder).filePath(QStringLiteral("kompilasi-fakultas")));
  if (!program.open(QIODevice::WriteOnly)) return false;
  program.write("#!/bin/sh\n" + programBody + "\n");
  program.close();
  return program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

class TestScreenshotsScript : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* tool : {"bash", "timeout", "ps", "Xvfb", "openbox", "xdotool", "import", "convert", "xwininfo",
                             "xprop", "zip", "unzip", "sqlite3"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
  }

  // A display that another X server holds, by its lock file or by its socket, is refused at once,
  // and that server is left alone.
  void displayTakenIsRefused_data() {
    QTest::addColumn<bool>("byRunningServer");
    QTest::newRow("lock file of a server") << false;
    QTest::newRow("running server with its socket") << true;
  }
  void displayTakenIsRefused() {
    QFETCH(bool, byRunningServer);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(writeBin(bin, "exec sleep 300"));
    const int n = freeDisplay(byRunningServer ? 300 : 400);
    QVERIFY(n > 0);
    const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(n);

    QProcess server;
    auto endServer = qScopeGuard([&] {
      if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(5000);
      }
    });
    auto removeLock = qScopeGuard([&] {
      if (!byRunningServer) QFile::remove(lock);
    });
    if (byRunningServer) {
      server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
      QVERIFY(server.waitForStarted());
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)), 10000);
      QFile::remove(lock);  // the socket alone says the display is taken
    } else {
      QFile file(lock);
      QVERIFY(file.open(QIODevice::NewOnly | QIODevice::WriteOnly));
      file.write("      4999999\n");
    }

    const QString out = dir.filePath(QStringLiteral("screens"));
    const ScriptRun run = runScript({QStringLiteral("--display"), QStringLiteral(":%1").arg(n), out, QStringLiteral("fakultas")},
                                    bin, kStartAndCleanUpMs);
    QVERIFY2(run.ended, qPrintable(run.out + run.err));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("display :%1 is taken").arg(n)), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(QDir(out).filePath(QStringLiteral("frames.txt"))));
    if (byRunningServer) QCOMPARE(server.state(), QProcess::Running);
  }

  // A program that never shows a window, or ends without one, ends the script with a message
  // saying what it waited for; the program, the virtual screen and the window manager end with it.
  void programWithoutWindowEndsTheScript_data() {
    QTest::addColumn<QByteArray>("programBody");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("withinMs");
    QTest::newRow("never shows a window")
        << QByteArray("echo $$ > \"$SCREENSHOTS_TEST_PID\"\nexec sleep 300")
        << QStringList{QStringLiteral("gave up after 20 s waiting for a window of kompilasi-fakultas")}
        << kWindowLimitMs + kStartAndCleanUpMs;
    QTest::newRow("ends without a window")
        << QByteArray("echo $$ > \"$SCREENSHOTS_TEST_PID\"\necho 'cannot open display' >&2\nexit 3")
        << QStringList{QStringLiteral("kompilasi-fakultas"), QStringLiteral("ended before it showed a window"),
                       QStringLiteral("cannot open display")}
        << kStartAndCleanUpMs;
  }
  void programWithoutWindowEndsTheScript() {
    QFETCH(QByteArray, programBody);
    QFETCH(QStringList, said);
    QFETCH(int, withinMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(writeBin(bin, programBody));
    const QString pidFile = dir.filePath(QStringLiteral("program.pid"));
    qputenv("SCREENSHOTS_TEST_PID", QFile::encodeName(pidFile));

    const ScriptRun run = runScript({dir.filePath(QStringLiteral("screens")), QStringLiteral("fakultas")}, bin,
                                    withinMs + 30000);
    QVERIFY2(run.ended, qPrintable(QStringLiteral("still running after %1 ms: %2").arg(run.ms).arg(run.out + run.err)));
    QVERIFY2(run.ms < withinMs, qPrintable(QString::number(run.ms)));
    QCOMPARE(run.exitCode, 1);
    for (const QString& part : said) QVERIFY2(run.err.contains(part), qPrintable(run.err));

    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    QVERIFY(!processRuns(pid.readAll().trimmed().toLongLong()));
    const QRegularExpressionMatch display = QRegularExpression(QStringLiteral("virtual screen :(\\d+)")).match(run.out);
    QVERIFY2(display.hasMatch(), qPrintable(run.out));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display.captured(1))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display.captured(1))));
  }
};

QTEST_GUILESS_MAIN(TestScreenshotsScript)
#include "test_screenshots_script.moc"
