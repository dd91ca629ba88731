#include "editors/list.h"

TForm12::TForm12(app::Application& application)
    : PendingForm(application, QStringLiteral("Form12"), QStringLiteral("Cek List")) {}
