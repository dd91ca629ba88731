/*
 * Upper-cases text one code point at a time. A capital is kept only when it takes as many UTF-16
 * units as the character it replaces, so the output always has the input's length.
 */
#include "store/capitals.h"

namespace store {
namespace {

int utf16Units(char32_t codePoint) { return QChar::requiresSurrogates(codePoint) ? 2 : 1; }

void appendCodePoint(QString& text, char32_t codePoint) {
  if (QChar::requiresSurrogates(codePoint)) {
    text.append(QChar(QChar::highSurrogate(codePoint)));
    text.append(QChar(QChar::lowSurrogate(codePoint)));
  } else {
    text.append(QChar(char16_t(codePoint)));
  }
}

}  // namespace

QString toCapitalsKeepingLength(const QString& text) {
  QString capitals;
  capitals.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const QChar unit = text.at(i);
    // A high surrogate counts as a pair only when a low surrogate follows it; at the end of the
    // text it is taken alone.
    const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    // A lone surrogate is taken as the code point of its own value, which has no capital.
    const char32_t character = pair ? QChar::surrogateToUcs4(unit, text.at(i + 1)) : char32_t(unit.unicode());
    const char32_t capital = QChar::toUpper(character);
    // For example, "a" (one unit) becomes "A" (one unit), while a character whose capital would
    // need a different number of units stays itself.
    appendCodePoint(capitals, utf16Units(capital) == utf16Units(character) ? capital : character);
    i += pair ? 2 : 1;
  }
  return capitals;
}

}  // namespace store
