// The trace of the start that the benchmarks time the real program by: the line "login names
// offered" on the standard error once the login panel offers the names, only when asked for.

#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "support/app_harness.h"

using store::LevelId;

namespace {

const QByteArray kLine = "login names offered";

// Everything written to the standard error (descriptor 2) while it lives goes into a file.
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::fflush(stderr);
    if (!file_.open()) return;
#ifdef Q_OS_UNIX
    saved_ = dup(2);
    dup2(file_.handle(), 2);
#endif
  }
  ~StandardErrorCapture() { restore(); }

  // How many times `line` was written so far, as a line of its own.
  int count(const QByteArray& line) {
    std::fflush(stderr);
    return int(fixtures::readFile(file_.fileName()).split('\n').count(line));
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
#ifdef Q_OS_UNIX
    dup2(saved_, 2);
    close(saved_);
#endif
    saved_ = -1;
  }

  QTemporaryFile file_;
  int saved_ = -1;
};

// Sets an environment variable, or clears it, for as long as it lives.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, bool set) : name_(name), was_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    if (set)
      qputenv(name, "1");
    else
      qunsetenv(name);
  }
  ~EnvironmentVariable() {
    if (wasSet_)
      qputenv(name_, was_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray was_;
  bool wasSet_;
};

}  // namespace

class TestStartupTrace : public QObject {
  Q_OBJECT
 private slots:
  void lineOnlyWhenAskedAndTheNamesAreOffered_data();
  void lineOnlyWhenAskedAndTheNamesAreOffered();
};

void TestStartupTrace::lineOnlyWhenAskedAndTheNamesAreOffered_data() {
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("databaseOpens");
  QTest::addColumn<int>("lines");
  QTest::newRow("asked, names offered") << true << true << 1;
  QTest::newRow("not asked") << false << true << 0;
  QTest::newRow("asked, the database cannot be opened") << true << false << 0;
}

void TestStartupTrace::lineOnlyWhenAskedAndTheNamesAreOffered() {
#ifndef Q_OS_UNIX
  QSKIP("the standard error is captured through POSIX descriptors");
#endif
  QFETCH(bool, asked);
  QFETCH(bool, databaseOpens);
  QFETCH(int, lines);
  const EnvironmentVariable trace("KOMPILASI_TRACE_READY", asked);
  AppHarness h(LevelId::Faculty);
  if (databaseOpens) {
    fixtures::OfficeDatabase db = h.newDatabase();
    db.addOfficeIdentity(h.level().identityType, "admin", "RAHASIA");
    h.placeWorkingFile(db);
  } else {
    const QString file = h.programFile("not-sqlite.bin");
    fixtures::writeFile(file, QByteArray(4096, 'z'));
    fixtures::pack(file, h.programFile("kantor.ext1"));
  }
  StandardErrorCapture capture;
  QVERIFY(h.start());
  QCOMPARE(capture.count(kLine), 0);  // the names come with the deferred opening
  h.openDatabaseNow();
  QCOMPARE(h.app().isTerminated(), !databaseOpens);
  QCOMPARE(capture.count(kLine), lines);
}

QTEST_MAIN(TestStartupTrace)
#include "test_startup_trace.moc"
