#pragma once

#include <QString>
#include <stdexcept>

namespace store {

// An obligation period's first year is not a number, so its later years cannot be counted.
class StartYearError : public std::runtime_error {
 public:
  explicit StartYearError(const QString& startYear);
};

}  // namespace store
