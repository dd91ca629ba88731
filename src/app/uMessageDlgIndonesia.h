#pragma once
// The Indonesian titles and button texts of the standard dialogs.

#include "platform/dialogs.h"

namespace app {

platform::DialogCaptions indonesianCaptions();

// Installs the Indonesian texts; the program does this once, before any window exists.
void installIndonesianCaptions();

}  // namespace app
