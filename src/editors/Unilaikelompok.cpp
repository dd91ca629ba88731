#include "editors/Unilaikelompok.h"

TRnilaikelompok::TRnilaikelompok(app::Application& application)
    : PendingForm(application, QStringLiteral("Rnilaikelompok"), QStringLiteral("Rnilaikelompok")) {}
