#include "editors/profesor.h"

TForm18::TForm18(app::Application& application)
    : PendingForm(application, QStringLiteral("Form18"), QStringLiteral("Kesimpulan dan Cetak")) {}
