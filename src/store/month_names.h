#pragma once
// Indonesian month names and the place-and-date line of the office identity record.

#include <QDate>
#include <QString>
#include <QStringList>

namespace store {

const QStringList& indonesianMonthNames();

// "<city>, <dd> <month name> <yyyy>", e.g. "BANDUNG, 05 Januari 2017".
QString placeAndDateLine(const QString& city, const QDate& date);

}  // namespace store
