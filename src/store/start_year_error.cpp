/*
 * Builds the Indonesian message naming the start year that is not a number.
 */
#include "store/start_year_error.h"

namespace store {

StartYearError::StartYearError(const QString& startYear)
    : IndonesianError(QStringLiteral("Periode Awal \"%1\" bukan angka tahun").arg(startYear)) {}

}  // namespace store
