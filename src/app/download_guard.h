#pragma once
// What a download of a stored file may never replace in this run: the office's working
// database file, the program itself and the working folder.

#include "store/evidence_slot.h"

namespace app {
class Application;

store::DownloadGuard officeDownloadGuard(Application& application);

}  // namespace app
