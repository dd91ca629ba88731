#include "store/start_year_error.h"

namespace store {

StartYearError::StartYearError(const QString& startYear)
    : std::runtime_error(QStringLiteral("Periode Awal \"%1\" bukan angka tahun").arg(startYear).toStdString()) {}

}  // namespace store
