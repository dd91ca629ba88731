/*
 * Hashes office passwords into libsodium's self-describing Argon2 strings and checks a typed
 * password against such a hash or against a value still kept in the clear.
 */
#include "store/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace store {
namespace {

void initSodium() {
  // The static runs sodium_init once per process; if that start failed, every later call throws
  // again.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString hashPassword(const QString& password) {
  initSodium();
  const QByteArray utf8 = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("the password cannot be hashed");
  return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

PasswordCheck checkPassword(const QString& stored, const QString& typed) {
  if (stored.isEmpty()) return {};
  // A value without the "$argon2" prefix is compared as plain text and reported as stored in the
  // clear.
  if (!isPasswordHash(stored)) return {stored == typed, true};
  initSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = typed.toUtf8();
  return {crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0, false};
}

}  // namespace store
