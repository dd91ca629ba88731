/*
 * Finds and adds the conclusion row of xy for one lecturer, year and semester. The add runs its
 * check and its insert inside one transaction, which is committed only after the insert.
 */
#include "store/lecturer_conclusion.h"

#include <SQLiteCpp/Transaction.h>

#include "store/connection.h"
#include "store/query.h"
#include "store/xy_table.h"

namespace store {

bool lecturerConclusionExists(Connection& connection, const ConclusionKey& key) {
  Query q(connection, QStringLiteral("select 1 from xy where a = 'kesimpulan' and id = :id and tahun = :tahun "
                                     "and semester = :semester limit 1"));
  // openFirst reads at most one row (the query's limit 1); the record exists when that result is
  // not empty.
  return !q.bindText(QStringLiteral("id"), key.lecturerId)
              .bindText(QStringLiteral("tahun"), key.year)
              .bindText(QStringLiteral("semester"), key.semester)
              .openFirst()
              .isEmpty();
}

bool addEmptyLecturerConclusion(Connection& connection, const ConclusionKey& key) {
  // Returns before the transaction begins, so an empty id touches nothing.
  if (key.lecturerId.isEmpty()) return false;
  SQLite::Transaction transaction(connection.db());
  // Returning here destroys the transaction uncommitted, and SQLiteCpp rolls it back; the read
  // alone changed nothing.
  if (lecturerConclusionExists(connection, key)) return false;
  Query insert(connection, QStringLiteral("insert into xy (a, tahun, semester, id) values (:a, :tahun, :semester, :id)"));
  insert.bindText(QStringLiteral("a"), xy::type::kConclusion)
      .bindText(QStringLiteral("tahun"), key.year)
      .bindText(QStringLiteral("semester"), key.semester)
      .bindText(QStringLiteral("id"), key.lecturerId)
      .exec();
  transaction.commit();
  return true;
}

}  // namespace store
