#include "editors/setting.h"

TForm11::TForm11(app::Application& application)
    : PendingForm(application, QStringLiteral("Form11"), QStringLiteral("Form11")) {}
