#pragma once
// Data-driven tests that run once per compilation level.

#include <QtTest>

#include "store/level.h"

namespace levels {

// Adds the column "level" with a row per level, named after it.
inline void addRows() {
  QTest::addColumn<int>("level");
  for (store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty})
    QTest::newRow(qPrintable(store::level(id).name)) << int(id);
}

// The level of the current row.
inline store::LevelId current() {
  return store::LevelId(*static_cast<int*>(QTest::qData("level", qMetaTypeId<int>())));
}

}  // namespace levels
