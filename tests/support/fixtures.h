#pragma once
// Fixture builders: office databases with rows of any record type, working database files and
// submission files, foreign or hostile archives, JPEG pictures and incompressible bytes.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <utility>
#include <vector>

#include "store/value.h"

namespace fixtures {

// A row by column name; columns left out stay NULL.
using Fields = std::vector<std::pair<QString, store::Value>>;

store::Value text(const QString& s);

class OfficeDatabase {
 public:
  // Creates a new database file with the empty table xy.
  explicit OfficeDatabase(const QString& path);
  const QString& path() const { return path_; }

  void add(const Fields& row);
  // The office identity record the first user and a saved identity leave behind.
  void addOfficeIdentity(const QString& type, const QString& user, const QString& password,
                         const QString& office = QStringLiteral("UNIVERSITAS CONTOH"));

  // All values of one column, in table order.
  std::vector<store::Value> column(const QString& name) const;
  int count(const QString& where = QStringLiteral("1")) const;

 private:
  QString path_;
};

// A schema row named "hapus" as a hostile file may carry it, written as it stands through
// SQLite's writable schema, so that its type column need not be the word SQLite writes.
struct SchemaRow {
  const char* name;   // the test row's name
  const char* setup;  // statements run first (a table or view the row is on), or empty
  const char* type;   // the row's type column
  const char* table;  // the row's table name
  const char* sql;    // the row's text
  const char* fire;   // for a trigger: a statement that fires it
};
// The forms of trigger SQLite loads; each deletes every conclusion record of table xy when it
// fires.
const std::vector<SchemaRow>& triggerForms();
// A view SQLite loads from a row whose type it never writes ("View").
const SchemaRow& viewTypedByHand();
// Writes `row` into the database `path` (which holds table xy).
void addSchemaRow(const QString& path, const SchemaRow& row);

// Copies the table xy of `database`, rows and all, into a new database `copy` whose text
// encoding is `encoding` ("UTF-16le", "UTF-16be"); SQLite turns the text into it.
void copyInEncoding(const QString& database, const QString& copy, const char* encoding);

// Packs a database into a working database file or submission file.
void pack(const QString& database, const QString& archive);

// Writes a zip archive with exactly these entries, stored (names taken as they are).
void writeArchive(const QString& archive, const std::vector<std::pair<QString, QByteArray>>& entries);

// As writeArchive, though entries may share one name ("ds.dat" twice), which libzip never writes:
// each entry goes in under a stand-in name of its name's length, which its two headers then take
// back.
void writeArchiveWithSharedNames(const QString& archive, const std::vector<std::pair<QString, QByteArray>>& entries);

// Writes `content` as the one entry "ds.dat" of a new zip archive, locked with a password
// (AES-256, as zip programs offer it).
void writeEncryptedArchive(const QString& archive, const QByteArray& content);

// Gives the archive `archive`, written without a comment, the comment `comment`, whatever bytes it
// holds (libzip refuses to write one that is not text).
void setArchiveComment(const QString& archive, const QByteArray& comment);

// Writes a zip archive whose one deflated entry "ds.dat" declares `declaredSize` bytes but
// inflates to `zeroBytes` zero bytes (a zip bomb when the second is the larger; Zip64 sizes when
// the declared size needs them). Headers and checksum are otherwise consistent.
void writeInflatingArchive(const QString& archive, qint64 declaredSize, qint64 zeroBytes);

// Writes `content` as the one entry "ds.dat" of a new zip archive, packed with bzip2, a method
// no file of the program uses. With `declaredSize` (below 4 GiB) its headers declare that many
// bytes instead, as a hostile archive does: a few kilobytes that would unpack to gigabytes.
void writeBzip2Archive(const QString& archive, const QByteArray& content, qint64 declaredSize = -1);

// The journal files a killed program leaves beside a database: `kind` "rollback" gives a hot
// "-journal", "wal" a "-wal" with committed frames and its "-shm". They come from a database of
// their own, made in `scratchFolder`, and must never be replayed onto another one.
std::vector<std::pair<QString, QByteArray>> leftoverJournal(const QString& scratchFolder, const QString& kind);

QByteArray jpeg(int width = 32, int height = 32, const QColor& colour = QColor(20, 90, 160));
QByteArray randomBytes(qint64 size, quint32 seed = 1);

// Returns once a change made now to a file on the disk of `file` gets a later change time than
// `file` has: the kernel stamps a file's changes by a clock that moves by its tick, a few
// milliseconds.
void letTheFileClockPass(const QString& file);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& data);

}  // namespace fixtures
