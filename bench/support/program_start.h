#pragma once
// The start of the real program of a level, timed from outside as an office waits for it: the
// built program copied into a program folder beside the office's working database file, launched
// there with a working folder of its own on the offscreen platform, from its launch until its
// login panel offers the names, through its own timers. The program says that moment on its
// standard error when asked for its trace (app/startup_trace.h).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "app/startup_trace.h"
#include "store/level.h"

namespace bench {

class ProgramStart {
 public:
  ProgramStart(store::LevelId level, const QString& programFolder, const QString& workingFolder)
      : programName_(QStringLiteral("kompilasi-") + store::level(level).name),
        programFolder_(programFolder),
        workingFolder_(workingFolder) {}

  // The program's file name, which a program folder being emptied keeps.
  const QString& programName() const { return programName_; }

  // Copies the built program (it lies beside the benchmark) into the program folder, unless it is
  // there already. False, after saying so, when there is none.
  bool placeProgram() const {
    const QString placed = programFolder_ + QLatin1Char('/') + programName_;
    if (QFile::exists(placed)) return true;
    const QString built = QCoreApplication::applicationDirPath() + QLatin1Char('/') + programName_;
    QDir().mkpath(programFolder_);
    if (QFile::copy(built, placed)) return true;
    std::fprintf(stderr, "the program %s could not be copied into %s (build it first)\n", qPrintable(built),
                 qPrintable(programFolder_));
    return false;
  }

  // Launches the program and waits until its login panel offers the names: the seconds since the
  // launch. Negative, after saying why, when the program ended without offering them, had not
  // offered them within `limitSeconds`, or ended by itself within two seconds after offering them
  // (its idle exit ran out while it started: nobody could have logged in). The program is ended
  // either way (SIGTERM, then SIGKILL when it does not go) and its working folder removed.
  double timed(double limitSeconds) const {
    QProcess program;
    prepare(program);
    QElapsedTimer clock;
    clock.start();
    program.start();
    if (!program.waitForStarted(-1)) {
      std::fprintf(stderr, "the program could not be launched: %s\n", qPrintable(program.errorString()));
      return -1;
    }
    QStringList said;  // what else the program wrote, for a start that failed
    double seconds = waitForNames(program, clock, limitSeconds, said);
    if (seconds >= 0 && program.waitForFinished(kStillRunningMs)) {
      std::fprintf(stderr, "the program ended by itself right after it offered the names, after %.1f s\n", seconds);
      seconds = -1;
    } else if (seconds < 0 && program.state() == QProcess::NotRunning) {
      const QString how = program.exitStatus() == QProcess::CrashExit
                              ? QStringLiteral("it crashed")
                              : QStringLiteral("exit code %1").arg(program.exitCode());
      std::fprintf(stderr, "the program ended after %.1f s without offering the names (%s)\n", secondsSince(clock),
                   qPrintable(how));
    } else if (seconds < 0) {
      std::fprintf(stderr, "the program had not offered the names after %.0f s: ended\n", limitSeconds);
    }
    if (seconds < 0)
      for (const QString& line : said) std::fprintf(stderr, "  the program said: %s\n", qPrintable(line));
    end(program);
    QDir(workingFolder_).removeRecursively();
    return seconds;
  }

 private:
  // How long a program that offered the names must go on running for its start to count.
  static constexpr int kStillRunningMs = 2000;

  static double secondsSince(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e9; }

  // The program in its folder, on its working folder, offscreen, asked for the trace; what it
  // prints on its standard output is dropped.
  void prepare(QProcess& program) const {
    program.setProgram(programFolder_ + QLatin1Char('/') + programName_);
    program.setWorkingDirectory(programFolder_);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOMPILASI_WINDATA"), workingFolder_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(app::kTraceVariable), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setReadChannel(QProcess::StandardError);
  }

  // Reads the program's standard error until it says that the names are offered: the seconds
  // since the launch, or negative when it ended (all it wrote read) or the limit passed first.
  // Its other lines go into `said`.
  static double waitForNames(QProcess& program, const QElapsedTimer& clock, double limitSeconds, QStringList& said) {
    for (;;) {
      while (program.canReadLine()) {
        const QByteArray line = program.readLine().trimmed();
        if (line == app::kLoginNamesOfferedTrace) return secondsSince(clock);
        said << QString::fromLocal8Bit(line);
      }
      if (program.state() == QProcess::NotRunning) return -1;
      const double left = limitSeconds - secondsSince(clock);
      if (left <= 0) return -1;
      program.waitForReadyRead(int(std::min(left, 1.0) * 1000));
    }
  }

  static void end(QProcess& program) {
    if (program.state() == QProcess::NotRunning) return;
    program.terminate();
    if (program.waitForFinished(5000)) return;
    program.kill();
    program.waitForFinished(-1);
  }

  QString programName_;
  QString programFolder_;
  QString workingFolder_;
};

}  // namespace bench
