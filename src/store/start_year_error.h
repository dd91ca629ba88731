#pragma once

#include <QString>

#include "store/indonesian_error.h"

namespace store {

// An obligation period's first year is not a number, so its later years cannot be counted.
class StartYearError : public IndonesianError {
 public:
  explicit StartYearError(const QString& startYear);
};

}  // namespace store
