#pragma once
// Office passwords are kept as libsodium password hashes. A password stored by an older file
// in the clear still matches, so that the login can replace it by its hash.

#include <QString>

namespace store {

QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);

struct PasswordCheck {
  bool matches = false;
  bool storedInClear = false;  // the stored value should be replaced by a hash
};
PasswordCheck checkPassword(const QString& stored, const QString& typed);

}  // namespace store
