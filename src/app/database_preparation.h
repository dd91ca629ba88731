#pragma once
// Prepares the run's database before the login panel opens it: on a file of the older tool,
// which holds none of the program's indexes, building them walks the whole table (tens of
// seconds for an office of gigabytes). The work runs on a thread of its own with a connection of
// its own, so that the window's thread keeps its event loop: the windows paint and take presses.

#include <QObject>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

namespace app {

class DatabasePreparation : public QObject {
  Q_OBJECT
 public:
  explicit DatabasePreparation(QObject* parent = nullptr);
  // Stops a preparation under way.
  ~DatabasePreparation() override;

  // Starts preparing `database`; `done` runs on this object's thread once the work has ended,
  // whether or not it could be done: opening the database is for the caller to try.
  void start(const QString& database, std::function<void()> done);
  // Between `start` and the call of `done`.
  bool isRunning() const { return bool(done_); }
  // Ends a preparation under way and waits for its thread; `done` is not called. What the
  // preparation had built is rolled back; the database stays as it was unpacked.
  void stop();

  // For tests: each preparation first waits this long (or until stopped), as on a slow disk.
  void setDelayForTests(int milliseconds) { delayForTests_ = milliseconds; }

 private:
  void prepare(const QString& database);
  bool waitUnlessStopped(int milliseconds);
  void finish();

  std::thread worker_;
  std::function<void()> done_;
  int delayForTests_ = 0;
  // Shared with the worker: whether it was asked to stop, and its connection while open.
  std::mutex mutex_;
  std::condition_variable stopRequested_;
  bool stopping_ = false;
  sqlite3* connection_ = nullptr;
};

}  // namespace app
