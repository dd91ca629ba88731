#pragma once
// The program unit: owns every window of a run, created at start in a fixed order, and the
// services they share (level, dialogs, working folder, program folder).
//
// Closing a window never ends the run: a run ends only by save-and-exit, "Keluar", the idle
// exit or a database error at start-up (terminate()). Every window created here is watched by
// a CloseGuard (app/close_guard.h): the main window's and the progress window's close is
// refused; a window that declares a public slot `void FormClose();` gets it called on close
// (the window stays until the slot hides it); any other window's close clicks its "Kembali"
// button, or shows the main window and hides itself when it has none. A window needs no code
// of its own for this; one that has a close handler only declares the slot.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dialogs.h"
#include "store/level.h"
#include "store/working_folder.h"

class QWidget;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;
class TRnilaikelompok;
class TForm17;
class TForm18;
class TForm19;
class TForm20;
class TForm21;

namespace app {

// A run nobody uses ends by itself this long after its start (the idle exit).
constexpr int kIdleExitMs = 15000;

struct Paths {
  QString programFolder;  // where the program and the working database file lie
  QString workingFolder;  // "C:\windata" or its stand-in
};

class Application : public QObject {
  Q_OBJECT
 public:
  Application(store::LevelId level, platform::Dialogs& dialogs, const Paths& paths);
  ~Application() override;

  // Takes the working folder and the working database file, creates every window in order and
  // runs the main window's creation. False, after telling the user, when another program works
  // in the folder or on the file (the message, left unanswered, closes by itself after the idle
  // exit's time); a program of the folder that is only ending (its windows gone, freeing its
  // files) is waited for first, up to two minutes. The run may have ended before
  // start() returns (the idle exit over an unanswered start-up message): see isTerminated().
  bool start();

  const store::Level& level() const { return level_; }
  platform::Dialogs& dialogs() { return dialogs_; }
  store::WorkingFolder& workingFolder() { return workingFolder_; }
  QString programFolder() const { return programFolder_; }
  QString programFile(const QString& name) const;
  // The name of the working database file beside the program that this run locked at start
  // (empty when there is none).
  QString workingFileName() const { return workingFileName_; }

  TForm1* form1() const { return form1_.get(); }
  TForm2* form2() const { return form2_.get(); }
  TForm3* form3() const { return form3_.get(); }
  TForm4* form4() const { return form4_.get(); }
  TForm5* form5() const { return form5_.get(); }
  TForm6* form6() const { return form6_.get(); }
  TForm7* form7() const { return form7_.get(); }
  TForm8* form8() const { return form8_.get(); }
  TForm9* form9() const { return form9_.get(); }
  TForm10* form10() const { return form10_.get(); }
  TForm11* form11() const { return form11_.get(); }
  TForm12* form12() const { return form12_.get(); }
  TForm13* form13() const { return form13_.get(); }
  TForm14* form14() const { return form14_.get(); }
  TForm15* form15() const { return form15_.get(); }
  TForm16* form16() const { return form16_.get(); }
  TRnilaikelompok* rnilaikelompok() const { return rnilaikelompok_.get(); }
  TForm17* form17() const { return form17_.get(); }
  TForm18* form18() const { return form18_.get(); }
  TForm19* form19() const { return form19_.get(); }
  TForm20* form20() const { return form20_.get(); }
  TForm21* form21() const { return form21_.get(); }
  // Every window of the run, in the order of creation (the report form TRnilaikelompok is none).
  std::vector<QWidget*> windows() const;

  // Ends the run: closes every window (an open message among them), marks the working folder as
  // ending, runs the work left for after the windows, and ends the program: every event loop is
  // left, one about to start returns at once, and the locks are released as the program returns
  // (runProgram), so that what a handler still does after its message closed never runs without
  // them. Called again, it only ends the program again. A test's run, which keeps its own event
  // loop, releases the locks at once.
  void terminate();
  // Work nobody needs to watch (freeing what a save left behind): run once, when the run ends,
  // after every window is hidden and before the locks let another program into the folder.
  void runAfterWindowsClose(std::function<void()> work) { afterWindowsClose_.push_back(std::move(work)); }
  bool isTerminated() const { return terminated_; }
  // The program leaves its event loop at the end of a run; tests keep theirs.
  void setQuitOnTerminate(bool quit) { quitOnTerminate_ = quit; }

 signals:
  // At the end of the run, once every window is hidden.
  void windowsClosed();
  void terminated();

 private:
  void createWindows();
  void guardWindowCloses();
  // Take the working folder and the working file; what the refused start says, or empty.
  QString lockWorkingFolder();
  QString lockWorkingFile();
  void refuseStart(const QString& text);
  void endRun();
  void releaseLocks();

  const store::Level& level_;
  platform::Dialogs& dialogs_;
  QString programFolder_;
  store::WorkingFolder workingFolder_;
  store::WorkingFileLock workingFileLock_;
  QString workingFileName_;
  bool terminated_ = false;
  bool quitOnTerminate_ = true;
  std::vector<std::function<void()>> afterWindowsClose_;

  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<TForm4> form4_;
  std::unique_ptr<TForm5> form5_;
  std::unique_ptr<TForm6> form6_;
  std::unique_ptr<TForm7> form7_;
  std::unique_ptr<TForm8> form8_;
  std::unique_ptr<TForm9> form9_;
  std::unique_ptr<TForm10> form10_;
  std::unique_ptr<TForm11> form11_;
  std::unique_ptr<TForm12> form12_;
  std::unique_ptr<TForm13> form13_;
  std::unique_ptr<TForm14> form14_;
  std::unique_ptr<TForm15> form15_;
  std::unique_ptr<TForm16> form16_;
  std::unique_ptr<TRnilaikelompok> rnilaikelompok_;
  std::unique_ptr<TForm17> form17_;
  std::unique_ptr<TForm18> form18_;
  std::unique_ptr<TForm19> form19_;
  std::unique_ptr<TForm20> form20_;
  std::unique_ptr<TForm21> form21_;
};

// main() of the three programs.
int runProgram(int argc, char** argv, store::LevelId level);

}  // namespace app
