#pragma once
// Settings that replace values the program would otherwise have built in. They live in
// "kompilasi.ini" beside the program (INI format); a missing file or key gives the built-in
// value.

#include <QString>

namespace store {

// The password an assessor account gets when the office resets it (key `asesor/password`).
QString assessorPassword(const QString& programFolder);

}  // namespace store
