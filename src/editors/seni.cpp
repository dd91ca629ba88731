#include "editors/seni.h"

TForm7::TForm7(app::Application& application)
    : PendingForm(application, QStringLiteral("Form7"), QStringLiteral("KARYA SENI MONOMENTAL")) {}
