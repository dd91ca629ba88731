#include "store/working_archive.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <memory>
#include <vector>

namespace store {
namespace {

constexpr qint64 kChunk = 1 << 20;

ArchiveResult fail(const QString& error) { return {false, error}; }
ArchiveResult success() { return {true, QString()}; }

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

ZipHandle openForReading(const QString& archive, QString* error) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) *error = QStringLiteral("%1: %2").arg(archive, zipError(code));
  return ZipHandle(z);
}

// Streams one entry to `sink`; zip_fread reports a checksum mismatch at the end of the entry.
ArchiveResult readEntry(zip_t* z, zip_uint64_t index, const std::function<bool(const char*, qint64)>& sink,
                        const Progress& progress) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0) return fail(QString::fromUtf8(zip_strerror(z)));
  EntryHandle entry(zip_fopen_index(z, index, 0));
  if (!entry) return fail(QString::fromUtf8(zip_strerror(z)));
  std::vector<char> buffer(kChunk);
  qint64 done = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return fail(QString::fromUtf8(zip_file_strerror(entry.get())));
    if (n == 0) break;
    if (!sink(buffer.data(), n)) return fail(QStringLiteral("writing failed"));
    done += n;
    if (progress && (st.valid & ZIP_STAT_SIZE) && st.size > 0) progress(double(done) / double(st.size));
  }
  if ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(done) != st.size) return fail(QStringLiteral("entry is truncated"));
  return success();
}

// Index of the entry "ds.dat" (name compared without regard to case, no folder), or -1.
zip_int64_t databaseEntry(zip_t* z) {
  return zip_name_locate(z, kDatabaseEntry.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

void progressCallback(zip_t*, double share, void* state) { (*static_cast<const Progress*>(state))(share); }

}  // namespace

ArchiveResult extractDatabase(const QString& archive, const QString& target, const Progress& progress) {
  QString error;
  ZipHandle z = openForReading(archive, &error);
  if (!z) return fail(error);
  const zip_int64_t index = databaseEntry(z.get());
  if (index < 0) return fail(QStringLiteral("%1 holds no entry \"ds.dat\"").arg(archive));
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
  ArchiveResult r = readEntry(
      z.get(), zip_uint64_t(index),
      [&out](const char* data, qint64 size) { return out.write(data, size) == size; }, progress);
  if (!r) {
    out.cancelWriting();
    return r;
  }
  if (!out.commit()) return fail(out.errorString());
  return success();
}

PackMethod chooseMethod(const QString& database) {
  QFile f(database);
  if (!f.open(QIODevice::ReadOnly)) return PackMethod::Deflate;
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
  // Deflate only pays when it saves at least a fifth.
  return raw > 0 && packed * 5 < raw * 4 ? PackMethod::Deflate : PackMethod::Store;
}

ArchiveResult verifyArchive(const QString& archive, qint64 expectedSize) {
  QString error;
  ZipHandle z = openForReading(archive, &error);
  if (!z) return fail(error);
  if (zip_get_num_entries(z.get(), 0) != 1) return fail(QStringLiteral("the archive must hold exactly one entry"));
  if (QString::fromUtf8(zip_get_name(z.get(), 0, 0)) != kDatabaseEntry)
    return fail(QStringLiteral("the archive's entry is not \"ds.dat\""));
  qint64 size = 0;
  ArchiveResult r = readEntry(
      z.get(), 0, [&size](const char*, qint64 n) { size += n; return true; }, {});
  if (!r) return r;
  if (expectedSize >= 0 && size != expectedSize) return fail(QStringLiteral("the archived database has the wrong size"));
  return success();
}

ArchiveResult packDatabase(const QString& database, const QString& archive, PackMethod method,
                           const Progress& progress) {
  const QFileInfo source(database);
  if (!source.isFile()) return fail(QStringLiteral("%1 does not exist").arg(database));
  if (method == PackMethod::Automatic) method = chooseMethod(database);

  const QString temp = archive + QStringLiteral(".baru");
  QFile::remove(temp);
  auto removeTemp = [&temp](const ArchiveResult& r) {
    QFile::remove(temp);
    return r;
  };

  int code = 0;
  zip_t* raw = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!raw) return removeTemp(fail(zipError(code)));
  ZipHandle z(raw);
  zip_source_t* src = zip_source_file(z.get(), QFile::encodeName(database).constData(), 0, -1);
  if (!src) return removeTemp(fail(QString::fromUtf8(zip_strerror(z.get()))));
  const zip_int64_t index = zip_file_add(z.get(), "ds.dat", src, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(src);
    return removeTemp(fail(QString::fromUtf8(zip_strerror(z.get()))));
  }
  const zip_int32_t zipMethod = method == PackMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  if (zip_set_file_compression(z.get(), zip_uint64_t(index), zipMethod, method == PackMethod::Store ? 0 : 1) != 0)
    return removeTemp(fail(QString::fromUtf8(zip_strerror(z.get()))));
  if (progress) zip_register_progress_callback_with_state(z.get(), 0.01, progressCallback, nullptr,
                                                           const_cast<Progress*>(&progress));
  if (zip_close(z.get()) != 0) return removeTemp(fail(QString::fromUtf8(zip_strerror(z.get()))));
  z.release();  // closed

  if (ArchiveResult check = verifyArchive(temp, source.size()); !check) return removeTemp(check);

  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(archive).toStdString(), ec);
  if (ec) return removeTemp(fail(QString::fromStdString(ec.message())));
  return success();
}

}  // namespace store
