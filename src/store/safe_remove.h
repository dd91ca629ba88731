#pragma once
// Removing what stands at a name the program owns, whatever it is, without ever reaching through
// a link found there: a file, a link (removed as the link, its target untouched) or a folder tree
// (each link inside removed as a link).

#include <QString>

namespace store {

// Removes the entry at `path`: a file or a link itself, a folder with everything in it, never
// following a link and never entering a folder on another disk than the one holding it (a disk
// mounted there is not the program's: it stays whole, and is the entry that could not be
// removed). True when nothing stands at `path` any more (also when nothing stood there).
// Otherwise false, with the entry that could not be removed (`path` or one inside it) in
// `failedEntry` and the system's error number of that removal in errno.
bool removeEntryWithoutFollowingLinks(const QString& path, QString* failedEntry = nullptr);

// Removes the folder standing at `path`, with everything in it, as
// removeEntryWithoutFollowingLinks does; anything else found at `path` (a file, a link, even one
// put there during the removal) stays. True when no folder stands at `path` any more.
bool removeFolderWithoutFollowingLinks(const QString& path, QString* failedEntry = nullptr);

// Removes a link (on Windows also a junction) standing at `path`, as a link: what it points to is
// never touched, and anything else at `path` stays. False when a link there could not be removed.
bool removeLinkAt(const QString& path);

}  // namespace store
