/*
 * Builds missing indexes on a worker thread with its own SQLite connection. It reports back on the
 * owner's thread through a queued finish(), which joins the worker and calls the callback once.
 * The stopping flag and the worker's handle share one mutex, so stop() can interrupt a running
 * statement, wake the delay, join, and drop the callback.
 */
#include "app/database_preparation.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <chrono>

#include "store/connection.h"
#include "store/trigger_guard.h"

namespace app {

DatabasePreparation::DatabasePreparation(QObject* parent) : QObject(parent) {}

DatabasePreparation::~DatabasePreparation() { stop(); }

void DatabasePreparation::start(const QString& database, std::function<void()> done) {
  // Any earlier worker is stopped and joined first, so only one exists at a time.
  stop();
  stopping_ = false;
  done_ = std::move(done);
  worker_ = std::thread([this, database] {
    prepare(database);
    QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
  });
}

void DatabasePreparation::stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    if (connection_) sqlite3_interrupt(connection_);
  }
  stopRequested_.notify_all();
  if (worker_.joinable()) worker_.join();
  done_ = nullptr;
}

// Runs on the worker. A database that cannot be opened here is left to the caller's opening,
// which says so.
void DatabasePreparation::prepare(const QString& database) {
  if (!waitUnlessStopped(delayForTests_)) return;
  try {
    SQLite::Database db = store::openDatabase(database, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      // The flag is checked under the lock before the handle is published. A stop() that arrives
      // during opening is then not missed: either it sees the handle to interrupt, or the worker
      // sees stopping_.
      if (stopping_) return;
      connection_ = db.getHandle();
    }
    try {
      store::addMissingIndexes(db);
    } catch (const std::exception&) {
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    connection_ = nullptr;
  } catch (const std::exception&) {
  }
}

bool DatabasePreparation::waitUnlessStopped(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  stopRequested_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
  return !stopping_;
}

void DatabasePreparation::finish() {
  if (!done_) return;  // stopped meanwhile
  if (worker_.joinable()) worker_.join();
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  done();
}

}  // namespace app
