#include "app/resource_writer.h"

#include <QFile>
#include <QSaveFile>

#include "store/safe_remove.h"

namespace app {

bool writeResource(const QString& resource, const QString& target, QString* error) {
  QFile in(resource);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("%1: %2").arg(resource, in.errorString());
    return false;
  }
  // The file is the program's own: a link in its place is replaced, never written through as
  // QSaveFile would.
  if (!store::removeLinkAt(target)) {
    *error = QStringLiteral("%1: a link stands there that cannot be removed").arg(target);
    return false;
  }
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit()) {
    *error = QStringLiteral("%1: %2").arg(target, out.errorString());
    return false;
  }
  return true;
}

}  // namespace app
