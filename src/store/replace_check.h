#pragma once
// Whether a save can ever replace the working file: its folder must take a new file (the new
// archive is written beside it and renamed over it) and the file itself must not be read-only.
// The start asks this before it unpacks anything, so that a run never ends in saves that
// cannot succeed.

#include <QString>
#include <functional>

#include "store/working_archive.h"

namespace store {

// Why `workingFile` cannot be replaced by a save: FailureCause::NoAccess with the file or the
// folder concerned in `error` (readOnlyFile for the file; a folder where a file cannot be
// created and renamed); stuckEntry for what stands at a name a save writes and cannot be
// removed; ok when it can. The folder is tried under the names a save writes there.
ArchiveResult checkReplaceable(const QString& workingFile);

// True when a new file can be created, renamed and removed in `folder`; the system's error number
// (errno) of the failing step in `systemError` otherwise.
using FolderProbe = std::function<bool(const QString& folder, int* systemError)>;
// Replaces how checkReplaceable tries the folder (tests stand in for a folder that permissions do
// not close to the user running them); an empty function restores the real try.
void setFolderProbe(FolderProbe probe);

}  // namespace store
