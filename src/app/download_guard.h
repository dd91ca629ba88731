#pragma once
// What a download of a stored file may replace. Never the files the system uses: in the
// program's folder the working database file of any level (programs of several levels may
// share one folder) and its lock, the settings file "kompilasi.ini" and the programs; the
// working folder and everything in it. Any other existing file only after the user agreed to
// replace it, asked about that very file.

#include "store/evidence_slot.h"

namespace app {
class Application;

store::DownloadGuard officeDownloadGuard(Application& application);

}  // namespace app
