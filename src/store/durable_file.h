#pragma once
// Writing files so that they survive a power cut: a new file and the folder that lists it are
// flushed to disk before it replaces another, and the replacement is flushed before anything
// that relies on it (deleting the run's database) happens.

#include <QString>

namespace store {

// Flushes the contents of `path` to disk.
bool flushFile(const QString& path, QString* error);
// Flushes the folder `folder` itself (its list of names) to disk. Does nothing where the
// system flushes folders on its own.
bool flushFolder(const QString& folder, QString* error);
// Replaces `target` by `source` (in the same folder) in one step, not flushed to disk.
bool renameOver(const QString& source, const QString& target, QString* error);
// Replaces `target` by `source` (in the same folder) in one step that survives a power cut:
// the new file and its folder are flushed first, the rename after.
bool replaceDurably(const QString& source, const QString& target, QString* error);

// Gives `file` the second name `aside` (a hard link to the same contents), so that a later
// replacement of `file` does not free its blocks: they stay until `aside` is removed. False,
// changing nothing, where the disk has no hard links or `aside` is taken.
bool linkAside(const QString& file, const QString& aside);

// Removes whatever stands at the names of a scratch database and of the journals SQLite may have
// left beside it (a folder too, a link as the link), so that a later file of that name never
// meets a journal of an earlier one.
void removeScratchDatabase(const QString& database);

// The first name beside `database` where SQLite keeps a journal ("-journal", "-wal", "-shm") at
// which another thing than a file stands, one SQLite would look into: a link to something, a
// folder. SQLite opens no such entry, and the database with it. Empty when there is none.
QString journalThatIsNoFile(const QString& database);

}  // namespace store
