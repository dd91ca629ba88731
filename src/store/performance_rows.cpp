/*
 * Reads, writes and deletes one lecturer's numbered performance rows in table xy, each statement
 * keyed by type, year, semester and lecturer id through kPeriodCondition, plus `no` where one row
 * is meant. Writes check the period and row number first, and saves and deletes run in one
 * transaction. A save reads the stored row inside its transaction, keeps unchanged credit
 * spellings, applies the recommendation's credit rule to `h` and `j`, then inserts or updates
 * every copy of the row.
 */
#include "store/performance_rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QRegularExpression>

#include "store/connection.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace store {
namespace {

// The key of one lecturer's rows of a type and period; `no` is added where one row is meant.
const QString kPeriodCondition =
    QStringLiteral("a = :a and tahun = :tahun and semester = :semester and id = :id");

// Binds the four keys of kPeriodCondition; statements naming one row bind `:no` themselves.
void bindPeriod(Query& query, const PerformancePeriod& period) {
  query.bindText(QStringLiteral("a"), period.recordType)
      .bindText(QStringLiteral("tahun"), period.year)
      .bindText(QStringLiteral("semester"), period.semester)
      .bindText(QStringLiteral("id"), period.lecturerId);
}

// Every write starts here, so a non-performance type or a missing year or semester throws before
// any statement runs.
void requireEditable(const PerformancePeriod& period) {
  const QString problem = performancePeriodProblem(period);
  if (!problem.isEmpty()) throw PerformanceError(problem);
}

// Accepts 1 to 10; 0 or 11 throws, naming the number.
void requireRowNumber(int number) {
  if (number < 1 || number > kPerformanceRowCount)
    throw PerformanceError(QStringLiteral("Nomor baris %1 tidak ada").arg(number));
}

// Empty passes, as isCreditsText accepts it; "2,5" throws, since only a point is taken as the
// decimal separator.
void requireCredits(const QString& credits) {
  if (!isCreditsText(credits))
    throw PerformanceError(
        QStringLiteral("SKS \"%1\" tidak sah: hanya angka dengan paling banyak satu titik desimal").arg(credits));
}

// Reads the row shown by the editor from a result whose columns are those of kRowColumns.
const QString kRowColumns = QStringLiteral("no, b, c, d, e, f, g, j, i, h, m, p, ae, ah, aj");

// `first` is where the kRowColumns block starts in `r`. Positions follow kRowColumns, so at(7) is
// `j` and at(8) is `i`, matching the order of PerformanceFields. `h` is at 9 and the slot names m,
// p, ae, ah, aj are at 10 to 14, so no slot bytes are read.
PerformanceRow rowFrom(const Row& r, int first) {
  PerformanceRow row;
  auto at = [&](int i) { return r.at(size_t(first + i)).toString(); };
  row.number = at(0);
  row.fields = {at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)};
  row.creditedCredits = at(9);
  for (int s = 0; s < kPerformanceSlotCount; ++s) row.evidenceNames[size_t(s)] = at(10 + s);
  return row;
}

// What a recommendation credits, compared exactly as stored.
enum class CreditRule { Performance, Failed, Overload, Held };

// The comparison is exact and case-sensitive: "selesai" or "Selesai " falls through to Held.
CreditRule creditRule(const QString& recommendation) {
  if (recommendation == QLatin1String("Selesai") || recommendation == QLatin1String("Lanjutkan") ||
      recommendation == QLatin1String("Lainnya"))
    return CreditRule::Performance;
  if (recommendation == QLatin1String("Gagal")) return CreditRule::Failed;
  if (recommendation == QLatin1String("Beban Lebih")) return CreditRule::Overload;
  return CreditRule::Held;
}

// The credits to write: the stored text where the editor left them as it showed them, so that
// "2,5" is not rewritten as "2.5" by a save that did not change it.
QString storedSpelling(const QString& edited, const QString& stored) {
  // Example: stored "2,5" is shown as "2.5"; an edit still reading "2.5" writes back "2,5", while
  // "3" is written as "3".
  return edited == creditsShown(stored) ? stored : edited;
}

}  // namespace

// The first column of each pair is the one loading reads as the slot's name (m, p, ae, ah, aj in
// kRowColumns).
const std::array<EvidenceSlot, kPerformanceSlotCount>& performanceSlots() {
  static const std::array<EvidenceSlot, kPerformanceSlotCount> kSlots = {{
      {QStringLiteral("m"), QStringLiteral("n")},
      {QStringLiteral("p"), QStringLiteral("q")},
      {QStringLiteral("ae"), QStringLiteral("af")},
      {QStringLiteral("ah"), QStringLiteral("ai")},
      {QStringLiteral("aj"), QStringLiteral("ak")},
  }};
  return kSlots;
}

QString performancePeriodProblem(const PerformancePeriod& period) {
  // The type is checked first, so it is the problem reported even when year and semester are also
  // missing.
  if (!xy::type::performanceTypes().contains(period.recordType))
    return QStringLiteral("Jenis data \"%1\" bukan data kinerja; tidak ada yang dibaca atau disimpan")
        .arg(period.recordType);
  if (period.year.isEmpty()) return QStringLiteral("Tahun akademik belum ditentukan");
  if (period.semester.isEmpty()) return QStringLiteral("Semester belum ditentukan");
  return QString();
}

// Example: with performanceCredits "3" and held "2", "Selesai" gives {3, 3}, "Gagal" {0, 0},
// "Beban Lebih" {0, 3}, and any other text {2, 3}.
Credits applyRecommendation(const QString& recommendation, const QString& performanceCredits, const QString& held) {
  switch (creditRule(recommendation)) {
    case CreditRule::Performance:
      return {performanceCredits, performanceCredits};
    case CreditRule::Failed:
      return {QStringLiteral("0"), QStringLiteral("0")};
    case CreditRule::Overload:
      return {QStringLiteral("0"), performanceCredits};
    case CreditRule::Held:
      break;
  }
  return {held, performanceCredits};
}

bool isCreditsText(const QString& credits) {
  // Anchored, so the whole text must match: "12", "1.5", ".5", "5." and "" pass; "1.2.3", "-1" and
  // "2,5" fail.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*\\.?[0-9]*")));
  return pattern.match(credits).hasMatch();
}

QString creditsShown(const QString& stored) {
  QString shown = stored;
  shown.replace(QLatin1Char(','), QLatin1Char('.'));
  // Only commas turned into points are tried: "1,2,3" becomes "1.2.3", which fails, so the stored
  // text is returned unchanged.
  return isCreditsText(shown) ? shown : stored;
}

std::array<std::optional<PerformanceRow>, kPerformanceRowCount> loadPerformanceRows(Connection& connection,
                                                                                    const PerformancePeriod& period) {
  std::array<std::optional<PerformanceRow>, kPerformanceRowCount> rows;
  // Rows come in rowid order, so the first stored copy of a number is the one kept.
  Query query(connection, QStringLiteral("select %1 from xy where %2 order by rowid").arg(kRowColumns, kPeriodCondition));
  bindPeriod(query, period);
  query.forEach([&rows](const Row& r) {
    const QString number = r.at(0).toString();
    // `no` is compared as text: only "1" to "10" fill an entry, so "01" is skipped, and an entry
    // already filled keeps its earliest copy.
    for (int k = 1; k <= kPerformanceRowCount; ++k)
      if (number == QString::number(k) && !rows[size_t(k - 1)]) rows[size_t(k - 1)] = rowFrom(r, 0);
    return true;
  });
  return rows;
}

std::optional<PerformanceRow> loadPerformanceRow(Connection& connection, const PerformancePeriod& period, int number) {
  requireRowNumber(number);
  Query query(connection,
              QStringLiteral("select %1 from xy where %2 and no = :no order by rowid limit 1").arg(kRowColumns, kPeriodCondition));
  bindPeriod(query, period);
  query.bindText(QStringLiteral("no"), QString::number(number)).openFirst();
  if (query.isEmpty()) return std::nullopt;
  return rowFrom(query.row(0), 0);
}

qint64 findPerformanceRow(Connection& connection, const PerformancePeriod& period, int number) {
  requireRowNumber(number);
  Query query(connection,
              QStringLiteral("select rowid from xy where %1 and no = :no order by rowid limit 1").arg(kPeriodCondition));
  bindPeriod(query, period);
  query.bindText(QStringLiteral("no"), QString::number(number)).openFirst();
  return query.isEmpty() ? 0 : query.first(0).toString().toLongLong();
}

qint64 insertPerformanceRow(Connection& connection, const PerformancePeriod& period, int number) {
  requireEditable(period);
  requireRowNumber(number);
  Query insert(connection, QStringLiteral("insert into xy (no, a, id, tahun, semester) "
                                          "values (:no, :a, :id, :tahun, :semester)"));
  bindPeriod(insert, period);
  insert.bindText(QStringLiteral("no"), QString::number(number)).exec();
  return connection.db().getLastInsertRowid();
}

SaveOutcome savePerformanceRow(Connection& connection, const PerformancePeriod& period, int number,
                               const PerformanceFields& fields) {
  requireEditable(period);
  requireRowNumber(number);
  requireCredits(fields.assignedCredits);
  requireCredits(fields.performanceCredits);
  // The read of the stored row and the write share this transaction; a throw before commit rolls
  // it back in the destructor, so nothing changes.
  SQLite::Transaction transaction(connection.db());
  const std::optional<PerformanceRow> stored = loadPerformanceRow(connection, period, number);
  SaveOutcome outcome;
  outcome.inserted = !stored;
  // A new row holds no credits, so a Held recommendation writes an empty `h`.
  const QString held = stored ? stored->creditedCredits : QString();
  const PerformanceFields before = stored ? stored->fields : PerformanceFields();
  const QString assignedCredits = storedSpelling(fields.assignedCredits, before.assignedCredits);
  const QString performanceCredits = storedSpelling(fields.performanceCredits, before.performanceCredits);
  outcome.written = applyRecommendation(fields.recommendation, performanceCredits, held);
  // Where the recommendation credits what the row holds, an update leaves `h` as it is stored.
  const bool keepsHeld = creditRule(fields.recommendation) == CreditRule::Held;
  QString sql;
  if (outcome.inserted) {
    sql = QStringLiteral("insert into xy (no, a, b, c, d, e, f, g, h, i, j, id, tahun, semester) "
                         "values (:no, :a, :b, :c, :d, :e, :f, :g, :h, :i, :j, :id, :tahun, :semester)");
  } else {
    // No limit: every copy of this number for this lecturer and period receives the same values.
    sql = QStringLiteral("update xy set b = :b, c = :c, d = :d, e = :e, f = :f, g = :g, i = :i, j = :j%1 "
                         "where %2 and no = :no")
              .arg(keepsHeld ? QString() : QStringLiteral(", h = :h"), kPeriodCondition);
  }
  Query write(connection, sql);
  bindPeriod(write, period);
  write.bindText(QStringLiteral("no"), QString::number(number))
      .bindText(QStringLiteral("b"), fields.activity)
      .bindText(QStringLiteral("c"), fields.category)
      .bindText(QStringLiteral("d"), fields.assignment)
      .bindText(QStringLiteral("e"), assignedCredits)
      .bindText(QStringLiteral("f"), fields.period)
      .bindText(QStringLiteral("g"), fields.evidence)
      .bindText(QStringLiteral("i"), fields.recommendation)
      .bindText(QStringLiteral("j"), outcome.written.performance);
  // `:h` is bound only when the statement names it: the insert, or an update whose rule is not
  // Held.
  if (outcome.inserted || !keepsHeld) write.bindText(QStringLiteral("h"), outcome.written.credited);
  // Zero changes means nothing was written; the throw lets the transaction roll back.
  if (write.exec() < 1) throw PerformanceError(QStringLiteral("Baris %1 tidak tersimpan").arg(number));
  transaction.commit();
  return outcome;
}

int deletePerformanceRow(Connection& connection, const PerformancePeriod& period, int number) {
  requireEditable(period);
  requireRowNumber(number);
  SQLite::Transaction transaction(connection.db());
  Query remove(connection, QStringLiteral("delete from xy where %1 and no = :no").arg(kPeriodCondition));
  bindPeriod(remove, period);
  // Every copy of this number goes; 0 is returned when none was stored.
  const int removed = remove.bindText(QStringLiteral("no"), QString::number(number)).exec();
  transaction.commit();
  return removed;
}

}  // namespace store
