#include "editors/ASESOR.h"

TForm10::TForm10(app::Application& application)
    : PendingForm(application, QStringLiteral("Form10"), QStringLiteral("IDENTITAS ASESOR")) {}
