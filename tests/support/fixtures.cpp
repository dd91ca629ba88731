/*
 * Builds test inputs on disk: office databases filled through SQL, schema rows forced into
 * sqlite_master, zip archives written through libzip or byte by byte, and journal files left by an
 * interrupted SQLite run. Most archive builders let libzip write a valid archive first, then
 * rewrite fixed offsets of its local header, central directory or end record, relying on
 * writeArchive leaving no archive comment. readFile and writeFile carry the bytes between those
 * steps; failures throw std::runtime_error, except in readFile, which returns empty bytes.
 */
#include "support/fixtures.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <zip.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>
#include <stdexcept>

#include "store/new_office.h"
#include "store/query.h"
#include "store/working_archive.h"
#include "store/working_folder.h"
#include "store/xy_table.h"

namespace fixtures {

store::Value text(const QString& s) { return store::Value::text(s); }

OfficeDatabase::OfficeDatabase(const QString& path) : path_(path) {
  // Any earlier file at the path is removed first, so the new database does not keep rows from an
  // earlier run.
  QFile::remove(path);
  store::createOfficeDatabase(path);
}

void OfficeDatabase::add(const Fields& row) {
  QStringList columns, params;
  // Column names are quoted and parameters numbered: {{"a", …}, {"user", …}} gives insert into xy
  // ("a","user") values (?1,?2), and binding below uses the same positions.
  for (size_t i = 0; i < row.size(); ++i) {
    columns << QStringLiteral("\"%1\"").arg(row[i].first);
    params << QStringLiteral("?%1").arg(i + 1);
  }
  // Each call opens its own connection, which closes when this function returns.
  SQLite::Database db(QFile::encodeName(path_).toStdString(), SQLite::OPEN_READWRITE);
  store::Query q(db, QStringLiteral("insert into xy (%1) values (%2)").arg(columns.join(','), params.join(',')));
  for (size_t i = 0; i < row.size(); ++i) q.bind(int(i + 1), row[i].second);
  q.exec();
}

void OfficeDatabase::addOfficeIdentity(const QString& type, const QString& user, const QString& password,
                                       const QString& office) {
  add({{"a", text(type)},
       {"user", text(user)},
       {"passdb", text(password)},
       {"jpt", text("UNIVERSITAS")},
       {"pt", text(office)},
       {"u", text("BANDUNG")},
       {"logo", store::Value::blob(jpeg())}});
}

std::vector<store::Value> OfficeDatabase::column(const QString& name) const {
  SQLite::Database db(QFile::encodeName(path_).toStdString(), SQLite::OPEN_READONLY);
  // Ordering by rowid returns rows in the order add() wrote them, as long as none were deleted.
  store::Query q(db, QStringLiteral("select \"%1\" from xy order by rowid").arg(name));
  q.open();
  std::vector<store::Value> values;
  for (int r = 0; r < q.rowCount(); ++r) values.push_back(q.row(r)[0]);
  return values;
}

int OfficeDatabase::count(const QString& where) const {
  SQLite::Database db(QFile::encodeName(path_).toStdString(), SQLite::OPEN_READONLY);
  // The condition is appended as raw SQL; the default "1" counts every row.
  store::Query q(db, QStringLiteral("select count(*) from xy where ") + where);
  q.open();
  // count(*) comes back as a number value, read as a double and narrowed to int.
  return int(q.first(0).toDouble());
}

const std::vector<SchemaRow>& triggerForms() {
  // Every form has the same body and name and varies only how the type column, case, comments,
  // TEMP keyword, event or target are written.
  static const std::vector<SchemaRow> forms = {
      {"as SQLite writes it", "", "trigger", "xy",
       "CREATE TRIGGER hapus AFTER UPDATE ON xy BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"type Trigger", "", "Trigger", "xy",
       "CREATE TRIGGER hapus AFTER UPDATE ON xy BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"comment between CREATE and TRIGGER", "", "Trigger", "xy",
       "CREATE /* catatan */ TRIGGER hapus AFTER UPDATE ON xy BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"line comment, type TRIGGER", "", "TRIGGER", "xy",
       "CREATE -- catatan\nTRIGGER hapus AFTER UPDATE ON xy BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"mixed case", "", "tRiGgEr", "Xy",
       "cReAtE tRiGgEr HaPuS aFtEr UpDaTe On Xy BeGiN DELETE FROM xy WHERE a = 'kesimpulan'; EnD",
       "UPDATE xy SET passdb = passdb"},
      {"TEMP trigger", "", "Trigger", "xy",
       "CREATE TEMP TRIGGER hapus AFTER UPDATE ON xy BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"TEMPORARY, before an update of one column", "", "Trigger", "xy",
       "CREATE TEMPORARY TRIGGER IF NOT EXISTS hapus BEFORE UPDATE OF passdb ON main.xy "
       "BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "UPDATE xy SET passdb = passdb"},
      {"on insert, never firing", "", "Trigger", "xy",
       "CREATE TRIGGER hapus AFTER INSERT ON xy WHEN 0 BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "INSERT INTO xy (a) VALUES ('baru')"},
      {"on another table", "CREATE TABLE catatan (x)", "Trigger", "catatan",
       "CREATE TRIGGER hapus AFTER INSERT ON catatan BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "INSERT INTO catatan VALUES (1)"},
      {"INSTEAD OF on a view", "CREATE VIEW ringkasan AS SELECT a FROM xy", "Trigger", "ringkasan",
       "CREATE TRIGGER hapus INSTEAD OF DELETE ON ringkasan BEGIN DELETE FROM xy WHERE a = 'kesimpulan'; END",
       "DELETE FROM ringkasan"},
  };
  return forms;
}

const SchemaRow& viewTypedByHand() {
  static const SchemaRow row = {"view typed View", "", "View", "hapus", "CREATE VIEW hapus AS SELECT a FROM xy", ""};
  return row;
}

void addSchemaRow(const QString& path, const SchemaRow& row) {
  sqlite3* db = nullptr;
  // Turns any result code other than SQLITE_OK into an exception with SQLite's message, or a fixed
  // text when no handle exists.
  auto check = [&db](int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(db ? sqlite3_errmsg(db) : "cannot open the database");
  };
  check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
  try {
    // An empty setup string is skipped by testing its first character; setup runs before the
    // schema is made writable, so its table or view is created the normal way.
    if (*row.setup) check(sqlite3_exec(db, row.setup, nullptr, nullptr, nullptr));
    // writable_schema lets the INSERT below put a row straight into sqlite_master, so the type
    // column can hold spellings such as "Trigger" that CREATE never writes.
    check(sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    // The name is fixed and rootpage is 0, since a trigger or view owns no table pages; type,
    // table and text come from the row.
    check(sqlite3_prepare_v2(db, "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES (?, 'hapus', ?, 0, ?)",
                             -1, &insert, nullptr));
    // SQLITE_STATIC makes SQLite use the strings without copying, so they must stay alive until
    // the statement is finalized below.
    sqlite3_bind_text(insert, 1, row.type, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, row.table, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, row.sql, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(insert);
    sqlite3_finalize(insert);
    // A finished step returns SQLITE_DONE rather than SQLITE_OK, so only other codes reach check,
    // which then throws.
    if (rc != SQLITE_DONE) check(rc);
  } catch (...) {
    // Closes the connection before rethrowing, so a failure leaves no handle on the file.
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

void copyInEncoding(const QString& database, const QString& copy, const char* encoding) {
  QFile::remove(copy);
  SQLite::Database source(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
  SQLite::Database target(QFile::encodeName(copy).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The encoding must be set before the table is created; once a database has content SQLite keeps
  // its encoding.
  target.exec(std::string("PRAGMA encoding = '") + encoding + "'");
  target.exec(xy::createTableSql().toStdString());
  QStringList params;
  // One numbered parameter per column of xy, ?1 up to ?kColumnCount, so values are copied by
  // position.
  for (int i = 1; i <= xy::kColumnCount; ++i) params << QStringLiteral("?%1").arg(i);
  store::Query rows(source, QStringLiteral("select * from xy order by rowid"));
  rows.forEach([&target, &params](const store::Row& row) {
    store::Query insert(target, QStringLiteral("insert into xy values (%1)").arg(params.join(',')));
    for (int i = 0; i < xy::kColumnCount; ++i) insert.bind(i + 1, row[size_t(i)]);
    insert.exec();
    return true;
  });
}

void pack(const QString& database, const QString& archive) {
  const store::ArchiveResult r = store::packDatabase(database, archive);
  if (!r) throw std::runtime_error(r.error.toStdString());
}

void writeArchive(const QString& archive, const std::vector<std::pair<QString, QByteArray>>& entries) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) throw std::runtime_error("cannot create archive");
  for (const auto& [name, data] : entries) {
    // The buffer is copied so that it outlives this loop until zip_close.
    void* copy = malloc(size_t(data.size()));
    memcpy(copy, data.constData(), size_t(data.size()));
    // The final 1 hands the malloc'd copy to libzip, which frees it when done with the source.
    zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
    const zip_int64_t index = src ? zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_RAW) : -1;
    if (index < 0) {
      // Discarding instead of closing writes nothing, so no half-built archive is left at the
      // path.
      zip_discard(z);
      throw std::runtime_error("cannot add an entry");
    }
    // Entries are stored uncompressed, so each entry's bytes appear in the file as given.
    zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    throw std::runtime_error("cannot write archive");
  }
}

namespace {

// Appends the lowest `bytes` bytes of value, least significant first: putLE(b, 0x0201, 2) appends
// 0x01 then 0x02.
void putLE(QByteArray& b, quint64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) b.append(char((value >> (8 * i)) & 0xFF));
}

quint32 getLE(const QByteArray& b, qsizetype at, int bytes) {
  quint32 value = 0;
  // Reads from the last byte back, so the bytes 0x01 0x02 give 0x0201; at most 4 bytes fit the
  // result.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | quint8(b[at + i]);
  return value;
}

// The end record of an archive written without a comment: its last 22 bytes.
qsizetype endRecordOf(const QByteArray& bytes) {
  // The signature check and a zero comment length at offset 20 confirm the record fills exactly
  // the last 22 bytes.
  const qsizetype end = bytes.size() - 22;
  if (end < 0 || !bytes.mid(end).startsWith(QByteArray("PK\x05\x06", 4)) || getLE(bytes, end + 20, 2) != 0)
    throw std::runtime_error("unexpected archive layout");
  return end;
}

}  // namespace

void writeArchiveWithSharedNames(const QString& archive, const std::vector<std::pair<QString, QByteArray>>& entries) {
  std::vector<std::pair<QString, QByteArray>> standIns = entries;
  for (size_t i = 0; i < standIns.size(); ++i) {
    const int length = int(entries[i].first.toUtf8().size());
    // The index is padded with '~' to the real name's UTF-8 length: two "ds.dat" entries become
    // "~~~~~0" and "~~~~~1". Equal lengths let the real names overwrite them later without moving
    // any other byte.
    standIns[i].first = QString::number(i).rightJustified(length, QLatin1Char('~'));
  }
  writeArchive(archive, standIns);
  QByteArray bytes = readFile(archive);
  // Offset 16 of the end record holds where the central directory starts.
  qsizetype central = getLE(bytes, endRecordOf(bytes) + 16, 4);
  // The central entries are taken to come in the same order as `entries`.
  for (const auto& [name, data] : entries) {
    const QByteArray raw = name.toUtf8();
    // Offset 42 of a central entry holds its local header's offset; names start at offset 46 in a
    // central entry and at 30 in a local header.
    const qsizetype local = getLE(bytes, central + 42, 4);
    bytes.replace(central + 46, raw.size(), raw);
    bytes.replace(local + 30, raw.size(), raw);
    // Steps to the next central entry: its 46 fixed bytes plus the name, extra field and comment
    // lengths read at offsets 28, 30 and 32.
    central += 46 + getLE(bytes, central + 28, 2) + getLE(bytes, central + 30, 2) + getLE(bytes, central + 32, 2);
  }
  writeFile(archive, bytes);
}

void writeEncryptedArchive(const QString& archive, const QByteArray& content) {
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) throw std::runtime_error("libzip cannot encrypt");
  // The entry is written plain first; reopening the archive lets zip_close rewrite entry 0
  // encrypted with the password.
  writeArchive(archive, {{QStringLiteral("ds.dat"), content}});
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), 0, &code);
  if (!z || zip_file_set_encryption(z, 0, ZIP_EM_AES_256, "RAHASIA") != 0 || zip_close(z) != 0) {
    if (z) zip_discard(z);
    throw std::runtime_error("cannot encrypt the entry");
  }
}

void setArchiveComment(const QString& archive, const QByteArray& comment) {
  QByteArray bytes = readFile(archive);
  QByteArray length;
  // The length takes two little-endian bytes at offset 20 of the end record: a 3-byte comment
  // writes 03 00, and the comment bytes then follow the record at the file's end.
  putLE(length, quint64(comment.size()), 2);
  bytes.replace(endRecordOf(bytes) + 20, 2, length);
  writeFile(archive, bytes + comment);
}

namespace {

// Raw deflate of `zeroBytes` zeros, and their checksum.
QByteArray deflatedZeros(qint64 zeroBytes, quint32* crc) {
  z_stream z{};
  // Window bits -15 give raw deflate with no zlib header, the form zip entries carry.
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // Zeros are fed from one shared 1 MiB chunk, and the checksum is updated with the same bytes, so
  // the input never needs to be held whole.
  const QByteArray chunk(1 << 20, '\0');
  QByteArray out;
  std::vector<char> buffer(1 << 16);
  uLong sum = crc32(0, nullptr, 0);
  // With zeroBytes of 3 MiB the loop runs three times and only the third pass finishes the stream;
  // with 0 it runs once with no input and writes only the stream's end.
  for (qint64 left = zeroBytes;;) {
    const qint64 n = std::min<qint64>(left, chunk.size());
    sum = crc32(sum, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(n));
    left -= n;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    z.avail_in = uInt(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int rc;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = uInt(buffer.size());
      rc = deflate(&z, flush);
      out.append(buffer.data(), int(buffer.size() - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    if (left == 0) break;
  }
  deflateEnd(&z);
  *crc = quint32(sum);
  return out;
}

}  // namespace

void writeInflatingArchive(const QString& archive, qint64 declaredSize, qint64 zeroBytes) {
  quint32 crc = 0;
  const QByteArray data = deflatedZeros(zeroBytes, &crc);
  const QByteArray name("ds.dat");
  // Sizes from 0xFFFFFFFF up do not fit the 32-bit header fields, so those fields hold 0xFFFFFFFF
  // and the real sizes go into a Zip64 extra field.
  const bool zip64 = declaredSize >= 0xFFFFFFFFLL;
  const quint64 max32 = 0xFFFFFFFFu;
  QByteArray extra;
  if (zip64) {
    // Zip64 extra field: tag 1, 16 data bytes, then the declared (uncompressed) size and the
    // compressed size, 8 bytes each.
    putLE(extra, 0x0001, 2);
    putLE(extra, 16, 2);
    putLE(extra, quint64(declaredSize), 8);
    putLE(extra, quint64(data.size()), 8);
  }
  QByteArray local;
  putLE(local, 0x04034b50, 4);
  putLE(local, zip64 ? 45 : 20, 2);
  putLE(local, 0, 2);
  putLE(local, 8, 2);  // deflated
  putLE(local, 0, 2);
  putLE(local, 0x21, 2);  // 1 January 1980
  putLE(local, crc, 4);
  putLE(local, zip64 ? max32 : quint64(data.size()), 4);
  // The uncompressed size written is the declared one, not zeroBytes, while the checksum matches
  // the real zeros.
  putLE(local, zip64 ? max32 : quint64(declaredSize), 4);
  putLE(local, quint64(name.size()), 2);
  putLE(local, quint64(extra.size()), 2);
  local += name + extra;

  QByteArray central;
  putLE(central, 0x02014b50, 4);
  putLE(central, 0x0300 | 45, 2);
  putLE(central, zip64 ? 45 : 20, 2);
  putLE(central, 0, 2);
  putLE(central, 8, 2);
  putLE(central, 0, 2);
  putLE(central, 0x21, 2);
  putLE(central, crc, 4);
  putLE(central, zip64 ? max32 : quint64(data.size()), 4);
  putLE(central, zip64 ? max32 : quint64(declaredSize), 4);
  putLE(central, quint64(name.size()), 2);
  putLE(central, quint64(extra.size()), 2);
  putLE(central, 0, 2);
  putLE(central, 0, 2);
  putLE(central, 0, 2);
  putLE(central, 0100644ull << 16, 4);
  putLE(central, 0, 4);
  central += name + extra;

  QByteArray end;
  putLE(end, 0x06054b50, 4);
  putLE(end, 0, 2);
  putLE(end, 0, 2);
  putLE(end, 1, 2);
  putLE(end, 1, 2);
  // End record: the central directory's size, then its offset, which lies right after the local
  // header and the data.
  putLE(end, quint64(central.size()), 4);
  putLE(end, quint64(local.size() + data.size()), 4);
  putLE(end, 0, 2);
  writeFile(archive, local + data + central + end);
}

void writeBzip2Archive(const QString& archive, const QByteArray& content, qint64 declaredSize) {
  if (!zip_compression_method_supported(ZIP_CM_BZIP2, 1)) throw std::runtime_error("libzip cannot write bzip2");
  writeArchive(archive, {{QStringLiteral("ds.dat"), content}});
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(archive).constData(), 0, &code);
  if (!z || zip_set_file_compression(z, 0, ZIP_CM_BZIP2, 9) != 0 || zip_close(z) != 0) {
    if (z) zip_discard(z);
    throw std::runtime_error("cannot pack with bzip2");
  }
  // Without a declared size the archive stays as libzip wrote it.
  if (declaredSize < 0) return;
  // The size unpacked, in the local header (at the start) and in the central directory.
  QByteArray bytes = readFile(archive);
  const qsizetype central = bytes.lastIndexOf(QByteArray("PK\x01\x02", 4));
  // The local header must open the file; a declared size of 0xFFFFFFFF or more would not fit the
  // 4-byte fields rewritten below.
  if (!bytes.startsWith(QByteArray("PK\x03\x04", 4)) || central < 0 || declaredSize >= 0xFFFFFFFFLL)
    throw std::runtime_error("unexpected archive layout");
  QByteArray size;
  putLE(size, quint64(declaredSize), 4);
  // Offset 22 of the local header and offset 24 of the central entry hold the uncompressed size;
  // the checksum and compressed data stay as libzip wrote them.
  bytes.replace(22, 4, size);
  bytes.replace(central + 24, 4, size);
  writeFile(archive, bytes);
}

std::vector<std::pair<QString, QByteArray>> leftoverJournal(const QString& scratchFolder, const QString& kind) {
  const QString path = scratchFolder + QStringLiteral("/killed-run.dat");
  // Clears the database and any journals from an earlier call before making a new one.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
  OfficeDatabase other(path);
  for (int i = 0; i < 50; ++i) other.add({{"a", text("KINERJA BIDANG PENDIDIKAN")}, {"b", text(QString(900, 'x'))}});
  std::vector<std::pair<QString, QByteArray>> files;
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
  if (kind == QLatin1String("wal")) {
    // wal_autocheckpoint = 0 keeps committed frames in the -wal file instead of copying them back
    // into the database.
    db.exec("pragma journal_mode = wal; pragma wal_autocheckpoint = 0");
    // Rewrites every row and deletes every third one: rowids 3, 6, …, 48, 16 of the 50.
    db.exec("update xy set b = 'changed by the killed run'; delete from xy where rowid % 3 = 0");
    // Taken while the program still runs: the frames were never copied into the database.
    for (const char* suffix : {"-wal", "-shm"})
      files.emplace_back(QLatin1String(suffix), readFile(path + QLatin1String(suffix)));
  } else {
    db.exec("pragma cache_size = 1");  // the change spills into the file before it commits
    db.exec("begin; update xy set b = 'changed by the killed run'; delete from xy where rowid % 3 = 0");
    files.emplace_back(QStringLiteral("-journal"), readFile(path + QStringLiteral("-journal")));
    // Rolls back once the journal is copied, so the source database keeps none of the change.
    db.exec("rollback");
  }
  return files;
}

QByteArray jpeg(int width, int height, const QColor& colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

QByteArray randomBytes(qint64 size, quint32 seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator rng(seed);
  // Whole 32-bit words are filled in one call and the last 0–3 bytes one at a time: size 10 fills
  // 2 words, then bytes 8 and 9. A given seed gives the same bytes each run.
  rng.fillRange(reinterpret_cast<quint32*>(bytes.data()), size_t(size / 4));
  for (qint64 i = size / 4 * 4; i < size; ++i) bytes[i] = char(rng.generate());
  return bytes;
}

void letTheFileClockPass(const QString& file) {
  const qint64 changed = store::FileStamp::of(file).statusChanged;
  if (changed == 0) return;  // the system keeps no change time
  const QString probe = file + QStringLiteral(".clock");
  // Rewrites a probe beside `file` until the probe's change time passes the file's, then removes
  // the probe.
  do {
    writeFile(probe, "x");
  } while (store::FileStamp::of(probe).statusChanged <= changed);
  QFile::remove(probe);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives empty bytes rather than an error.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  // A short write fails just like an open that fails.
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace fixtures
