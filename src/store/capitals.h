#pragma once
// The one rule by which the program turns text into capitals: the upper-casing boxes use it on
// every change the user makes, and the store on the office's passwords, so that a text typed,
// pasted or stored is the same text.

#include <QString>

namespace store {

// `text` with each character (each code point: a surrogate pair stays together) turned by itself
// into its one capital character (Unicode's simple upper-case mapping). A character without a
// one-character capital ("ß", the ligature "ﬁ") stays as it is, and so does one whose capital
// would take another number of UTF-16 units: the text keeps its length, and every position in it
// (a box's cursor) stays where it was. Capitals stay as they are.
QString toCapitalsKeepingLength(const QString& text);

}  // namespace store
