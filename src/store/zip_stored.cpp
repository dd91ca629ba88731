/*
 * Reads and writes ZIP archives that hold one database entry, stored or deflated, and copies files
 * while computing a CRC-32. locateEntry follows the end record, and the Zip64 records when
 * present, to the central directory, and returns the chosen entry's data span. copyAndCheck (for
 * stored data) or inflateEntry (for deflated data) then extracts that span into a new file and
 * compares its checksum with the directory's. writeStoredArchive and writeDeflatedArchive build an
 * archive with the single entry "ds.dat": a local header with placeholder checksum and size, then
 * the data, the central directory and end records, and finally a patch of the header. Reading,
 * checksumming and writing overlap on helper threads, and targets are opened NewOnly, so they must
 * not already exist.
 */
#include "store/zip_stored.h"

#include "store/content_digest.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <future>
#include <vector>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace store {
namespace {

// 8 MiB (8 << 20 = 8388608 bytes) is the unit of every read, copy and inflate buffer here.
constexpr qint64 kChunk = 8 << 20;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kZip64EndOfDirectory = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
// A 32-bit size or offset field holding this value means the real value is in a Zip64 record or
// extra field.
constexpr quint32 kMax32 = 0xFFFFFFFFu;

// Little-endian field readers. Callers must make sure that `at` plus the field width lies within
// `b`.
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint64 u64(const QByteArray& b, int at) { return qFromLittleEndian<quint64>(b.constData() + at); }

// Gives an empty array on a negative offset or a failed seek. It can return fewer than `size`
// bytes near the end of the file, so callers compare the length.
QByteArray readAt(QFile& f, qint64 at, qint64 size) {
  if (at < 0 || !f.seek(at)) return {};
  return f.read(size);
}

// Lets a failure be recorded and returned in one statement; `error` must not be null.
bool failWith(QString* error, const QString& text) {
  *error = text;
  return false;
}

// The checksum of `size` bytes at `offset` of `path`, read on its own handle; fed to `digest` too
// when given.
bool checksum(const QString& path, qint64 offset, qint64 size, quint32* crc, ContentDigest* digest) {
  // Opens its own handle so it can run on another thread beside copyBytes without sharing a file
  // position.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(offset)) return false;
  // The extra byte keeps the buffer non-empty when `size` is 0. In that case the loop never runs
  // and the checksum is 0.
  std::vector<char> buffer(size_t(std::min(size, kChunk)) + 1);
  uint32_t value = 0;
  for (qint64 left = size; left > 0;) {
    const qint64 n = f.read(buffer.data(), std::min(left, qint64(buffer.size())));
    // A file shorter than `size` ends in failure rather than looping.
    if (n <= 0) return false;
    // Seeded with 0 and chained across chunks, this yields the CRC-32 that ZIP stores.
    value = crc32_gzip_refl(value, reinterpret_cast<const uint8_t*>(buffer.data()), uint64_t(n));
    if (digest) digest->add(buffer.data(), n);
    left -= n;
  }
  *crc = quint32(value);
  return true;
}

// Copies `size` bytes from `in` at `offset` to the end of `out`: by the kernel where it can.
bool copyBytes(QFile& in, qint64 offset, qint64 size, QFile& out, const std::function<void(double)>& progress) {
  qint64 done = 0;
#ifdef Q_OS_LINUX
  // copy_file_range advances `from` and `to` itself, bypassing QFile's positions. `out` is flushed
  // first so its buffered bytes reach the file before the kernel writes at `to`.
  loff_t from = offset;
  loff_t to = out.pos();
  out.flush();
  while (done < size) {
    const ssize_t n = copy_file_range(in.handle(), &from, out.handle(), &to, size_t(std::min(size - done, kChunk)), 0);
    if (n <= 0) break;  // not supported here, or failed: the plain copy below takes over
    done += n;
    if (progress) progress(double(done) / double(size));
  }
  // Moves out's position past the bytes the kernel wrote, so the plain copy and any later writes
  // append after them.
  if (!out.seek(to)) return false;
#endif
  // Resumes where the kernel copy stopped; on other platforms `done` is still 0 here.
  if (!in.seek(offset + done)) return false;
  std::vector<char> buffer(static_cast<size_t>(kChunk));
  while (done < size) {
    const qint64 n = in.read(buffer.data(), std::min(size - done, kChunk));
    if (n <= 0 || out.write(buffer.data(), n) != n) return false;
    done += n;
    if (progress) progress(double(done) / double(size));
  }
  return out.flush();
}

}  // namespace

// Removes any existing target first because the open is NewOnly. If the copy fails, the partial
// target is deleted and the error text names the source.
bool copyFile(const QString& source, const QString& target, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return failWith(error, in.errorString());
  QFile::remove(target);
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return failWith(error, out.errorString());
  if (!copyBytes(in, 0, in.size(), out, {}) || !out.flush()) {
    const QString why = out.errorString();  // before the removal, which forgets it
    out.remove();
    return failWith(error, QStringLiteral("copying %1 failed: %2").arg(source, why));
  }
  return true;
}

namespace {

// Copies and checks at once: the checksum (and the digest, when given) is computed on a second
// thread.
bool copyWithChecksum(const QString& source, qint64 offset, qint64 size, QFile& out,
                      const std::function<void(double)>& progress, quint32* crc, QString* error,
                      ContentDigest* digest = nullptr) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return failWith(error, in.errorString());
  // The task captures locals by reference. sum.get() below always waits for it before they go out
  // of scope, even when the copy failed.
  auto sum = std::async(std::launch::async, [&] { return checksum(source, offset, size, crc, digest); });
  const bool copied = copyBytes(in, offset, size, out, progress);
  const bool summed = sum.get();
  // A failed copy is reported ahead of a failed checksum read.
  if (!copied) return failWith(error, QStringLiteral("copying failed: %1").arg(out.errorString()));
  if (!summed) return failWith(error, QStringLiteral("%1 cannot be read").arg(source));
  return true;
}

// The put helpers append little-endian fields, mirroring u16/u32/u64.
void put16(QByteArray& b, quint16 v) {
  char raw[2];
  qToLittleEndian(v, raw);
  b.append(raw, 2);
}
void put32(QByteArray& b, quint32 v) {
  char raw[4];
  qToLittleEndian(v, raw);
  b.append(raw, 4);
}
void put64(QByteArray& b, quint64 v) {
  char raw[8];
  qToLittleEndian(v, raw);
  b.append(raw, 8);
}

struct DosTime {
  quint16 time;
  quint16 date;
};
DosTime dosNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // DOS time counts seconds in two-second steps: 14:37:09 packs as (14<<11)|(37<<5)|4 = 29860.
  // Years are counted from 1980, and earlier years are clamped to 0.
  return {quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)),
          quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day())};
}

// Where the end record of the central directory stands in `tail`, the last bytes of an archive
// (from `tailOffset` on), or -1. Its signature may also stand in the archive's comment, which
// follows the record: the record is the one, scanned from the end, whose comment reaches exactly
// the end of the file and whose fields are those of a directory of one disk before it.
int endRecordIn(const QByteArray& tail, qint64 tailOffset) {
  // 22 bytes is the record's fixed size, so the scan starts at the latest possible position. With
  // a 100-byte tail and an empty comment, the record at 78 passes because 78 + 22 + 0 = 100.
  for (int at = tail.size() - 22; at >= 0; --at) {
    if (u32(tail, at) != kEndOfDirectory || at + 22 + u16(tail, at + 20) != tail.size()) continue;
    const quint32 directorySize = u32(tail, at + 12), directoryOffset = u32(tail, at + 16);
    const bool oneDisk =
        u16(tail, at + 4) == 0 && u16(tail, at + 6) == 0 && u16(tail, at + 8) == u16(tail, at + 10);
    // A Zip64 archive keeps the values that do not fit in its own record, before this one.
    const bool zip64 = directorySize == kMax32 || directoryOffset == kMax32 || u16(tail, at + 10) == 0xFFFF;
    // Without Zip64, the directory must end at or before the record's absolute position
    // (tailOffset + at). This rejects a signature that merely sits inside a comment.
    if (oneDisk && (zip64 || quint64(directoryOffset) + directorySize <= quint64(tailOffset + at))) return at;
  }
  return -1;
}

}  // namespace

bool locateEntry(const QString& archive, qint64 index, StoredEntry* entry, QString* error) {
  QFile f(archive);
  if (!f.open(QIODevice::ReadOnly)) return failWith(error, f.errorString());
  const qint64 fileSize = f.size();
  // The comment holds at most 0xFFFF bytes, so the record starts within the last 65557 bytes of
  // the file.
  const qint64 tailSize = std::min<qint64>(fileSize, 0xFFFF + 22);
  const QByteArray tail = readAt(f, fileSize - tailSize, tailSize);
  const int eocd = endRecordIn(tail, fileSize - tailSize);
  if (eocd < 0) return failWith(error, QStringLiteral("no end of central directory"));
  quint64 directoryOffset = u32(tail, eocd + 16);
  quint64 directorySize = u32(tail, eocd + 12);
  if (directoryOffset == kMax32 || directorySize == kMax32 || u16(tail, eocd + 10) == 0xFFFF) {
    // The locator is the 20 bytes right before the end record, and it is found only when it lies
    // inside the tail. Its field at offset 8 is the absolute position of the 56-byte Zip64 end
    // record.
    if (eocd < 20 || u32(tail, eocd - 20) != kZip64Locator) return failWith(error, QStringLiteral("no Zip64 locator"));
    const QByteArray record = readAt(f, qint64(u64(tail, eocd - 20 + 8)), 56);
    if (record.size() != 56 || u32(record, 0) != kZip64EndOfDirectory)
      return failWith(error, QStringLiteral("no Zip64 end of central directory"));
    // Offsets 40 and 48 of the Zip64 end record hold the directory size and offset.
    directorySize = u64(record, 40);
    directoryOffset = u64(record, 48);
  }
  // The 64 MiB cap bounds the single read that loads the whole directory into memory.
  if (directorySize > (64u << 20) || directoryOffset + directorySize > quint64(fileSize))
    return failWith(error, QStringLiteral("central directory out of range"));
  const QByteArray directory = readAt(f, qint64(directoryOffset), qint64(directorySize));
  int at = 0;
  // Walks entries in directory order, where index 0 is the first and a negative index acts as 0.
  // Running past the last entry reports it as not found.
  for (qint64 i = 0;; ++i) {
    if (at + 46 > directory.size() || u32(directory, at) != kCentralHeader)
      return failWith(error, QStringLiteral("entry not in the central directory"));
    const int nameLength = u16(directory, at + 28), extraLength = u16(directory, at + 30);
    const int commentLength = u16(directory, at + 32);
    if (at + 46 + nameLength + extraLength + commentLength > directory.size())
      return failWith(error, QStringLiteral("central directory entry out of range"));
    if (i < index) {
      at += 46 + nameLength + extraLength + commentLength;
      continue;
    }
    // Only method 0 (stored) and method 8 (deflate) are accepted; bit 0 of the flags marks
    // encryption.
    const int method = u16(directory, at + 10);
    if (method != 0 && method != 8) return failWith(error, QStringLiteral("entry is neither stored nor deflated"));
    if (u16(directory, at + 8) & 1) return failWith(error, QStringLiteral("entry is encrypted"));
    // Central header offsets 20, 24 and 42 hold the compressed size, the uncompressed size and the
    // local header offset.
    quint64 compressed = u32(directory, at + 20), size = u32(directory, at + 24), local = u32(directory, at + 42);
    // Zip64 extra field: the values that do not fit, in this order.
    for (int x = at + 46 + nameLength; x + 4 <= at + 46 + nameLength + extraLength;) {
      const int id = u16(directory, x), length = u16(directory, x + 2);
      // The Zip64 field (id 1) lists only the values that were saturated at kMax32, in the order
      // size, compressed size, offset. Each read is checked against the field's own length.
      if (id == 0x0001) {
        int v = x + 4;
        if (size == kMax32 && v + 8 <= x + 4 + length) size = u64(directory, v), v += 8;
        if (compressed == kMax32 && v + 8 <= x + 4 + length) compressed = u64(directory, v), v += 8;
        if (local == kMax32 && v + 8 <= x + 4 + length) local = u64(directory, v);
      }
      x += 4 + length;
    }
    if (method == 0 && compressed != size) return failWith(error, QStringLiteral("stored entry sizes differ"));
    const QByteArray header = readAt(f, qint64(local), 30);
    if (header.size() != 30 || u32(header, 0) != kLocalHeader || u16(header, 8) != method)
      return failWith(error, QStringLiteral("local header does not match"));
    // Data starts after the 30-byte local header plus that header's own name and extra lengths,
    // which can differ from the central copies.
    const quint64 data = local + 30 + u16(header, 26) + u16(header, 28);
    if (data + compressed > quint64(fileSize)) return failWith(error, QStringLiteral("entry out of range"));
    entry->dataOffset = qint64(data);
    entry->size = qint64(size);
    // The expected checksum comes from the central directory, not from the local header.
    entry->crc = u32(directory, at + 16);
    entry->method = method;
    entry->compressedSize = qint64(compressed);
    return true;
  }
}

bool ranOutOfSpace(const QFileDevice& file) {
  // Qt reports a write that found no room left (ENOSPC) as a resource error.
  return file.error() == QFileDevice::ResourceError;
}

// Copies a stored entry's span into a new target while computing its CRC, then compares it with
// `crc`. A partial target is left in place on any failure.
bool copyAndCheck(const QString& source, qint64 offset, qint64 size, quint32 crc, const QString& target,
                  const std::function<void(double)>& progress, QString* error, bool* diskFull,
                  ContentDigest* digest) {
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return failWith(error, out.errorString());
  quint32 actual = 0;
  const bool copied = copyWithChecksum(source, offset, size, out, progress, &actual, error, digest);
  // Read before closing: a close that succeeds forgets the error of an earlier write.
  if (diskFull) *diskFull = ranOutOfSpace(out);
  if (!copied) return false;
  out.close();
  // Closing flushes the remaining buffered data, which can itself run out of space, so the flag is
  // taken again.
  if (diskFull) *diskFull = ranOutOfSpace(out);
  if (out.error() != QFileDevice::NoError) return failWith(error, out.errorString());
  if (actual != crc) return failWith(error, QStringLiteral("the database fails its checksum"));
  return true;
}

namespace {

// Deflates `size` bytes of `source` onto the end of `out` as one raw deflate stream.
bool deflateWithChecksum(const QString& source, qint64 size, QFile& out, const std::function<void(double)>& progress,
                         quint32* crc, qint64* written, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return failWith(error, in.errorString());
  // The output buffer is larger than one input chunk so a pass normally fits in it; the inner loop
  // drains any excess anyway.
  std::vector<uint8_t> input(static_cast<size_t>(kChunk)), output(static_cast<size_t>(kChunk + kChunk / 8 + 65536));
  std::vector<uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
  isal_zstream z;
  isal_deflate_init(&z);
  // Level 1 needs a level buffer of ISAL_DEF_LVL1_DEFAULT bytes. IGZIP_DEFLATE produces raw
  // deflate with no gzip or zlib wrapper, as a ZIP entry holds.
  z.level = 1;
  z.level_buf = levelBuffer.data();
  z.level_buf_size = uint32_t(levelBuffer.size());
  z.gzip_flag = IGZIP_DEFLATE;
  z.flush = NO_FLUSH;
  uint32_t sum = 0;
  qint64 done = 0;
  *written = 0;
  for (;;) {
    const qint64 n = in.read(reinterpret_cast<char*>(input.data()), std::min(kChunk, size - done));
    // A zero-byte read before `size` is reached means the source shrank while being read.
    if (n < 0 || (n == 0 && done < size)) return failWith(error, QStringLiteral("%1 cannot be read").arg(source));
    done += n;
    sum = crc32_gzip_refl(sum, input.data(), uint64_t(n));
    z.next_in = input.data();
    z.avail_in = uint32_t(n);
    // Set with the last chunk; an empty source still makes one call, which emits the final block.
    z.end_of_stream = done >= size ? 1 : 0;
    do {
      z.next_out = output.data();
      z.avail_out = uint32_t(output.size());
      if (isal_deflate(&z) != COMP_OK) return failWith(error, QStringLiteral("deflating failed"));
      const qint64 produced = qint64(output.size()) - z.avail_out;
      if (out.write(reinterpret_cast<const char*>(output.data()), produced) != produced)
        return failWith(error, out.errorString());
      *written += produced;
    } while (z.avail_in > 0 || (z.end_of_stream && z.internal_state.state != ZSTATE_END));
    if (progress && size > 0) progress(double(done) / double(size));
    if (z.end_of_stream) break;
  }
  *crc = sum;
  return true;
}

// Writes `source` as the one entry "ds.dat" of a new archive `target`, stored or deflated.
bool writeSingleEntryArchive(const QString& source, const QString& target, int method,
                             const std::function<void(double)>& progress, QString* error) {
  const QByteArray name("ds.dat");
  const qint64 size = QFileInfo(source).size();
  // At 4 GiB or more, the sizes move to Zip64 fields and the version needed to extract rises from
  // 20 to 45.
  const bool zip64 = quint64(size) >= kMax32;
  const DosTime when = dosNow();
  const quint16 version = zip64 ? 45 : 20;
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return failWith(error, out.errorString());

  // Local header; the checksum and the packed size are filled in once the bytes are written.
  QByteArray local;
  put32(local, kLocalHeader);
  put16(local, version);
  put16(local, 0);
  put16(local, quint16(method));
  put16(local, when.time);
  put16(local, when.date);
  put32(local, 0);  // checksum, below
  // In Zip64 form both 32-bit sizes read kMax32. The real values go in a 20-byte extra field: a
  // 4-byte id and length plus two 8-byte sizes.
  put32(local, zip64 ? kMax32 : 0);  // packed size, below
  put32(local, zip64 ? kMax32 : quint32(size));
  put16(local, quint16(name.size()));
  put16(local, zip64 ? 20 : 0);
  local += name;
  if (zip64) {
    put16(local, 0x0001);
    put16(local, 16);
    put64(local, quint64(size));
    put64(local, 0);  // packed size, below
  }
  if (out.write(local) != local.size()) return failWith(error, out.errorString());
  quint32 crc = 0;
  // For a stored entry the packed size equals the source size; deflating overwrites it.
  qint64 packed = size;
  if (method == 0) {
    if (!copyWithChecksum(source, 0, size, out, progress, &crc, error)) return false;
  } else if (!deflateWithChecksum(source, size, out, progress, &crc, &packed, error)) {
    return false;
  }

  // Deflated output that grew past 4 GiB from a smaller source cannot be described, because no
  // Zip64 fields were written for it.
  if (!zip64 && quint64(packed) >= kMax32) return failWith(error, QStringLiteral("the packed database is too large"));
  const bool packed64 = zip64;
  // The directory follows the data directly, since the local header sits at offset 0.
  const quint64 directoryOffset = quint64(local.size()) + quint64(packed);
  QByteArray central;
  put32(central, kCentralHeader);
  put16(central, 0x0300 | 45);  // made on Unix, version 4.5
  put16(central, version);
  put16(central, 0);
  put16(central, quint16(method));
  put16(central, when.time);
  put16(central, when.date);
  put32(central, crc);
  put32(central, packed64 ? kMax32 : quint32(packed));
  put32(central, zip64 ? kMax32 : quint32(size));
  put16(central, quint16(name.size()));
  put16(central, zip64 ? 20 : 0);
  put16(central, 0);
  put16(central, 0);
  put16(central, 0);
  // External attributes: a regular file with Unix mode 0644 in the upper 16 bits.
  put32(central, 0100644u << 16);
  put32(central, 0);  // the local header is at the start
  central += name;
  if (zip64) {
    put16(central, 0x0001);
    put16(central, 16);
    put64(central, quint64(size));
    put64(central, quint64(packed));
  }
  QByteArray end;
  const bool directoryFar = directoryOffset >= kMax32;
  // The 56-byte Zip64 end record (its size field 44 counts the bytes after that field) and the
  // 20-byte locator precede the classic record. recordOffset points the locator at the Zip64
  // record, which follows the directory.
  if (zip64 || directoryFar) {
    const quint64 recordOffset = directoryOffset + quint64(central.size());
    put32(end, kZip64EndOfDirectory);
    put64(end, 44);
    put16(end, 0x0300 | 45);
    put16(end, 45);
    put32(end, 0);
    put32(end, 0);
    put64(end, 1);
    put64(end, 1);
    put64(end, quint64(central.size()));
    put64(end, directoryOffset);
    put32(end, kZip64Locator);
    put32(end, 0);
    put64(end, recordOffset);
    put32(end, 1);
  }
  put32(end, kEndOfDirectory);
  put16(end, 0);
  put16(end, 0);
  // One entry on this disk and one in total.
  put16(end, 1);
  put16(end, 1);
  put32(end, quint32(central.size()));
  put32(end, directoryFar ? kMax32 : quint32(directoryOffset));
  put16(end, 0);
  if (out.write(central) != central.size() || out.write(end) != end.size()) return failWith(error, out.errorString());
  QByteArray filled;
  put32(filled, crc);
  put32(filled, zip64 ? kMax32 : quint32(packed));
  // Local header offset 14 holds the CRC, followed by the 32-bit packed size.
  if (!out.seek(14) || out.write(filled) != filled.size()) return failWith(error, out.errorString());
  if (zip64) {
    QByteArray packedSize;
    put64(packedSize, quint64(packed));
    // 30 + name length + 4 (extra id and length) + 8 (size) reaches the 64-bit packed size: 30 + 6
    // + 4 + 8 = 48.
    if (!out.seek(30 + name.size() + 4 + 8) || out.write(packedSize) != packedSize.size())
      return failWith(error, out.errorString());
  }
  out.close();
  if (out.error() != QFileDevice::NoError) return failWith(error, out.errorString());
  return true;
}

}  // namespace

// Method 0: the bytes are copied unchanged.
bool writeStoredArchive(const QString& source, const QString& target, const std::function<void(double)>& progress,
                        QString* error) {
  return writeSingleEntryArchive(source, target, 0, progress, error);
}

bool writeDeflatedArchive(const QString& source, const QString& target, const std::function<void(double)>& progress,
                          QString* error) {
  // Method 8: the bytes are deflated at level 1.
  return writeSingleEntryArchive(source, target, 8, progress, error);
}

// Inflates a deflated entry into a new target. It checks the length against entry.size and the CRC
// of the output against entry.crc. The digest, when given, sees the compressed bytes as they are
// read.
bool inflateEntry(const QString& archive, const StoredEntry& entry, const QString& target,
                  const std::function<void(double)>& progress, QString* error, bool* diskFull,
                  ContentDigest* digest) {
  QFile in(archive);
  if (!in.open(QIODevice::ReadOnly) || !in.seek(entry.dataOffset)) return failWith(error, in.errorString());
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return failWith(error, out.errorString());
  // Declared after `out` and the writing thread's future below it: looks at the file once every
  // write has ended.
  struct NoteFullDisk {
    const QFile& file;
    bool* full;
    ~NoteFullDisk() {
      if (full) *full = ranOutOfSpace(file);
    }
  } noteFullDisk{out, diskFull};
  // Two output buffers: one is written to the file on a second thread while the next is inflated.
  std::vector<uint8_t> input(static_cast<size_t>(kChunk));
  std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(static_cast<size_t>(kChunk)),
                                     std::vector<uint8_t>(static_cast<size_t>(kChunk))};
  std::future<bool> writing;
  // Waits for the pending write and returns its result. The future is invalid after get(), so a
  // second call with no new write returns true.
  auto written = [&writing] { return !writing.valid() || writing.get(); };
  inflate_state st;
  isal_inflate_init(&st);
  // Raw deflate with no built-in checksum; the CRC is computed over the output below.
  st.crc_flag = ISAL_DEFLATE;
  qint64 left = entry.compressedSize, produced = 0;
  uint32_t sum = 0;
  // `current` flips after each step, so inflation fills one buffer while the thread writes the
  // other. Each write is awaited before its buffer is filled again two steps later.
  for (int current = 0; st.block_state != ISAL_BLOCK_FINISH; current ^= 1) {
    // Input is refilled only once the inflater has consumed the previous chunk.
    if (st.avail_in == 0 && left > 0) {
      const qint64 n = in.read(reinterpret_cast<char*>(input.data()), std::min(left, kChunk));
      // The comma operator waits for any pending write before failing, so no write thread outlives
      // `out`.
      if (n <= 0) return written(), failWith(error, QStringLiteral("%1 cannot be read").arg(archive));
      if (digest) digest->add(input.data(), n);
      left -= n;
      st.next_in = input.data();
      st.avail_in = uint32_t(n);
    }
    std::vector<uint8_t>& output = buffers[current];
    const uint32_t before = st.avail_in;
    st.next_out = output.data();
    st.avail_out = uint32_t(output.size());
    if (isal_inflate(&st) < 0) return written(), failWith(error, QStringLiteral("the archived database is damaged"));
    const qint64 got = qint64(output.size()) - st.avail_out;
    // Never more than the directory declares.
    if (produced + got > entry.size)
      return written(), failWith(error, QStringLiteral("the entry is longer than declared"));
    // No output, no input consumed and no end of stream, with either the input exhausted or the
    // inflater unable to use what it has. The stream cannot progress, so this is reported as
    // truncation instead of looping.
    if (got == 0 && st.avail_in == before && st.block_state != ISAL_BLOCK_FINISH && (left == 0 || before > 0))
      return written(), failWith(error, QStringLiteral("the archived database is truncated"));
    sum = crc32_gzip_refl(sum, output.data(), uint64_t(got));
    if (!written()) return failWith(error, out.errorString());
    // The write thread captures only the buffer pointer and count, and nothing touches that buffer
    // until written() has waited for the thread.
    writing = std::async(std::launch::async, [&out, data = output.data(), got] {
      return out.write(reinterpret_cast<const char*>(data), got) == got;
    });
    produced += got;
    if (progress && entry.size > 0) progress(double(produced) / double(entry.size));
  }
  if (!written()) return failWith(error, out.errorString());
  out.close();
  if (out.error() != QFileDevice::NoError) return failWith(error, out.errorString());
  // Both checks run only after a clean close; the length and the CRC are compared with the central
  // directory's values.
  if (produced != entry.size) return failWith(error, QStringLiteral("the entry is shorter than declared"));
  if (sum != entry.crc) return failWith(error, QStringLiteral("the database fails its checksum"));
  return true;
}

}  // namespace store
