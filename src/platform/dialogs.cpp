#include "platform/dialogs.h"

#include <QFileInfo>

namespace platform {
namespace {
DialogCaptions& installed() {
  static DialogCaptions c;
  return c;
}
}  // namespace

const DialogCaptions& captions() { return installed(); }
void installCaptions(const DialogCaptions& c) { installed() = c; }

void Dialogs::typed(const QString& text, Icon icon) {
  const DialogCaptions& c = captions();
  const QString title = icon == Icon::Warning ? c.warning : icon == Icon::Error ? c.error : c.information;
  message(title, text, icon);
}

void Dialogs::information(const QString& text) { message(QStringLiteral("Informasi"), text, Icon::Information); }
void Dialogs::error(const QString& text) { message(QStringLiteral("Kesalahan"), text, Icon::Error); }
void Dialogs::error(const std::exception& e) { error(QString::fromUtf8(e.what())); }

QString Dialogs::saveFileOfType(const QString& filter, const QString& startPath, const QString& suffix) {
  QString path = saveFileName(filter, startPath);
  if (path.isEmpty()) return {};
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  if (QFileInfo::exists(path) &&
      !confirm(QStringLiteral("File \"%1\" sudah ada.\nApakah file tersebut akan diganti?").arg(QFileInfo(path).fileName())))
    return {};
  return path;
}

}  // namespace platform
