#pragma once
// Removing the program's own entries without ever following a link found among them: a link
// (on Windows also a junction) is removed as the link itself, and what it points to is never
// read, listed or removed.

#include <QString>

namespace store {

// Removes what stands at `path`: a file, a link (as a link, never its target) or a folder with
// everything in it, following no link on the way. Nothing at `path` leaves nothing to do. False
// when an entry could not be removed; `failedEntry`, when given, then names the first one. The
// removal goes on past such an entry, so that everything else that can go does.
bool removeEntryWithoutFollowingLinks(const QString& path, QString* failedEntry);

}  // namespace store
