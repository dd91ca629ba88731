#pragma once
// What the report benchmarks share: text bound as the office stores it, and the best of a few
// timed rounds of two databases taking turns.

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

// The fastest of `repeats` rounds of each of two pieces of work, in milliseconds. The two take
// turns, round by round, so that a busy moment of the machine hits both alike.
struct Pair {
  double first = 1e300;
  double second = 1e300;
};
inline Pair bestTakingTurns(int repeats, const std::function<int()>& first, int* foundFirst,
                            const std::function<int()>& second, int* foundSecond) {
  Pair fastest;
  for (int i = 0; i < repeats; ++i) {
    fastest.first = std::min(fastest.first, best(1, first, foundFirst));
    fastest.second = std::min(fastest.second, best(1, second, foundSecond));
  }
  return fastest;
}

}  // namespace bench
