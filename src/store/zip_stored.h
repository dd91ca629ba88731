#pragma once
// Fast paths for archives with one entry. A stored entry's bytes are copied by the kernel
// (copy_file_range) while the checksum is computed on a second thread from the page cache; a
// deflated entry is packed and unpacked by the fast streaming deflate of ISA-L (a plain raw
// deflate stream, as any zip program writes and reads). libzip still opens and checks every
// archive; these functions only move the bytes. Each writes a new file: one where anything (a
// link too) still stands at its name fails, so that no write goes through a link.

#include <QFileDevice>
#include <QString>
#include <functional>

namespace store {

class ContentDigest;

struct StoredEntry {
  qint64 dataOffset = -1;  // where the entry's bytes begin in the archive
  qint64 size = 0;
  quint32 crc = 0;
  int method = 0;             // 0 stored, 8 deflated
  qint64 compressedSize = 0;  // bytes in the archive
};

// Finds the bytes of the entry with central directory position `index` in `archive`, stored
// or deflated. False when the archive's structure does not say so plainly.
bool locateEntry(const QString& archive, qint64 index, StoredEntry* entry, QString* error);

// Inflates the deflated `entry` of `archive` into the new file `target`, checking its size and
// checksum. `diskFull`, when given, tells whether a failure was a write that found no room left.
// `digest`, when given, is fed the entry's bytes in the archive, in order, as they are read.
bool inflateEntry(const QString& archive, const StoredEntry& entry, const QString& target,
                  const std::function<void(double)>& progress, QString* error, bool* diskFull = nullptr,
                  ContentDigest* digest = nullptr);

// Writes `source` as the one deflated entry "ds.dat" of a new zip archive `target` (Zip64 when
// the entry needs it).
bool writeDeflatedArchive(const QString& source, const QString& target, const std::function<void(double)>& progress,
                          QString* error);

// Copies `size` bytes at `offset` of `source` into the new file `target` and compares their
// checksum with `crc`. `diskFull` and `digest` as for inflateEntry.
bool copyAndCheck(const QString& source, qint64 offset, qint64 size, quint32 crc, const QString& target,
                  const std::function<void(double)>& progress, QString* error, bool* diskFull = nullptr,
                  ContentDigest* digest = nullptr);

// Whether the writes to `file` failed because its disk had no room left.
bool ranOutOfSpace(const QFileDevice& file);

// Copies the whole file `source` into the new file `target`, by the kernel where it can. The
// copy is not flushed to disk: it is a scratch file.
bool copyFile(const QString& source, const QString& target, QString* error);

// Writes `source` as the one stored entry "ds.dat" of a new zip archive `target` (Zip64 when
// the entry needs it).
bool writeStoredArchive(const QString& source, const QString& target, const std::function<void(double)>& progress,
                        QString* error);

}  // namespace store
