#include "support/fixtures.h"

#include <SQLiteCpp/Database.h>
#include <zip.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <stdexcept>

#include "store/new_office.h"
#include "store/query.h"
#include "store/working_archive.h"

namespace fixtures {

store::Value text(const QString& s) { return store::Value::text(s); }

OfficeDatabase::OfficeDatabase(const QString& path) : path_(path) {
  QFile::remove(path);
  store::createOfficeDatabase(path);
}

void OfficeDatabase::add(const Fields& row) {
  QStringList columns, params;
  for (size_t i = 0; i < row.size(); ++i) {
    columns << QStringLiteral("\"%1\"").arg(row[i].first);
    params << QStringLiteral("?%1").arg(i + 1);
  }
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
  store::Query q(db, QStringLiteral("select \"%1\" from xy order by rowid").arg(name));
  q.open();
  std::vector<store::Value> values;
  for (int r = 0; r < q.rowCount(); ++r) values.push_back(q.row(r)[0]);
  return values;
}

int OfficeDatabase::count(const QString& where) const {
  SQLite::Database db(QFile::encodeName(path_).toStdString(), SQLite::OPEN_READONLY);
  store::Query q(db, QStringLiteral("select count(*) from xy where ") + where);
  q.open();
  return int(q.first(0).toDouble());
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
    zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
    const zip_int64_t index = src ? zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_RAW) : -1;
    if (index < 0) {
      zip_discard(z);
      throw std::runtime_error("cannot add an entry");
    }
    zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    throw std::runtime_error("cannot write archive");
  }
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
  rng.fillRange(reinterpret_cast<quint32*>(bytes.data()), size_t(size / 4));
  for (qint64 i = size / 4 * 4; i < size; ++i) bytes[i] = char(rng.generate());
  return bytes;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace fixtures
