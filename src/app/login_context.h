#pragma once
// The login context of a run: who works and on which period. The main window shows it in its
// hidden controls; every other window reads and writes it through TForm1::loginContext() and
// TForm1::setLoginContext(), never through those controls by name.

#include <QString>
#include <array>

namespace app {

struct LoginContext {
  QString user;        // login name of the row that holds the context (`jpt`)
  QString fullName;    // `aj`
  QString year;        // academic year (`x`)
  QString semester;    // `y`
  QString lecturerId;  // `id`: the lecturer whose rows the editors work on; empty for an office
  QString position;    // functional position (`no`)
  std::array<QString, 6> thresholds;  // status thresholds `b1` .. `b6`
};

}  // namespace app
