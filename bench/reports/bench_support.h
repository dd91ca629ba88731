#pragma once
// What the report benchmarks share: text bound as the office stores it, and the best of a few
// timed rounds.

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <functional>
#include <string>

#include "store/text_codec.h"

namespace bench {

inline std::string cp1252(const QString& s) { return text::toCp1252(s).toStdString(); }

// The fastest of `repeats` rounds, in milliseconds; `round` returns what it found.
inline double best(int repeats, const std::function<int()>& round, int* found) {
  double fastest = 1e300;
  for (int i = 0; i < repeats; ++i) {
    QElapsedTimer timer;
    timer.start();
    *found = round();
    fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
  }
  return fastest;
}

}  // namespace bench
