/*
 * The dialog captions live in one shared object that installCaptions overwrites. The typed,
 * information and error helpers pick a title and pass it to the implementation's message.
 * saveFileOfType adds the missing suffix and asks before an existing file is replaced.
 */
#include "platform/dialogs.h"

#include <QFileInfo>

#include "store/indonesian_error.h"

namespace platform {
namespace {
// A function-local static, built with the English defaults on first use.
DialogCaptions& installed() {
  static DialogCaptions c;
  return c;
}
}  // namespace

const DialogCaptions& captions() { return installed(); }
void installCaptions(const DialogCaptions& c) { installed() = c; }

// Both Icon::None and Icon::Information take the information caption.
void Dialogs::typed(const QString& text, Icon icon) {
  const DialogCaptions& c = captions();
  const QString title = icon == Icon::Warning ? c.warning : icon == Icon::Error ? c.error : c.information;
  message(title, text, icon);
}

void Dialogs::information(const QString& text) { message(QStringLiteral("Informasi"), text, Icon::Information); }
void Dialogs::error(const QString& text) { message(QStringLiteral("Kesalahan"), text, Icon::Error); }
void Dialogs::error(const QString& lead, const std::exception& e) {
  const QString text = QString::fromUtf8(e.what());
  error(dynamic_cast<const store::IndonesianError*>(&e) ? text : withDetail(lead, text));
}

// A detail made only of whitespace gives the lead alone.
QString withDetail(const QString& lead, const QString& detail) {
  const QString shown = detail.trimmed();
  return shown.isEmpty() ? lead : lead + QStringLiteral("\nKeterangan: ") + shown;
}

QString Dialogs::saveFileOfType(const QString& filter, const QString& startPath, const QString& suffix) {
  QString path = saveFileName(filter, startPath);
  if (path.isEmpty()) return {};
  // Case is ignored: "laporan.PDF" is kept as it is, while "laporan" becomes "laporan.pdf".
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  if (QFileInfo::exists(path) &&
      !confirm(QStringLiteral("File \"%1\" sudah ada.\nApakah file tersebut akan diganti?").arg(QFileInfo(path).fileName())))
    return {};
  return path;
}

}  // namespace platform
