/*
 * Reads overrides from the program folder's INI file, opening it anew on every lookup and falling
 * back to the given built-in value.
 */
#include "store/settings.h"

#include <QDir>
#include <QSettings>

namespace store {
namespace {

QString programSetting(const QString& programFolder, const QString& key, const QString& builtIn) {
  const QSettings settings(QDir(programFolder).filePath(QStringLiteral("kompilasi.ini")), QSettings::IniFormat);
  return settings.value(key, builtIn).toString();
}

}  // namespace

QString assessorPassword(const QString& programFolder) {
  return programSetting(programFolder, QStringLiteral("asesor/password"), QStringLiteral("97162"));
}

}  // namespace store
