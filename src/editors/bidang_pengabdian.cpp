#include "editors/bidang_pengabdian.h"

TForm16::TForm16(app::Application& application)
    : PendingForm(application, QStringLiteral("Form16"), QStringLiteral("Form16")) {}
