/*
 * Appends one submission's table xy to the xy of the main connection in a single transaction.
 * appendSubmissionFile clears the scratch name, unpacks the archive there and hands the copy to
 * appendDatabase. appendDatabase turns schema trust off, attaches the copy read-only, checks it,
 * and runs the one INSERT ... SELECT from appendStatement under a progress handler. The guard
 * objects undo their settings in reverse order, so an exception leaves the transaction rolled
 * back, the copy detached and the trust setting restored.
 */
#include "compile/merge.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "compile/conversions.h"
#include "store/failure_cause.h"
#include "store/durable_file.h"
#include "store/save_exit.h"
#include "store/text_codec.h"
#include "store/working_archive.h"
#include "store/xy_table.h"

namespace compile {
namespace {

// The schema name the submission copy is attached under.
constexpr const char* kAlias = "kompilasi_sub";

MergeOutcome refused(const QString& error) { return {false, 0, error}; }

// Calls a tick function at most every few milliseconds of work.
class Ticker {
 public:
  explicit Ticker(std::function<void()> tick) : tick_(std::move(tick)) { clock_.start(); }
  void operator()() {
    // With no tick function it does nothing; otherwise, calls less than 15 ms after the last tick
    // are dropped, and the clock restarts after each tick.
    if (!tick_ || clock_.elapsed() < 15) return;
    tick_();
    clock_.restart();
  }

 private:
  std::function<void()> tick_;
  QElapsedTimer clock_;
};

// Makes the connection refuse, while it lives, every function that is not innocuous when it
// is called from a schema (views, triggers, defaults, generated columns) of any attached file.
class UntrustedSchema {
 public:
  explicit UntrustedSchema(SQLite::Database& db) : db_(db) {
    SQLite::Statement read(db_, "PRAGMA trusted_schema");
    // Remembers whether trust was on, so that the destructor switches it back on only in that
    // case.
    trusted_ = read.executeStep() && read.getColumn(0).getInt() != 0;
    db_.exec("PRAGMA trusted_schema = OFF");
  }
  ~UntrustedSchema() {
    if (trusted_) sqlite3_exec(db_.getHandle(), "PRAGMA trusted_schema = ON", nullptr, nullptr, nullptr);
  }

 private:
  SQLite::Database& db_;
  bool trusted_ = true;
};

// The submission copy attached read-only under kAlias, by a bound path. Always detached again,
// after any open transaction on the connection has been rolled back.
class Attachment {
 public:
  Attachment(SQLite::Database& db, const QString& path) : db_(db) {
    sqlite3* h = db_.getHandle();
    // A schema already attached under kAlias is detached first, since ATTACH would otherwise be
    // refused for a name already in use.
    if (sqlite3_db_filename(h, kAlias)) detach();  // left behind by a run that was cut short
    // The path is percent-encoded as a file URI, so that a space or '#' in it cannot cut off the
    // mode=ro query.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    SQLite::Statement attach(db_, std::string("ATTACH DATABASE ? AS ") + kAlias);
    attach.bind(1, uri.toStdString());
    attach.exec();
    attached_ = true;
  }
  ~Attachment() {
    if (attached_) detach();
  }
  // False when the connection did not read the path as a URI and attached a writable file.
  bool readOnly() const { return sqlite3_db_readonly(db_.getHandle(), kAlias) == 1; }

 private:
  void detach() {
    sqlite3* h = db_.getHandle();
    // An unfinished BEGIN IMMEDIATE is rolled back here, which is how a failed insert leaves no
    // rows behind.
    if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(h, (std::string("DETACH DATABASE ") + kAlias).c_str(), nullptr, nullptr, nullptr);
  }

  SQLite::Database& db_;
  bool attached_ = false;
};

// Calls the ticker from inside long statements.
class ProgressHandler {
 public:
  ProgressHandler(SQLite::Database& db, Ticker& ticker) : db_(db) {
    // Called every 1000 virtual machine instructions; call returns 0, so the handler never
    // interrupts the statement, and the ticker must outlive this object.
    sqlite3_progress_handler(db_.getHandle(), 1000, &ProgressHandler::call, &ticker);
  }
  ~ProgressHandler() { sqlite3_progress_handler(db_.getHandle(), 0, nullptr, nullptr); }

 private:
  static int call(void* ticker) {
    (*static_cast<Ticker*>(ticker))();
    return 0;
  }
  SQLite::Database& db_;
};

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The one statement that appends every row of the attached copy: ?1 is the own faculty, ?4 the
// exit stamp of the conclusion records in `stampColumn` (none when empty).
std::string appendStatement(const QString& stampColumn) {
  const QStringList conclusions = conclusionTypes();
  QStringList typeList;
  for (const QString& t : conclusions) typeList << QLatin1Char('\'') + t + QLatin1Char('\'');
  // Column a is compared as text with binary collation, so a differently cased type does not count
  // as a conclusion.
  const QString isConclusion =
      QStringLiteral("CAST(\"a\" AS TEXT) COLLATE BINARY IN (%1)").arg(typeList.join(QLatin1Char(',')));

  // Each column's source is chosen in this order: c3, the stamp column, h, mulai, akhir, logo,
  // af/ai/ak, and then text with NULL as ''. The af/ai/ak CASE has no ELSE, so non-conclusion
  // records get NULL there.
  QStringList targets, values;
  for (const QString& column : appendedColumns()) {
    targets << quoted(column);
    const QString c = quoted(column);
    if (column == QLatin1String("c3"))
      values << QStringLiteral("?1");
    else if (!stampColumn.isEmpty() && column.compare(stampColumn, Qt::CaseInsensitive) == 0)
      values << QStringLiteral("CASE WHEN %1 THEN ?4 ELSE ifnull(CAST(%2 AS TEXT), '') END").arg(isConclusion, c);
    else if (column == QLatin1String("h"))
      values << QStringLiteral("kompilasi_h(%1)").arg(c);
    else if (column == QLatin1String("mulai"))
      values << QStringLiteral("kompilasi_hari(%1, ?2)").arg(c);
    else if (column == QLatin1String("akhir"))
      values << QStringLiteral("kompilasi_hari(%1, ?3)").arg(c);
    else if (column == QLatin1String("logo"))
      values << QStringLiteral("ifnull(CAST(%1 AS BLOB), x'')").arg(c);
    else if (column == QLatin1String("af") || column == QLatin1String("ai") || column == QLatin1String("ak"))
      values << QStringLiteral("CASE WHEN %1 THEN ifnull(CAST(%2 AS BLOB), x'') END").arg(isConclusion, c);
    else
      values << QStringLiteral("ifnull(CAST(%1 AS TEXT), '')").arg(c);
  }
  return QStringLiteral("INSERT INTO main.xy (%1) SELECT %2 FROM %3.xy")
      .arg(targets.join(QLatin1Char(',')), values.join(QLatin1Char(',')), QLatin1String(kAlias))
      .toStdString();
}


}  // namespace

QStringList appendedColumns() {
  QStringList columns;
  for (const char* c : xy::kColumns) {
    const QString name = QLatin1String(c);
    // n, q and t are never written by the merge; every other column of xy::kColumns keeps its
    // order.
    if (name != QLatin1String("n") && name != QLatin1String("q") && name != QLatin1String("t")) columns << name;
  }
  return columns;
}

QStringList requiredColumns() {
  QStringList columns = appendedColumns();
  columns.removeAll(QStringLiteral("c3"));
  return columns;
}

QStringList conclusionTypes() { return {xy::type::kConclusion, xy::type::kObligationConclusion}; }

MergeOutcome appendDatabase(SQLite::Database& main, const QString& database, const QString& ownFaculty,
                            const MergeHooks& hooks, const ConclusionStamp& stamp) {
  if (!QFileInfo(database).isFile()) return refused(QStringLiteral("%1 does not exist").arg(database));
  try {
    sqlite3* h = main.getHandle();
    // Registered on each call, so the functions exist on whatever connection is passed in.
    registerSqlFunctions(h);
    // Declared before the attachment so that it is destroyed after the detach, which keeps trust
    // off until the copy is gone.
    UntrustedSchema untrusted(main);
    Attachment attachment(main, database);
    if (!attachment.readOnly()) return refused(QStringLiteral("the submission copy could not be attached read-only"));
    if (const QString problem = store::xyTableProblem(main, kAlias, requiredColumns()); !problem.isEmpty())
      return refused(problem);

    // A stamp needs both a column and a value; otherwise ?4 is neither used nor bound.
    const bool stamping = !stamp.column.isEmpty() && !stamp.value.isEmpty();
    const std::string sql = appendStatement(stamping ? stamp.column : QString());
    // IMMEDIATE takes the write lock at once, before the insert starts reading the copy.
    main.exec("BEGIN IMMEDIATE");
    qint64 rows = 0;
    {
      // This block ends before COMMIT, so the statement is finalized and the progress handler
      // removed first.
      Ticker ticker(hooks.tick);
      ProgressHandler progress(main, ticker);
      SQLite::Statement insert(main, sql);
      const QByteArray faculty = text::toCp1252(ownFaculty);
      insert.bind(1, std::string(faculty.constData(), size_t(faculty.size())));
      insert.bind(2, kMulaiFraction);
      insert.bind(3, kAkhirFraction);
      if (stamping) {
        const QByteArray value = text::toCp1252(stamp.value);
        insert.bind(4, std::string(value.constData(), size_t(value.size())));
      }
      insert.exec();
      // The rows changed by the INSERT, reported as MergeOutcome::rows.
      rows = sqlite3_changes64(h);
    }
    main.exec("COMMIT");
    return {true, rows, QString()};
  } catch (const SQLite::Exception& e) {
    MergeOutcome outcome = refused(QString::fromUtf8(e.what()));
    // The office's database could not grow: its rows need about the copy's size.
    if (store::causeOf(e) == store::FailureCause::NoRoom) outcome.spaceNeeded = std::max<qint64>(QFileInfo(database).size(), 1);
    return outcome;
  } catch (const std::exception& e) {
    return refused(QString::fromUtf8(e.what()));
  }
}

MergeOutcome appendSubmissionFile(SQLite::Database& main, const QString& archive, const QString& scratchDatabase,
                                  const QString& ownFaculty, const MergeHooks& hooks, const ConclusionStamp& stamp) {
  store::removeScratchDatabase(scratchDatabase);
  if (!QFileInfo(archive).isFile()) return refused(QStringLiteral("%1 is not a file").arg(archive));
  QDir().mkpath(QFileInfo(scratchDatabase).absolutePath());
  Ticker ticker(hooks.tick);
  const store::ArchiveResult unpacked =
      store::extractDatabase(archive, scratchDatabase, [&ticker](double) { ticker(); });
  if (!unpacked) {
    store::removeScratchDatabase(scratchDatabase);
    MergeOutcome outcome = refused(unpacked.error);
    // Only an out-of-space extraction carries spaceNeeded; any other failure is a plain refusal
    // with 0.
    outcome.spaceNeeded = unpacked.outOfSpace() ? unpacked.spaceNeeded : 0;
    return outcome;
  }
  if (hooks.unpacked) hooks.unpacked();
  // The scratch copy is removed whatever the outcome, after appendDatabase has already detached
  // it.
  MergeOutcome outcome = appendDatabase(main, scratchDatabase, ownFaculty, hooks, stamp);
  store::removeScratchDatabase(scratchDatabase);
  return outcome;
}

}  // namespace compile
