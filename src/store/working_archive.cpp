#include "store/working_archive.h"

#include "store/content_digest.h"
#include "store/durable_file.h"
#include "store/program_temporaries.h"
#include "store/safe_remove.h"
#include "store/zip_stored.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <vector>

namespace store {
namespace {

constexpr qint64 kChunk = 1 << 20;

ArchiveResult fail(const QString& error) { return {false, error}; }
ArchiveResult success() { return {true, QString()}; }
ArchiveResult failBecause(const QString& error, FailureCause cause) {
  ArchiveResult r = fail(error);
  r.cause = cause;
  return r;
}

QString zipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryHandle = std::unique_ptr<zip_file_t, FileCloser>;

// The cause of zip_open's error `code`; `systemError` is errno as zip_open left it.
FailureCause causeOfZipOpen(int code, int systemError) {
  switch (code) {
    case ZIP_ER_NOENT:
      return FailureCause::Missing;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
      return causeOfSystemError(systemError);
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EXISTS:  // read only, two entries of one name
      return FailureCause::Unsuitable;
    default:
      return FailureCause::Unknown;
  }
}

// How many entries of `z` are named "ds.dat" (without regard to case, no folder), as
// zip_name_locate finds them.
int databaseEntries(zip_t* z) {
  const zip_int64_t entries = zip_get_num_entries(z, 0);
  int found = 0;
  for (zip_int64_t i = 0; i < entries; ++i)
    if (const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        name && QByteArray(name).toLower() == kDatabaseEntry.toLatin1())
      ++found;
  return found;
}

QString databaseEntriesText(int found) {
  return QStringLiteral("arsip ini memuat %1 entri bernama ds.dat, padahal file program ini hanya memuat satu")
      .arg(found);
}

// What was found in `archive`, which zip_open refused as unsuitable with `code`. The user is told
// it in words of the program's own; libzip's ("Not a zip archive", "Zip archive inconsistent")
// say no more.
QString unsuitableArchiveText(const QString& archive, int code) {
  if (code != ZIP_ER_EXISTS) return QStringLiteral("file ini bukan arsip zip yang utuh");
  // Two entries of one name: opened without the check, the archive tells whether it is ds.dat.
  int ignored = 0;
  const ZipHandle z(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &ignored));
  const int found = z ? databaseEntries(z.get()) : 0;
  return found > 1 ? databaseEntriesText(found)
                   : QStringLiteral("arsip ini memuat lebih dari satu entri dengan nama yang sama");
}

ZipHandle openForReading(const QString& archive, QString* error, FailureCause* cause = nullptr) {
  int code = 0;
  errno = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    const FailureCause why = causeOfZipOpen(code, errno);
    if (cause) *cause = why;
    *error = why == FailureCause::Unsuitable ? unsuitableArchiveText(archive, code)
                                             : QStringLiteral("%1: %2").arg(archive, zipError(code));
  }
  return ZipHandle(z);
}

using Sink = std::function<bool(const char*, qint64)>;

// Streams one entry to `sink`; a checksum mismatch is an error.
ArchiveResult readEntry(zip_t* z, zip_uint64_t index, const Sink& sink, const Progress& progress) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0) return fail(QString::fromUtf8(zip_strerror(z)));
  EntryHandle entry(zip_fopen_index(z, index, 0));
  if (!entry) return fail(QString::fromUtf8(zip_strerror(z)));
  std::vector<char> buffer(kChunk);
  qint64 done = 0;
  for (;;) {
    // zip_fread reports a checksum mismatch at the end of the entry.
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return fail(QString::fromUtf8(zip_file_strerror(entry.get())));
    if (n == 0) break;
    // An entry that inflates beyond its declared size is refused before it fills the disk.
    if ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(done + n) > st.size)
      return fail(QStringLiteral("the entry holds more bytes than it declares"));
    if (!sink(buffer.data(), n)) return fail(QStringLiteral("writing failed"));
    done += n;
    if (progress && (st.valid & ZIP_STAT_SIZE) && st.size > 0) progress(double(done) / double(st.size));
  }
  if ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(done) != st.size) return fail(QStringLiteral("entry is truncated"));
  return success();
}

// Whether entry `index` can take a fast path: stored or deflated, not encrypted, its sizes and
// checksum known. Fills `st` with libzip's view of it.
bool takesFastPath(zip_t* z, zip_uint64_t index, zip_stat_t* st) {
  zip_stat_init(st);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_SIZE |
                                   ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
  return zip_stat_index(z, index, 0, st) == 0 && (st->valid & kNeeded) == kNeeded &&
         (st->comp_method == ZIP_CM_STORE || st->comp_method == ZIP_CM_DEFLATE) &&
         st->encryption_method == ZIP_EM_NONE;
}

// A stored entry is copied, a deflated one inflated, by the fast paths, after libzip's view of it
// and the archive's directory agree. With `digest`, the bytes of the archive before and after
// the entry's are read for it too, so that it covers the whole file in one reading of the entry.
ArchiveResult extractByFastPath(const zip_stat_t& st, const QString& archive, zip_int64_t index,
                                const QString& target, const Progress& progress, bool* diskFull,
                                std::optional<quint64>* digest) {
  StoredEntry entry;
  QString error;
  if (!locateEntry(archive, index, &entry, &error)) return fail(error);
  if (entry.method != int(st.comp_method) || entry.size != qint64(st.size) || entry.crc != st.crc ||
      entry.compressedSize != qint64(st.comp_size))
    return fail(QStringLiteral("the archive's directory does not match its entry"));
  QFile whole(archive);
  ContentDigest read;
  const bool digesting = digest && whole.open(QIODevice::ReadOnly) && read.addFrom(whole, 0, entry.dataOffset);
  ContentDigest* entryDigest = digesting ? &read : nullptr;
  const bool extracted =
      entry.method == ZIP_CM_STORE
          ? copyAndCheck(archive, entry.dataOffset, entry.size, entry.crc, target, progress, &error, diskFull,
                         entryDigest)
          : inflateEntry(archive, entry, target, progress, &error, diskFull, entryDigest);
  if (!extracted) return fail(error);
  // From wherever the entry's reading stopped to the end: the archive's directory.
  if (digesting && read.addFrom(whole, read.length())) *digest = read.value();
  return success();
}

ArchiveResult streamEntry(zip_t* z, zip_uint64_t index, const QString& target, const Progress& progress,
                          bool* diskFull) {
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(out.errorString());
  ArchiveResult r = readEntry(
      z, index, [&out](const char* data, qint64 size) { return out.write(data, size) == size; }, progress);
  // Read before closing: a close that succeeds forgets the error of an earlier write.
  *diskFull = ranOutOfSpace(out);
  out.close();
  *diskFull = *diskFull || ranOutOfSpace(out);
  if (r && out.error() != QFileDevice::NoError) r = fail(out.errorString());
  return r;
}

// Every file of the program and of the older tool holds its database stored or deflated, without
// a password. An entry packed by any other method is refused before a byte of it is read: such a
// method can pack far more than the archive's size bounds (kMostBytesPerPackedByte), and would
// fill the disk. An entry locked with a password is refused for what it is.
ArchiveResult checkMethod(zip_t* z, zip_uint64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_METHOD))
    return unsuitableFile(QStringLiteral("cara pemadatan ds.dat di dalamnya tidak terbaca"));
  if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
    return unsuitableFile(QStringLiteral("ds.dat di dalamnya dipadatkan dengan metode %1, padahal program ini hanya "
                                         "membaca data yang disimpan tanpa pemadatan atau dipadatkan dengan deflate")
                              .arg(st.comp_method));
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
    return unsuitableFile(QStringLiteral("ds.dat di dalamnya dikunci dengan kata sandi, padahal program ini hanya "
                                         "membaca data tanpa kata sandi"));
  return success();
}

// A file of the program holds one "ds.dat": one with more does not say which is the office's.
ArchiveResult checkOneDatabaseEntry(zip_t* z) {
  const int found = databaseEntries(z);
  return found > 1 ? unsuitableFile(databaseEntriesText(found)) : success();
}

// Index of the entry "ds.dat" (name compared without regard to case, no folder), or -1.
zip_int64_t databaseEntry(zip_t* z) {
  return zip_name_locate(z, kDatabaseEntry.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}


FreeSpace& freeSpaceSource() {
  static FreeSpace source;
  return source;
}

qint64 freeSpace(const QString& folder) {
  if (freeSpaceSource()) return freeSpaceSource()(folder);
  const QStorageInfo disk(folder);
  return disk.isValid() ? disk.bytesAvailable() : -1;
}

constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// The bytes that replacing `database` frees: the file and the journals beside it.
qint64 replacedBytes(const QString& database) {
  qint64 bytes = QFileInfo(database).isFile() ? QFileInfo(database).size() : 0;
  for (const char* suffix : kJournalSuffixes) {
    const QFileInfo journal(database + QLatin1String(suffix));
    if (journal.isFile()) bytes += journal.size();
  }
  return bytes;
}

enum class Room { Enough, OnceTheOldFileIsGone };

// Deflate packs at most about 1032 bytes into one; a stored entry is as large as its bytes.
// (Other methods, which pack more, are refused before: checkMethod.)
constexpr qint64 kMostBytesPerPackedByte = 1100;


// Whether an entry of its declared size fits on the disk of `target` with room to spare, before
// anything is written: beside the file it replaces, or only in that file's place. Refused when
// it fits in neither, and when the archive `archive` could not hold that many bytes (a declared
// size that no disk needs to make room for).
ArchiveResult checkRoomFor(zip_t* z, zip_uint64_t index, const QString& archive, const QString& target, Room* room) {
  *room = Room::Enough;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return fail(QStringLiteral("the entry does not declare its size"));
  const qint64 archiveSize = QFileInfo(archive).size();
  if (st.size / zip_uint64_t(kMostBytesPerPackedByte) > zip_uint64_t(archiveSize))
    return unsuitableFile(QStringLiteral("ds.dat di dalamnya menyatakan ukuran %1 byte, lebih dari yang dapat "
                                         "dimuat arsip sebesar %2 byte")
                              .arg(st.size)
                              .arg(archiveSize));
  const QString folder = QFileInfo(target).absolutePath();
  const qint64 available = freeSpace(folder);
  if (available < 0) return success();  // the system does not say
  if (st.size > zip_uint64_t(std::numeric_limits<qint64>::max() / 4))
    return fail(QStringLiteral("the entry declares %1 bytes").arg(st.size));
  const qint64 needed = roomToUnpack(qint64(st.size));
  if (needed <= available) return success();
  if (needed <= available + replacedBytes(target)) {
    *room = Room::OnceTheOldFileIsGone;
    return success();
  }
  return noRoomIn(folder, needed,
                  QStringLiteral("the entry declares %1 bytes; %2 has %3 bytes free")
                      .arg(st.size)
                      .arg(QDir::toNativeSeparators(folder))
                      .arg(available));
}

// Whether a copy of `size` bytes into `written` that failed did so because the disk is full:
// the write said so, or the disk now has less room than the rest of the copy needs (a short
// write says nothing of its cause).
bool failedForWantOfRoom(bool writeSaidDiskFull, const QString& written, qint64 size) {
  if (writeSaidDiskFull) return true;
  const qint64 available = freeSpace(QFileInfo(written).absolutePath());
  const QFileInfo partial(written);
  const qint64 rest = size - (partial.isFile() ? partial.size() : 0);
  return available >= 0 && rest > 0 && available < rest;
}

// Removes the journals SQLite may have left beside `database` (a run that was killed): they
// belong to the database being replaced and must never be replayed onto the new one.
// Their names are the program's own: whatever stands there goes, a folder with what it holds,
// a link as the link.
ArchiveResult removeJournals(const QString& database) {
  for (const char* suffix : kJournalSuffixes) {
    QString stuck;
    if (!removeEntryWithoutFollowingLinks(database + QLatin1String(suffix), &stuck))
      return stuckTemporary(stuck, errno);
  }
  return success();
}

// A folder at the unpacked database's name, which no rename replaces, goes with what it holds.
ArchiveResult removeFolderAt(const QString& database) {
  QString stuck;
  if (!removeFolderWithoutFollowingLinks(database, &stuck)) return stuckTemporary(stuck, errno);
  return success();
}

// A pack of `database` by `method` into `archive` that failed with the system's error number
// `systemError`: the new archive, written beside `archive`, is the room it needs.
ArchiveResult packFailure(const QString& error, int systemError, const QString& database, PackMethod method,
                          const QString& archive) {
  const FailureCause cause = causeOfSystemError(systemError);
  if (cause != FailureCause::NoRoom) return failBecause(error, cause);
  return noRoomIn(QFileInfo(archive).absolutePath(), roomToWrite(packedSizeEstimate(database, method)), error);
}

// The share of a database's bytes that deflate keeps, from samples spread over the file: 1.0 for
// a file that cannot be read.
double sampledDeflateRatio(const QString& database) {
  QFile f(database);
  if (!f.open(QIODevice::ReadOnly)) return 1.0;
  const qint64 size = f.size();
  constexpr int kSamples = 16;
  constexpr qint64 kSample = 64 * 1024;
  qint64 raw = 0, packed = 0;
  for (int i = 0; i < kSamples; ++i) {
    const qint64 at = size <= kSample ? 0 : (size - kSample) * i / (kSamples - 1);
    if (!f.seek(at)) break;
    const QByteArray sample = f.read(kSample);
    if (sample.isEmpty()) break;
    raw += sample.size();
    packed += qCompress(sample, 1).size();
    if (size <= kSample) break;
  }
  return raw > 0 ? double(packed) / double(raw) : 1.0;
}

}  // namespace

ArchiveResult fileFailure(const QString& error, int systemError) {
  return failBecause(error, causeOfSystemError(systemError));
}

ArchiveResult failureOf(const std::exception& e) { return failBecause(QString::fromUtf8(e.what()), causeOf(e)); }

ArchiveResult unsuitableFile(const QString& error) { return failBecause(error, FailureCause::Unsuitable); }

ArchiveResult noRoomIn(const QString& folder, qint64 needed, const QString& error) {
  ArchiveResult r = failBecause(error, FailureCause::NoRoom);
  r.spaceNeeded = needed;
  r.roomFolder = folder;
  return r;
}

ArchiveResult stuckTemporary(const QString& entry, int systemError) {
  ArchiveResult r = fileFailure(QStringLiteral("%1 cannot be removed").arg(entry), systemError);
  r.stuckEntry = entry;
  return r;
}

bool readOnlyFile(const QString& file) {
  const QFileInfo info(file);
  // The mode's own bit: root may write any file, yet a file its user made read-only stays so.
  return info.exists() && !(QFile::permissions(file) & QFileDevice::WriteOwner);
}

void setFreeSpaceSource(FreeSpace source) { freeSpaceSource() = std::move(source); }

void removePackTemporaries(const QString& archive) { removeProgramTemporary(archive, ProgramTemporary::NewArchive); }

ArchiveResult extractDatabase(const QString& archive, const QString& target, const Progress& progress,
                              std::optional<quint64>* digest) {
  if (digest) digest->reset();
  QString error;
  FailureCause cause = FailureCause::Unknown;
  ZipHandle z = openForReading(archive, &error, &cause);
  if (!z) return failBecause(error, cause);
  const zip_int64_t index = databaseEntry(z.get());
  if (index < 0) return unsuitableFile(QStringLiteral("arsip ini tidak memuat ds.dat"));
  if (ArchiveResult one = checkOneDatabaseEntry(z.get()); !one) return one;
  if (ArchiveResult method = checkMethod(z.get(), zip_uint64_t(index)); !method) return method;
  Room room = Room::Enough;
  if (ArchiveResult fits = checkRoomFor(z.get(), zip_uint64_t(index), archive, target, &room); !fits) return fits;
  // Every caller replaces `target` anyway; without room for both, it goes before the new one
  // is written.
  if (room == Room::OnceTheOldFileIsGone) {
    if (ArchiveResult gone = removeJournals(target); !gone) return gone;
    QString stuck;
    if (!removeEntryWithoutFollowingLinks(target, &stuck)) return stuckTemporary(stuck, errno);
  }
  // Written beside the target and renamed over it only when the whole entry was read and its
  // checksum matched. The unpacked database is a working copy of the archive, which stays, so
  // it is not flushed to disk: after a power cut the next start unpacks it again.
  const QString temp = target + QStringLiteral(".baru");
  // The name is the program's: whatever stands there goes first (a link as the link), and the
  // file is then made new there, never written through a link put there meanwhile.
  QString stuck;
  if (!removeEntryWithoutFollowingLinks(temp, &stuck)) return stuckTemporary(stuck, errno);
  zip_stat_t st;
  bool diskFull = false;
  errno = 0;
  const bool fastPath = takesFastPath(z.get(), zip_uint64_t(index), &st);
  ArchiveResult r = fastPath ? extractByFastPath(st, archive, index, temp, progress, &diskFull, digest)
                             : streamEntry(z.get(), zip_uint64_t(index), temp, progress, &diskFull);
  const int writeError = errno;
  // libzip reads the entry on its own: the digest takes a reading of its own.
  if (r && digest && !fastPath) *digest = ContentDigest::ofFile(archive);
  if (!r && (st.valid & ZIP_STAT_SIZE) && failedForWantOfRoom(diskFull, temp, qint64(st.size)))
    r = noRoomIn(QFileInfo(target).absolutePath(), roomToUnpack(qint64(st.size)), r.error);
  else if (!r && r.cause == FailureCause::Unknown)
    r.cause = causeOfSystemError(writeError);
  if (r) r = removeJournals(target);
  if (r) r = removeFolderAt(target);
  if (r && !renameOver(temp, target, &error)) r = fileFailure(error, errno);
  if (!r) QFile::remove(temp);
  if (!r && digest) digest->reset();
  return r;
}

PackMethod chooseMethod(const QString& database) {
  if (!QFileInfo(database).isReadable()) return PackMethod::Deflate;
  // Deflate only pays when it saves at least a fifth.
  return sampledDeflateRatio(database) < 0.8 ? PackMethod::Deflate : PackMethod::Store;
}

qint64 packedSizeEstimate(const QString& database, PackMethod method) {
  const qint64 size = QFileInfo(database).size();
  if (method == PackMethod::Automatic) method = chooseMethod(database);
  return method == PackMethod::Store ? size : qint64(double(size) * std::min(1.0, sampledDeflateRatio(database)));
}

ArchiveResult verifyArchive(const QString& archive, qint64 expectedSize, const QByteArray& expectedHead,
                            bool readAll) {
  QString error;
  ZipHandle z = openForReading(archive, &error);
  if (!z) return fail(error);
  if (zip_get_num_entries(z.get(), 0) != 1) return fail(QStringLiteral("the archive must hold exactly one entry"));
  if (QString::fromUtf8(zip_get_name(z.get(), 0, 0)) != kDatabaseEntry)
    return fail(QStringLiteral("the archive's entry is not \"ds.dat\""));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z.get(), 0, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return fail(QString::fromUtf8(zip_strerror(z.get())));
  if (expectedSize >= 0 && qint64(st.size) != expectedSize)
    return fail(QStringLiteral("the archived database has the wrong size"));
  if (ArchiveResult method = checkMethod(z.get(), 0); !method) return method;
  if (!expectedHead.isEmpty()) {
    EntryHandle entry(zip_fopen_index(z.get(), 0, 0));
    QByteArray head(expectedHead.size(), '\0');
    if (!entry || zip_fread(entry.get(), head.data(), zip_uint64_t(head.size())) != head.size() ||
        head != expectedHead)
      return fail(QStringLiteral("the archived database cannot be read"));
  }
  if (!readAll) return success();
  return readEntry(
      z.get(), 0, [](const char*, qint64) { return true; }, {});
}

ArchiveResult packDatabase(const QString& database, const QString& archive, PackMethod method,
                           const Progress& progress, const QByteArray& expectedHead,
                           const std::function<ArchiveResult()>& mayReplace,
                           const std::function<void()>& written) {
  const QFileInfo source(database);
  if (!source.isFile()) return failBecause(QStringLiteral("%1 does not exist").arg(database), FailureCause::Missing);
  if (readOnlyFile(archive)) return failBecause(QStringLiteral("%1 is read-only").arg(archive), FailureCause::NoAccess);
  if (method == PackMethod::Automatic) method = chooseMethod(database);

  const QString temp = programTemporary(archive, ProgramTemporary::NewArchive);
  QString stuck;
  if (!removeProgramTemporary(archive, ProgramTemporary::NewArchive, &stuck)) return stuckTemporary(stuck, errno);
  auto removeTemp = [&archive](const ArchiveResult& r) {
    removePackTemporaries(archive);
    return r;
  };

  QString error;
  errno = 0;
  const bool archived = method == PackMethod::Store ? writeStoredArchive(database, temp, progress, &error)
                                                     : writeDeflatedArchive(database, temp, progress, &error);
  if (!archived) return removeTemp(packFailure(error, errno, database, method, archive));
  if (written) written();
  // Flushed before it is checked, so that whatever the caller started meanwhile runs while the
  // disk writes.
  if (!flushFile(temp, &error)) return removeTemp(packFailure(error, errno, database, method, archive));
  // Every write was checked; what is checked here is that the new file opens as the archive it
  // must be, without reading the whole database again.
  if (ArchiveResult check = verifyArchive(temp, source.size(), expectedHead, false); !check)
    return removeTemp(check);
  if (mayReplace)
    if (ArchiveResult allowed = mayReplace(); !allowed) return removeTemp(allowed);

  if (!replaceDurably(temp, archive, &error)) return removeTemp(packFailure(error, errno, database, method, archive));
  return success();
}

}  // namespace store
