#include "editors/PATEN.h"

TForm6::TForm6(app::Application& application)
    : PendingForm(application, QStringLiteral("Form6"), QStringLiteral("KARYA TEKNOLOGI (PATEN)")) {}
