#pragma once
// The working database file and the submission files: zip archives holding the one entry
// "ds.dat", without folder or password. Extraction takes only that entry, to a name the caller
// chooses; packing writes a new archive beside the target, checks it and renames it over the
// target, so the office always keeps a good file.

#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "store/failure_cause.h"

namespace store {

inline const QString kDatabaseEntry = QStringLiteral("ds.dat");
// The room an unpacked database of `bytes` needs on its disk: its own; SQLite's journal of the
// first changes, which holds a page of the database at most once (and of a large database no more
// than the run's first changes touch, kMostJournalOfTheFirstChanges); and the other files the run
// writes into the working folder, the report templates (kRunFiles). At most twice the database and
// a megabyte.
constexpr qint64 kMostJournalOfTheFirstChanges = 64 << 20;
constexpr qint64 kRunFiles = 1 << 20;
constexpr qint64 roomToUnpack(qint64 bytes) {
  return bytes + std::min(bytes, kMostJournalOfTheFirstChanges) + kRunFiles;
}

// Whole megabytes, rounded up, as the user is told a room needed: never understated.
constexpr qint64 wholeMegabytes(qint64 bytes) { return (bytes + (1 << 20) - 1) >> 20; }

// The room to ask for a file of about `bytes` that a step writes: those bytes, an eighth more for
// an estimate's error, and a block of the file system.
constexpr qint64 roomToWrite(qint64 bytes) { return bytes + bytes / 8 + (4 << 10); }

struct ArchiveResult {
  bool ok = false;
  QString error;
  // Set when the failure is a lack of room on the target's disk: the bytes the work needs there.
  qint64 spaceNeeded = 0;
  // With spaceNeeded: the folder on whose disk the room lacked.
  QString roomFolder{};
  // An entry at one of the program's own names (program_temporaries.h) that stood in the way and
  // could not be removed.
  QString stuckEntry{};
  // Why it failed, where the system said so (FailureCause::NoRoom whenever spaceNeeded is set).
  FailureCause cause = FailureCause::Unknown;
  explicit operator bool() const { return ok; }
  bool outOfSpace() const { return !ok && spaceNeeded > 0; }
};

// A failure of a file operation whose system error number was `systemError` (errno).
ArchiveResult fileFailure(const QString& error, int systemError);
// The failure `e`, with its cause.
ArchiveResult failureOf(const std::exception& e);
// A file refused for what it holds (FailureCause::Unsuitable), `error` saying why.
ArchiveResult unsuitableFile(const QString& error);
// A lack of room in `folder`'s disk, where the work needs `needed` bytes.
ArchiveResult noRoomIn(const QString& folder, qint64 needed, const QString& error);
// The entry `entry` at a name of the program's own, which could not be removed (errno
// `systemError`).
ArchiveResult stuckTemporary(const QString& entry, int systemError);

// True when `file` exists and its mode forbids writing it: a file the user made read-only, which
// the program never replaces, whoever runs it.
bool readOnlyFile(const QString& file);

// Called with the share of the work done, 0.0 to 1.0.
using Progress = std::function<void(double)>;

// Streams the entry "ds.dat" of `archive` into `target` (replaced only when the whole entry was
// read and its checksum matched). Entry names never choose a path. Only a stored or deflated entry
// without a password, the archive's one "ds.dat", is taken: one packed by any other method or
// locked with a password, an archive with two entries of that name, and an entry that declares more
// than its archive can hold are refused as unsuitable (FailureCause::Unsuitable, the error saying
// what was found) before anything is written. One whose declared size does not fit on the target's
// disk (roomToUnpack) is refused before anything is written (outOfSpace()), one that inflates
// beyond its declared size as soon as it does. A copy that the disk fills up during (no space left,
// or a short write with the disk short of the rest) is outOfSpace() too. The space of the `target`
// being replaced (and of its journals) counts as free: when the entry fits only in that space, the
// old file goes first. Journals SQLite left beside `target` are removed before the new database
// takes its place. `digest`, when given, receives the digest (ContentDigest) of every byte of
// `archive` as the unpacking read it, taken along with the entry's one reading; it stays empty when
// the unpacking failed or a byte could not be read for it.
ArchiveResult extractDatabase(const QString& archive, const QString& target, const Progress& progress = {},
                              std::optional<quint64>* digest = nullptr);

// The free space, in bytes, of the disk that holds `folder`; negative when the system does not
// say.
using FreeSpace = std::function<qint64(const QString& folder)>;
// Replaces how extractDatabase measures free space (tests stand in for a nearly full disk); an
// empty function restores the system's measure.
void setFreeSpaceSource(FreeSpace source);

enum class PackMethod { Automatic, Store, Deflate };

// Chooses how to pack a database: stored when its sampled contents hardly compress
// (evidence files), deflated when they do (text).
PackMethod chooseMethod(const QString& database);

// About the bytes the archive of `database` packed by `method` takes: the database's size
// stored, or as much as its sampled contents deflate to.
qint64 packedSizeEstimate(const QString& database, PackMethod method = PackMethod::Automatic);

// Packs `database` as the entry "ds.dat" into a new archive `archive`. The archive is written
// to a temporary file beside it (`written` is called then, while it is flushed to disk),
// checked (it opens, its one entry is "ds.dat" of the database's size and begins with
// `expectedHead`), asked `mayReplace` when given and renamed over `archive`, and the rename
// flushed. A read-only `archive` is refused (FailureCause::NoAccess) before anything is written,
// and so is one whose temporary name holds what cannot be removed (stuckEntry). A disk that
// lacks room names `archive`'s folder and about the archive's size.
// On failure `archive` is untouched and no temporary file stays behind (nor one of an
// earlier pack that was cut short).
ArchiveResult packDatabase(const QString& database, const QString& archive,
                           PackMethod method = PackMethod::Automatic, const Progress& progress = {},
                           const QByteArray& expectedHead = {},
                           const std::function<ArchiveResult()>& mayReplace = {},
                           const std::function<void()>& written = {});

// Removes the temporary file that packing into `archive` writes beside it (the program's own
// name, program_temporaries.h), left behind when a pack was cut short. No other file beside
// `archive` is touched.
void removePackTemporaries(const QString& archive);

// True when `archive` is a zip whose only entry is "ds.dat" (of `expectedSize` bytes unless
// negative, beginning with `expectedHead`). With `readAll` the whole entry is read and its
// checksum compared. An entry neither stored nor deflated is refused, as extractDatabase does.
ArchiveResult verifyArchive(const QString& archive, qint64 expectedSize = -1, const QByteArray& expectedHead = {},
                            bool readAll = true);

}  // namespace store
