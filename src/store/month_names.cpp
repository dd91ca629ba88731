/*
 * Builds Indonesian date text from a static table of month names indexed from zero, as used for
 * the place-and-date line.
 */
#include "store/month_names.h"

namespace store {

// The list is built once, on the first call; index 0 is Januari.
const QStringList& indonesianMonthNames() {
  static const QStringList names = {
      QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
      QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
      QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
      QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
  return names;
}

// The day is padded to two digits and the year to four. The month 1..12 maps to index 0..11, so 30
// November 2024 gives "<city>, 30 November 2024".
QString placeAndDateLine(const QString& city, const QDate& date) {
  return QStringLiteral("%1, %2 %3 %4")
      .arg(city)
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(indonesianMonthNames().at(date.month() - 1))
      .arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace store
