#pragma once
// The conversions compilation applies to three columns of every appended row:
//   h      the credited credits: "0" put in front of its text, read as a number;
//   mulai, akhir   day numbers counted from 30 December 1899 (whole days of the source value)
//          plus a fixed time-of-day fraction.
// Both are also registered as SQL functions on a connection, so that one INSERT ... SELECT
// converts every row of a submission file.

#include <optional>

#include "store/value.h"

struct sqlite3;

namespace compile {

// The time-of-day fractions the appended day numbers carry.
inline constexpr double kMulaiFraction = 0.44417210648;
inline constexpr double kAkhirFraction = 0.45360821759;

// `h` as compilation stores it. Text (or bytes read as text) is taken with "0" put in front and
// must then be a decimal number: digits, at most one decimal mark (a point or a comma), an
// optional exponent; blanks around the text are ignored. Nothing else is a number: no sign, no
// hexadecimal, no thousands separators, no "inf" or "nan". An empty or NULL `h` gives 0; a value
// stored as a number is taken as it is. std::nullopt when the value is not a number.
std::optional<double> creditsValue(const store::Value& h);
std::optional<double> creditsValue(const QByteArray& text);

// The whole days of a `mulai` or `akhir` value, counted from 30 December 1899 (day 0). Reads a
// date written as year-month-day text ("2015-01-01", optionally followed by a time of day, which
// is ignored), a day number stored as a number or as its text (whole days taken, the fraction
// dropped), and NULL or empty text as day 0. std::nullopt for anything else, such as a date that
// does not exist.
std::optional<double> wholeDays(const store::Value& value);
std::optional<double> wholeDays(const QByteArray& text);

// Registers the SQL functions kompilasi_h(x) and kompilasi_hari(x, fraction) on `db`. They may be
// called only from top-level SQL (never from a view, trigger or schema of an attached file), and
// fail the statement with an error when a value does not convert.
void registerSqlFunctions(sqlite3* db);

}  // namespace compile
