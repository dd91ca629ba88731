#include "editors/identitas.h"

TForm2::TForm2(app::Application& application)
    : PendingForm(application, QStringLiteral("Form2"), QStringLiteral("IDENTITAS DOSEN")) {}
