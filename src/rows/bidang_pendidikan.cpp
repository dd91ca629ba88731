#include "rows/bidang_pendidikan.h"

TForm14::TForm14(app::Application& application)
    : PendingForm(application, QStringLiteral("Form14"), QStringLiteral("Form14")) {}
