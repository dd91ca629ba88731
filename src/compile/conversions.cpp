/*
 * Converts the text, number or NULL values of the h, mulai and akhir columns to doubles, and
 * exposes those conversions as SQLite functions. Numbers pass straight through and NULL becomes 0.
 * Text is trimmed and then read by readDecimal for credits, or by readDate with a readDecimal
 * fallback for days. sqlH and sqlDay take the same paths through bytesOf, and turn a failed
 * conversion into a statement error.
 */
#include "compile/conversions.h"

#include <sqlite3.h>

#include <QDate>
#include <cmath>

namespace compile {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strips only space, tab, CR and LF from both ends; any other byte, such as a non-breaking space,
// stays and makes the number or date reader refuse the text.
QByteArray trimmed(const QByteArray& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && isBlank(text[from])) ++from;
  while (to > from && isBlank(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// Reads a plain decimal number: digits, an optional mark ('.' or ',') with digits, an optional
// exponent. At least one digit. The mark becomes a point so that the C-locale reader takes it.
std::optional<double> readDecimal(QByteArray s) {
  // Example: "12,5e-1" reads the digits 1 and 2, turns the comma into a point, reads 5, then the
  // exponent, and yields 1.25; "1e" and "," are refused.
  qsizetype i = 0;
  int digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    s[i] = '.';
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponentDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  // Any byte left over, such as a second decimal mark or a sign in front, rejects the whole text.
  if (i != s.size()) return std::nullopt;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The Julian day of 30 December 1899; subtracting it makes that date day 0, so 1 January 1900
// becomes 2.
const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

// "yyyy-mm-dd" (or with slashes), month and day of one or two digits, optionally followed by a
// blank or "T" and a time of day.
std::optional<double> readDate(const QByteArray& s) {
  qsizetype i = 0;
  // Reads at most maxDigits digits at i and gives -1 when fewer than minDigits came, so "2015-1-5"
  // passes but a five-digit year stops after four digits and fails the separator check.
  auto number = [&](int minDigits, int maxDigits) -> int {
    int n = 0, count = 0;
    while (i < s.size() && isDigit(s[i]) && count < maxDigits) n = n * 10 + (s[i++] - '0'), ++count;
    return count >= minDigits ? n : -1;
  };
  const int year = number(4, 4);
  if (year < 0 || i >= s.size() || (s[i] != '-' && s[i] != '/')) return std::nullopt;
  const char separator = s[i++];
  const int month = number(1, 2);
  if (month < 0 || i >= s.size() || s[i] != separator) return std::nullopt;
  ++i;
  const int day = number(1, 2);
  if (day < 0) return std::nullopt;
  if (i < s.size()) {
    // A time of day: hh:mm, optionally :ss and a fraction. It counts for nothing.
    if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
    ++i;
    if (number(1, 2) < 0 || i >= s.size() || s[i++] != ':' || number(2, 2) < 0) return std::nullopt;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (number(2, 2) < 0) return std::nullopt;
      if (i < s.size() && s[i] == '.') {
        ++i;
        if (number(1, 9) < 0) return std::nullopt;
      }
    }
    if (i != s.size()) return std::nullopt;
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return double(date.toJulianDay() - kDayZero);
}

// The bytes of a value as SQLite hands them to a function.
QByteArray bytesOf(sqlite3_value* v) {
  // The blob pointer is fetched before its length; an empty value has a null pointer and becomes
  // an empty array.
  const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
  return QByteArray(data ? data : "", sqlite3_value_bytes(v));
}

void sqlH(sqlite3_context* context, int, sqlite3_value** argv) {
  std::optional<double> result;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      result = 0.0;
      break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      result = sqlite3_value_double(argv[0]);
      break;
    default:
      result = creditsValue(bytesOf(argv[0]));
  }
  if (!result) {
    sqlite3_result_error(context, "kolom h bukan angka", -1);
    return;
  }
  sqlite3_result_double(context, *result);
}

void sqlDay(sqlite3_context* context, int, sqlite3_value** argv) {
  std::optional<double> days;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      days = 0.0;
      break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      // A stored number keeps only its whole days, so 42000.7 becomes 42000 before the fraction is
      // added.
      days = std::trunc(sqlite3_value_double(argv[0]));
      break;
    default:
      days = wholeDays(bytesOf(argv[0]));
  }
  if (!days) {
    sqlite3_result_error(context, "kolom mulai atau akhir bukan tanggal", -1);
    return;
  }
  // The second argument, the time-of-day fraction, is added to the whole days: "1900-01-01" with
  // 0.5 gives 2.5.
  sqlite3_result_double(context, *days + sqlite3_value_double(argv[1]));
}

}  // namespace

// The "0" in front makes empty or blank text read as 0 and ".5" as 0.5, while "-1" becomes "0-1"
// and is refused.
std::optional<double> creditsValue(const QByteArray& text) { return readDecimal("0" + trimmed(text)); }

std::optional<double> creditsValue(const store::Value& h) {
  switch (h.kind()) {
    case store::Value::Kind::Null:
      return 0.0;
    case store::Value::Kind::Integer:
    case store::Value::Kind::Real:
      return h.toDouble();
    default:
      return creditsValue(h.bytes());
  }
}

std::optional<double> wholeDays(const QByteArray& text) {
  const QByteArray s = trimmed(text);
  if (s.isEmpty()) return 0.0;
  if (std::optional<double> date = readDate(s)) return date;
  // A day number kept as text by a table that declares its columns as text.
  QByteArray digits = s;
  // A leading minus is taken off before readDecimal, which knows no sign, and is put back before
  // truncating: "-3.7" gives -3.
  const bool negative = digits.startsWith('-');
  if (negative) digits.remove(0, 1);
  if (std::optional<double> number = readDecimal(digits)) return std::trunc(negative ? -*number : *number);
  return std::nullopt;
}

std::optional<double> wholeDays(const store::Value& value) {
  switch (value.kind()) {
    case store::Value::Kind::Null:
      return 0.0;
    case store::Value::Kind::Integer:
    case store::Value::Kind::Real:
      return std::trunc(value.toDouble());
    default:
      return wholeDays(value.bytes());
  }
}

void registerSqlFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
  sqlite3_create_function_v2(db, "kompilasi_h", 1, flags, nullptr, sqlH, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "kompilasi_hari", 2, flags, nullptr, sqlDay, nullptr, nullptr, nullptr);
}

}  // namespace compile
