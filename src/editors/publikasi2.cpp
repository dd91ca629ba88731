#include "editors/publikasi2.h"

TForm8::TForm8(app::Application& application)
    : PendingForm(application, QStringLiteral("Form8"), QStringLiteral("PUBLIKASI ILMIAH PROFESOR")) {}
