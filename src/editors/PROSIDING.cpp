#include "editors/PROSIDING.h"

TForm4::TForm4(app::Application& application)
    : PendingForm(application, QStringLiteral("Form4"), QStringLiteral("PROSIDING INTERNASIONAL")) {}
