/*
 * Fills a platform::DialogCaptions with the Indonesian texts and installs that set through
 * platform::installCaptions.
 */
#include "app/uMessageDlgIndonesia.h"

namespace app {

platform::DialogCaptions indonesianCaptions() {
  platform::DialogCaptions c;
  c.warning = QStringLiteral("Peringatan");
  c.error = QStringLiteral("Kesalahan");
  c.information = QStringLiteral("Informasi");
  c.confirm = QStringLiteral("Konfirmasi");
  // An ampersand marks the following letter as the button's keyboard accelerator, as in Qt labels.
  c.yes = QStringLiteral("&Ya");
  c.no = QStringLiteral("&Tidak");
  c.ok = QStringLiteral("OK");
  c.cancel = QStringLiteral("Batal");
  c.help = QStringLiteral("&Panduan");
  c.noHelp = QStringLiteral("Panduan tidak tersedia");
  c.helpTitle = QStringLiteral("Panduan");
  // Abort and Cancel both read "Batal"; only Abort carries an accelerator.
  c.abort = QStringLiteral("&Batal");
  c.retry = QStringLiteral("&Ulang");
  c.ignore = QStringLiteral("A&cuh");
  c.all = QStringLiteral("&Semua");
  c.noToAll = QStringLiteral("T&idak untuk Semua");
  c.yesToAll = QStringLiteral("Ya untuk S&emua");
  return c;
}

void installIndonesianCaptions() { platform::installCaptions(indonesianCaptions()); }

}  // namespace app
