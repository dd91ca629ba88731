#pragma once
// The lecturer conclusion record of one lecturer, academic year and semester, as the
// conclusion menu finds it, and the empty record it adds when there is none.

#include <QString>

namespace store {

class Connection;

struct ConclusionKey {
  QString lecturerId;
  QString year;
  QString semester;
};

// Whether the lecturer holds a conclusion record of that year and semester.
bool lecturerConclusionExists(Connection& connection, const ConclusionKey& key);

// Adds the lecturer's empty conclusion record of that year and semester (record type, year,
// semester and lecturer id only), unless there is one already. An office without a lecturer
// id adds nothing: a record without a lecturer would appear in every recap and travel upward.
// True when a record was added.
bool addEmptyLecturerConclusion(Connection& connection, const ConclusionKey& key);

}  // namespace store
