/*
 * Builds reproducible synthetic submission files for one level: for each file index, FileWriter
 * writes an SQLite office database of xy rows, generate counts its rows, packs it into the
 * submission archive beside it and deletes the database with its side files. At faculty level a
 * file holds one lecturer's rows written directly. At university level a faculty identity database
 * gets a separate lecturer database merged into it through compile::appendDatabase and is then
 * stamped. At coordinator level several such faculty databases are merged in turn into one
 * university database. Row fills a full-width xy row by column name, DatabaseWriter inserts rows
 * inside one transaction, and every value comes from an Rng seeded from the options' seed and the
 * file index.
 */
#include "generator/generator.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <array>
#include <memory>
#include <stdexcept>

#include "compile/merge.h"
#include "store/new_office.h"
#include "store/value.h"
#include "store/working_archive.h"
#include "store/xy_table.h"

namespace generator {
namespace {

using store::Value;

// ---- Randomness -----------------------------------------------------------------------------

// SplitMix64: small, fast and the same everywhere, so that a seed always gives the same files.
class Rng {
 public:
  // The seed is the starting state as it stands; every later value depends only on the seed and on
  // how many draws came before.
  explicit Rng(quint64 seed) : state_(seed) {}
  // Each call advances the state by a fixed increment and scrambles the result, so two Rng objects
  // built with the same seed return the same sequence.
  quint64 next() {
    quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Both ends are included and low must not exceed high: range(0, 9) has ten outcomes, taken as
  // the draw modulo 10 plus low.
  int range(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
  // True for `percent` of the 100 outcomes: chance(10) holds when range(1, 100) gives 1 to 10,
  // chance(0) never holds and chance(100) always does.
  bool chance(int percent) { return range(1, 100) <= percent; }
  // The list must not be empty, since the index is drawn from 0 to size - 1.
  const QString& pick(const QStringList& list) { return list.at(range(0, int(list.size()) - 1)); }
  // Each digit is drawn on its own, so leading zeros occur: digits(3) may give "007".
  QString digits(int count) {
    QString s;
    for (int i = 0; i < count; ++i) s += QChar('0' + range(0, 9));
    return s;
  }
  // Whole 8-byte words are copied straight from next(); the remaining bytes come from one more
  // draw, lowest byte first. For size 10, bytes 0 to 7 come from the first draw and bytes 8 and 9
  // from bits 0 to 15 of a second. The tail loop's initializer always draws once, even when size
  // is 0 or a multiple of 8, so bytes(8) uses two draws and shifts every later value.
  QByteArray bytes(qint64 size) {
    QByteArray b(size, Qt::Uninitialized);
    char* p = b.data();
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
      const quint64 v = next();
      memcpy(p + i, &v, 8);
    }
    for (const quint64 v = next(); i < size; ++i) p[i] = char(v >> (8 * (i % 8)));
    return b;
  }

 private:
  quint64 state_;
};

// ---- Content --------------------------------------------------------------------------------

const QStringList kFirstNames = {
    QStringLiteral("Andi"),   QStringLiteral("Siti"),     QStringLiteral("Budi"),     QStringLiteral("Dewi"),
    QStringLiteral("Agus"),   QStringLiteral("Ratna"),    QStringLiteral("Hendra"),   QStringLiteral("Yohanes"),
    QStringLiteral("Maria"),  QStringLiteral("Rudi"),     QStringLiteral("Wulan"),    QStringLiteral("Fransiskus"),
    QString::fromUtf8("José"), QString::fromUtf8("Renée"), QString::fromUtf8("Agnès"), QString::fromUtf8("Zoë"),
    QString::fromUtf8("François"), QString::fromUtf8("Inés")};
const QStringList kLastNames = {
    QStringLiteral("Prasetyo"),  QStringLiteral("Rahayu"),   QStringLiteral("Simanjuntak"), QStringLiteral("Situmorang"),
    QStringLiteral("Wibowo"),    QStringLiteral("Hutapea"),  QStringLiteral("Nainggolan"),  QStringLiteral("Sihombing"),
    QStringLiteral("Kurniawan"), QStringLiteral("Lestari"),  QStringLiteral("Setiawan"),    QStringLiteral("Handayani"),
    QString::fromUtf8("Peña"),   QString::fromUtf8("Gonçalves"), QString::fromUtf8("Müller"), QString::fromUtf8("Dœrr")};
// The two empty entries mean pick() gives no front title in two of five draws.
const QStringList kFrontTitles = {QString(), QString(), QStringLiteral("Dr."), QStringLiteral("Ir."), QStringLiteral("Drs.")};
const QStringList kBackTitles = {QStringLiteral("S.T., M.T."), QStringLiteral("S.Si., M.Si."), QStringLiteral("S.Kom., M.Kom."),
                                 QStringLiteral("S.E., M.M."), QStringLiteral("S.H., M.H."), QStringLiteral("M.Pd."),
                                 QStringLiteral("Ph.D.")};
const QStringList kFaculties = {QStringLiteral("TEKNIK"), QStringLiteral("EKONOMI DAN BISNIS"),
                                QStringLiteral("KEGURUAN DAN ILMU PENDIDIKAN"), QStringLiteral("HUKUM"),
                                QStringLiteral("PERTANIAN"), QStringLiteral("ILMU KOMPUTER")};
const QStringList kDepartments = {QStringLiteral("Teknik Informatika"), QStringLiteral("Teknik Sipil"),
                                  QStringLiteral("Manajemen"), QStringLiteral("Akuntansi"),
                                  QStringLiteral("Pendidikan Matematika"), QStringLiteral("Ilmu Hukum"),
                                  QStringLiteral("Agroteknologi")};
const QStringList kUniversities = {QStringLiteral("UNIVERSITAS NUSANTARA JAYA"), QStringLiteral("UNIVERSITAS BAKTI PERSADA"),
                                   QStringLiteral("UNIVERSITAS CENDANA RAYA"), QStringLiteral("UNIVERSITAS MITRA BANGSA"),
                                   QStringLiteral("UNIVERSITAS SAMUDRA INDAH")};
const QStringList kCities = {QStringLiteral("BANDUNG"), QStringLiteral("MEDAN"), QStringLiteral("SEMARANG"),
                             QStringLiteral("MAKASSAR"), QStringLiteral("PADANG"), QStringLiteral("MALANG")};
const QStringList kMonths = {QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
                             QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                             QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
                             QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
const QStringList kGrades = {QStringLiteral("III/a"), QStringLiteral("III/b"), QStringLiteral("III/c"),
                             QStringLiteral("III/d"), QStringLiteral("IV/a"), QStringLiteral("IV/b")};
// Credit values stay strings so they can be stored in text columns exactly as typed, "1.5" and
// "0.5" included.
const QStringList kCredits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1.5"),
                              QStringLiteral("2.5"), QStringLiteral("4"), QStringLiteral("0.5")};

// The category of every performance row: one item of the performance-row editor's list, which the
// editor offers for every kind of row.
const QStringList& categories() {
  // Built once, on the first call, and then shared by every later call.
  static const QStringList items = xy::domain::performanceCategories();
  return items;
}

// `type` is a reference to a constant of xy::type, so an Activity can be neither reseated nor
// assigned; `evidencePrefix` begins the file names of its evidence slots.
struct Activity {
  const QString& type;
  QStringList descriptions;
  QString evidencePrefix;
};
// The position of each entry is the index t that writeSemester uses in `credited`: 0 education, 1
// research, 2 community service, 3 supporting. conclusion() builds its sums from those positions,
// so reordering this array changes every verdict.
const std::array<Activity, 4> kActivities = {{
    {xy::type::kEducation,
     {QStringLiteral("Mengajar mata kuliah Algoritma dan Pemrograman, 3 SKS, 2 kelas"),
      QStringLiteral("Membimbing skripsi 4 mahasiswa"), QStringLiteral("Menguji tugas akhir mahasiswa"),
      QStringLiteral("Menyusun bahan ajar Basis Data"), QStringLiteral("Mengajar praktikum Fisika Dasar")},
     QStringLiteral("SK_Mengajar")},
    {xy::type::kResearch,
     {QStringLiteral("Penelitian hibah dosen pemula"), QStringLiteral("Menulis artikel jurnal nasional terakreditasi"),
      QStringLiteral("Presentasi makalah pada seminar internasional"), QStringLiteral("Menulis buku referensi")},
     QStringLiteral("Laporan_Penelitian")},
    {xy::type::kCommunityService,
     {QStringLiteral("Pelatihan TIK untuk guru SMA"), QStringLiteral("Penyuluhan pertanian organik di desa binaan"),
      QStringLiteral("Pendampingan UMKM dalam pembukuan"), QStringLiteral("Konsultasi hukum gratis bagi warga")},
     QStringLiteral("Laporan_Pengabdian")},
    {xy::type::kSupporting,
     {QStringLiteral("Sekretaris jurusan"), QStringLiteral("Panitia penerimaan mahasiswa baru"),
      QStringLiteral("Anggota senat fakultas"), QStringLiteral("Pembina kegiatan kemahasiswaan")},
     QStringLiteral("SK_Penunjang")},
}};

// Evidence slots of a performance row, name column first.
const std::array<std::pair<const char*, const char*>, 5> kPerformanceSlots = {
    {{"m", "n"}, {"p", "q"}, {"ae", "af"}, {"ah", "ai"}, {"aj", "ak"}}};

// Ten significant digits in 'g' form drop trailing zeros: 4.5 gives "4.5" and 12.0 gives "12".
QString number(double v) { return QString::number(v, 'g', 10); }

// Draws six colour components, paints a checkerboard of 8-pixel squares in the two colours and
// encodes it as JPEG at quality 85; failing to encode throws, and the exception ends generate().
QByteArray picture(int width, int height, Rng& rng) {
  QImage image(width, height, QImage::Format_RGB32);
  const QRgb a = qRgb(rng.range(0, 255), rng.range(0, 255), rng.range(0, 255));
  const QRgb b = qRgb(rng.range(0, 255), rng.range(0, 255), rng.range(0, 255));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, ((x / 8 + y / 8) % 2) ? a : b);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 85)) throw std::runtime_error("cannot encode a JPEG picture");
  return bytes;
}

// ---- Rows -----------------------------------------------------------------------------------

class Row {
 public:
  // Finds the slot through xy::columnIndex, so the name must be a real xy column. Setting the same
  // column twice keeps the last value, and returning *this lets calls chain.
  Row& set(const char* column, const Value& v) {
    values_[size_t(xy::columnIndex(QLatin1String(column)))] = v;
    return *this;
  }
  Row& text(const char* column, const QString& s) { return set(column, Value::text(s)); }
  Row& blob(const char* column, const QByteArray& b) { return set(column, Value::blob(b)); }
  // Writes the file name into the name column and the bytes into its partner column;
  // kPerformanceSlots lists those pairs for performance rows.
  Row& slot(const char* nameColumn, const char* bytesColumn, const QString& name, const QByteArray& bytes) {
    return text(nameColumn, name).blob(bytesColumn, bytes);
  }
  const std::array<Value, xy::kColumnCount>& values() const { return values_; }

 private:
  // One Value per xy column, in column order, which lets DatabaseWriter::add bind them by
  // position.
  std::array<Value, xy::kColumnCount> values_;
};

// An office database being written: one prepared statement, one transaction.
class DatabaseWriter {
 public:
  // Removes any file at `path`, creates the office schema there, then reopens it with journaling
  // and syncing off, so an interrupted write can leave a damaged file; generate() deletes the
  // database on any exception. The insert lists one numbered parameter per column ("?1,?2,?3" for
  // three columns), so it depends on xy having exactly kColumnCount columns in Row's order. BEGIN
  // opens the one transaction that close() commits.
  explicit DatabaseWriter(const QString& path) : path_(path) {
    QFile::remove(path);
    store::createOfficeDatabase(path);
    db_ = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
    db_->exec("PRAGMA journal_mode = OFF");
    db_->exec("PRAGMA synchronous = OFF");
    QStringList params;
    for (int i = 1; i <= xy::kColumnCount; ++i) params << QStringLiteral("?%1").arg(i);
    insert_ = std::make_unique<SQLite::Statement>(
        *db_, QStringLiteral("insert into xy values (%1)").arg(params.join(QLatin1Char(','))).toStdString());
    db_->exec("BEGIN");
  }
  // Destruction commits, so FileWriter ends a writer's scope before any other connection reads the
  // file.
  ~DatabaseWriter() { close(); }

  // reset and clearBindings come before binding so that nothing from the previous row's execution
  // or bindings carries over; statement parameters count from 1 while the array counts from 0.
  void add(const Row& row) {
    insert_->reset();
    insert_->clearBindings();
    for (int i = 0; i < xy::kColumnCount; ++i) row.values()[size_t(i)].bindTo(*insert_, i + 1);
    insert_->exec();
  }
  // A second call does nothing once db_ is null. The statement is released before COMMIT and
  // before the connection closes, so no prepared statement outlives its database.
  void close() {
    if (!db_) return;
    insert_.reset();
    db_->exec("COMMIT");
    db_.reset();
  }

 private:
  QString path_;
  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<SQLite::Statement> insert_;
};

// The unit a lecturer belongs to, with the institution columns its rows carry.
struct Unit {
  QString institution;
  QString rector;
  QString faculty;   // "FAKULTAS TEKNIK"
  QString dean;
  QString department;
  QString city;
  QByteArray logo;
};

struct Semester {
  QString year;  // "2015/2016"
  QString name;  // "Ganjil", "Genap"
};

// Writes the rows of lecturers as their own tool does. With `droppedBytes` false the evidence
// bytes that a compiling office never copies are left empty (they would be dropped anyway).
class LecturerRows {
 public:
  // Semester k falls in year startYear + k / 2, with even k "Ganjil" and odd k "Genap": startYear
  // 2015 with 3 semesters gives 2015/2016 Ganjil, 2015/2016 Genap and 2016/2017 Ganjil. generate()
  // demands at least one semester, so semesters_.back() always has an element.
  LecturerRows(const Options& options, Rng& rng, bool droppedBytes)
      : options_(options), rng_(rng), droppedBytes_(droppedBytes) {
    for (int k = 0; k < options.semesters; ++k) {
      const int year = options.startYear + k / 2;
      semesters_.push_back({QStringLiteral("%1/%2").arg(year).arg(year + 1),
                            k % 2 == 0 ? QStringLiteral("Ganjil") : QStringLiteral("Genap")});
    }
  }

  // Writes the identity record, two assessor accounts with a fixed password, each semester's
  // activity rows and conclusion, then the professor's obligations and outputs. Every value comes
  // from rng_ in this order, so moving a step changes all later values for a seed. nidn is "0"
  // plus nine digits; the name joins its parts, such as "Dr. Budi Wibowo, M.Pd.", with no leading
  // space when the front title is empty.
  Lecturer write(DatabaseWriter& out, const Unit& unit, bool professor) {
    Lecturer who;
    who.nidn = QStringLiteral("0") + rng_.digits(9);
    const QString given = rng_.pick(kFirstNames) + QLatin1Char(' ') + rng_.pick(kLastNames);
    const QString front = professor ? QStringLiteral("Prof. Dr.") : rng_.pick(kFrontTitles);
    const QString back = rng_.pick(kBackTitles);
    who.name = (front.isEmpty() ? QString() : front + QLatin1Char(' ')) + given + QStringLiteral(", ") + back;
    who.faculty = unit.faculty;
    who.institution = unit.institution;
    who.professor = professor;
    const QString status = professor ? QStringLiteral("PROFESOR") : QStringLiteral("DOSEN BIASA");

    out.add(identityRecord(unit, who, given, front, back, status));
    for (const QString& assessor : {xy::type::kAssessorAccount1, xy::type::kAssessorAccount2})
      out.add(Row()
                  .text("a", assessor)
                  .text("user", assessor == xy::type::kAssessorAccount1 ? xy::kAssessorLogin1 : xy::kAssessorLogin2)
                  .text("passdb", QStringLiteral("97162"))
                  .text("id", who.nidn));
    for (const Semester& semester : semesters_) writeSemester(out, unit, who, status, semester);
    if (professor) writeObligations(out, unit, who);
    if (professor && options_.professorOutputs) writeOutputs(out, who);
    return who;
  }

 private:
  // Random bytes are drawn only for slots copied by compilation or when droppedBytes_ is set, so
  // droppedBytes_ also changes how many draws later values see. The first ten bytes are
  // overwritten with a PDF header; a size under ten leaves the bytes wholly random, and a size of
  // 0 gives an empty array.
  QByteArray evidence(bool copiedByCompilation) {
    if (!copiedByCompilation && !droppedBytes_) return {};
    QByteArray bytes = rng_.bytes(options_.evidenceSize);
    const QByteArray header("%PDF-1.4\n%");
    if (bytes.size() >= header.size()) bytes.replace(0, header.size(), header);
    return bytes;
  }

  // The institution columns of an identity record, with the labels a1 to a5 for rector, dean,
  // faculty, department and department head.
  Row institution(const Unit& unit) {
    Row r;
    r.text("jpt", QStringLiteral("UNIVERSITAS"))
        .text("pt", unit.institution)
        .text("rektor", unit.rector)
        .text("fakultas", unit.faculty)
        .text("dekan", unit.dean)
        .text("jurusan", unit.department)
        .blob("logo", unit.logo)
        .text("a1", QStringLiteral("Rektor"))
        .text("a2", QStringLiteral("Dekan"))
        .text("a3", QStringLiteral("FAKULTAS"))
        .text("a4", QStringLiteral("JURUSAN/PRODI"))
        .text("a5", QStringLiteral("Ketua Jurusan/Prodi"));
    return r;
  }

  // write() only passes "PROFESOR" or "DOSEN BIASA", so `basic` is true in every call here;
  // thresholds b1 to b6 match the minimums conclusion() checks. Arguments in the chain are
  // evaluated left to right, so the random values follow the written order of the columns. Birth
  // days run from 1 to 28, which is valid in every month, and the photo in "ak" is drawn only when
  // droppedBytes_ is set.
  Row identityRecord(const Unit& unit, const Lecturer& who, const QString& given, const QString& front,
                     const QString& back, const QString& status) {
    const Semester& last = semesters_.back();
    const bool basic = status == QLatin1String("PROFESOR") || status == QLatin1String("DOSEN BIASA");
    const QStringList thresholds = basic ? QStringList{"1", "1", "1", "9", "3", "12"} : QStringList{"3", "0", "0", "3", "0", "3"};
    Row r = institution(unit);
    r.text("a", xy::type::kLecturerIdentity)
        .text("b", QStringLiteral("19") + rng_.digits(16))
        .text("c", who.nidn)
        .text("d", given)
        .text("e", front)
        .text("f", back)
        .text("g", QStringLiteral("Jl. Pendidikan No. %1, %2").arg(rng_.range(1, 200)).arg(unit.city))
        .text("no", who.professor ? QStringLiteral("Profesor") : rng_.pick(xy::domain::functionalPositions().mid(0, 3)))
        .text("i", rng_.pick(kGrades))
        .text("j", QStringLiteral("%1/%2/%3").arg(rng_.range(1, 28), 2, 10, QChar('0')).arg(rng_.range(1, 12), 2, 10, QChar('0')).arg(rng_.range(1955, 1990)))
        .text("k", rng_.pick(kCities))
        .text("l", QStringLiteral("S1 ") + unit.department)
        .text("o", QStringLiteral("S2 ") + unit.department)
        .text("r", rng_.chance(50) ? QStringLiteral("S3 ") + unit.department : QString())
        .text("u", status)
        .text("v", unit.department)
        .text("w", QStringLiteral("08") + rng_.digits(10))
        .text("ad", QStringLiteral("%1@dosen.ac.id").arg(who.nidn))
        .text("x", last.year)
        .text("y", last.name)
        .text("z", rng_.pick(kFirstNames) + QLatin1Char(' ') + rng_.pick(kLastNames))
        .text("aa", QStringLiteral("0") + rng_.digits(9))
        .text("ab", rng_.pick(kFirstNames) + QLatin1Char(' ') + rng_.pick(kLastNames))
        .text("ac", QStringLiteral("0") + rng_.digits(9))
        .text("ag", rng_.digits(12))
        .text("aj", who.name)
        .slot("ah", "ai", QStringLiteral("Sertifikat_Pendidik.pdf"), evidence(false))
        .slot("m", "n", QStringLiteral("Ijazah_S1.pdf"), evidence(false))
        .slot("p", "q", QStringLiteral("Ijazah_S2.pdf"), evidence(false))
        .slot("s", "t", QStringLiteral("Ijazah_S3.pdf"), evidence(false))
        .slot("ae", "af", QStringLiteral("KTP.pdf"), evidence(false))
        .text("set1", QStringLiteral("foto_%1.jpg").arg(who.nidn))
        .blob("ak", droppedBytes_ ? picture(60, 80, rng_) : QByteArray())
        .text("id", who.nidn);
    // Stores the six thresholds in b1 to b6, building each column name from "b" and the number.
    for (int i = 0; i < 6; ++i) r.text(("b" + std::to_string(i + 1)).c_str(), thresholds[i]);
    // A professor's record spans five years: startYear 2015 gives tahun "2015", semester "2019",
    // mulai "2015-01-01" and akhir "2019-12-31".
    if (who.professor) {
      const int start = options_.startYear;
      r.text("tahun", QString::number(start))
          .text("semester", QString::number(start + 4))
          .text("mulai", QStringLiteral("%1-01-01").arg(start))
          .text("akhir", QStringLiteral("%1-12-31").arg(start + 4));
    }
    return r;
  }

  // For each activity type writes activitiesPerType rows (0 to 10, checked in generate()), then
  // the semester's conclusion. "Gagal" sets both performance and h to 0, and "Beban Lebih" sets
  // only h to 0: credit "2.5" with "Beban Lebih" stores j "2.5" and h "0" and adds nothing.
  void writeSemester(DatabaseWriter& out, const Unit& unit, const Lecturer& who, const QString& status,
                     const Semester& semester) {
    std::array<double, 4> credited{};
    for (size_t t = 0; t < kActivities.size(); ++t) {
      const Activity& activity = kActivities[t];
      for (int k = 1; k <= options_.activitiesPerType; ++k) {
        QString performance = rng_.pick(kCredits);
        const QString recommendation = rng_.pick(xy::domain::recommendations());
        QString h = performance;
        if (recommendation == QLatin1String("Gagal")) performance = h = QStringLiteral("0");
        if (recommendation == QLatin1String("Beban Lebih")) h = QStringLiteral("0");
        credited[t] += h.toDouble();
        // Some offices type the decimal comma of their machine.
        if (rng_.chance(10)) h.replace(QLatin1Char('.'), QLatin1Char(','));
        Row r;
        r.text("a", activity.type)
            .text("no", QString::number(k))
            .text("b", rng_.pick(activity.descriptions))
            .text("c", rng_.pick(categories()))
            .text("d", QStringLiteral("SK Dekan No. %1/FT/%2").arg(rng_.range(100, 999)).arg(semester.year.left(4)))
            .text("e", rng_.pick(kCredits))
            .text("f", QStringLiteral("1 Semester"))
            .text("g", QStringLiteral("Laporan kegiatan"))
            .text("h", h)
            .text("i", recommendation)
            .text("j", performance)
            .text("id", who.nidn)
            .text("tahun", semester.year)
            .text("semester", semester.name);
        // Fills up to five evidence slots, named like "SK_Mengajar_2015_2_1.pdf" for the second
        // education row of a semester starting in 2015, first slot.
        for (int e = 0; e < std::min(options_.evidencePerActivity, 5); ++e) {
          const auto& [nameColumn, bytesColumn] = kPerformanceSlots[size_t(e)];
          r.slot(nameColumn, bytesColumn,
                 QStringLiteral("%1_%2_%3_%4.pdf").arg(activity.evidencePrefix).arg(semester.year.left(4)).arg(k).arg(e + 1),
                 evidence(false));
        }
        out.add(r);
      }
    }
    out.add(conclusion(unit, who, status, semester, credited));
  }

  // The six checks cover education, research and community service, education plus research,
  // community service plus supporting, and the total; only the total also has an upper bound of
  // 19. Example: credited {3, 1, 0, 2} gives values 3, 1, 0, 4, 2, 6, so community service (0 < 1)
  // and others fail, `all` is false and b1 is "Tidak Memenuhi".
  Row conclusion(const Unit& unit, const Lecturer& who, const QString& status, const Semester& semester,
                 const std::array<double, 4>& credited) {
    const bool basic = status == QLatin1String("PROFESOR") || status == QLatin1String("DOSEN BIASA");
    const std::array<double, 6> minimum = basic ? std::array<double, 6>{1, 1, 1, 9, 3, 12}
                                                : std::array<double, 6>{3, 0, 0, 3, 0, 3};
    const double total = credited[0] + credited[1] + credited[2] + credited[3];
    const std::array<double, 6> value = {credited[0], credited[1], credited[2], credited[0] + credited[1],
                                         credited[2] + credited[3], total};
    const std::array<QString, 6> requirement = {QStringLiteral("Tidak boleh kosong"), QStringLiteral("Tidak boleh kosong"),
                                                QStringLiteral("Tidak boleh kosong"), QStringLiteral("Minimal 9 SKS"),
                                                QStringLiteral("Minimal 3 SKS"), QStringLiteral("Min.12 SKS & Mak. 19 SKS")};
    // Requirement, value and verdict columns of the six verdict rows.
    const std::array<std::array<const char*, 3>, 6> columns = {{{"z", "j", "c"}, {"aa", "k", "d"}, {"r", "l", "e"},
                                                                 {"s", "m", "f"}, {"u", "o", "g"}, {"v", "p", "i"}}};
    Row r;
    bool all = true;
    for (size_t i = 0; i < 6; ++i) {
      bool met = value[i] >= minimum[i] && (i < 5 || value[i] <= 19);
      // A required item of the first three checks with no credit fails even when its minimum would
      // allow it.
      if (i < 3 && value[i] <= 0 && minimum[i] > 0) met = false;
      all = all && met;
      r.text(columns[i][0], requirement[i]).text(columns[i][1], number(value[i]))
          .text(columns[i][2], met ? xy::domain::kVerdictMet : xy::domain::kVerdictNotMet);
    }
    // The approval sheet in ae/af is drawn with evidence(true), so its bytes exist even in
    // lecturer files written for merging.
    r.text("a", xy::type::kConclusion)
        .text("id", who.nidn)
        .text("tahun", semester.year)
        .text("semester", semester.name)
        .text("c2", who.nidn)
        .text("w", who.name)
        .text("fakultas", unit.faculty)
        .text("pt", unit.institution)
        .text("no", QString())
        .text("a1", number(credited[0]))
        .text("a2", number(credited[1]))
        .text("a3", number(credited[2]))
        .text("a4", number(credited[3]))
        .text("a5", status)
        .text("b1", all ? QStringLiteral("Memenuhi") : QStringLiteral("Tidak Memenuhi"))
        .text("b", all ? xy::domain::kOverallMet : xy::domain::kOverallNotMet)
        .slot("ae", "af", QStringLiteral("Lembar_Pengesahan_%1_%2.pdf").arg(semester.year.left(4), semester.name),
              evidence(true));
    return r;
  }

  // Writes three obligation rows, each of one of five kinds drawn at random and set in one of the
  // first three years, then their conclusion. perYear sums the weights by year: weights 3, 1 and 1
  // in years start, start and start + 2 give a1 "4", a2 "0" and a3 "1". b1 is "Memenuhi" whatever
  // the totals.
  void writeObligations(DatabaseWriter& out, const Unit& unit, const Lecturer& who) {
    struct Kind {
      const char* name;
      const char* code;
      const char* weight;
    };
    static const Kind kinds[] = {{"Jurnal Internasional Bereputasi", "M3", "3"},
                                 {"Jurnal Internasional", "M1", "1"},
                                 {"Seminar Internasional Terindeks", "S", "1"},
                                 {"Paten", "P", "1"},
                                 {"Karya Monumental", "M2", "1"}};
    const int start = options_.startYear;
    std::array<int, 3> perYear{};
    for (int k = 0; k < 3; ++k) {
      const Kind& kind = kinds[rng_.range(0, 4)];
      const int year = start + rng_.range(0, 2);
      perYear[size_t(year - start)] += QByteArray(kind.weight).toInt();
      out.add(Row()
                  .text("a", xy::type::kProfessorObligation)
                  .text("b", QStringLiteral("Kajian %1 ke-%2").arg(rng_.pick(kDepartments)).arg(k + 1))
                  .text("e", QString::number(year))
                  .text("f", QLatin1String(kind.name))
                  .text("g", QLatin1String(kind.code))
                  .text("h", QLatin1String(kind.weight))
                  .text("i", QStringLiteral("International Journal of Applied Science"))
                  .text("j", QStringLiteral("Vol. %1, No. %2").arg(rng_.range(1, 30)).arg(rng_.range(1, 4)))
                  .text("k", QStringLiteral("1.%1").arg(rng_.range(0, 9)))
                  .text("l", QStringLiteral("https://journal.example.ac.id/%1").arg(rng_.range(1000, 9999)))
                  .text("z", QStringLiteral("Nama Jurnal"))
                  .text("aa", QStringLiteral("volume, nomor"))
                  .text("ab", QStringLiteral("Impact Factor"))
                  .text("ac", QStringLiteral("Alamat URL"))
                  .text("mulai", QStringLiteral("%1-05-01").arg(year))
                  .text("id", who.nidn)
                  .slot("m", "n", QStringLiteral("Artikel_%1.pdf").arg(k + 1), evidence(false))
                  .text("ad", QStringLiteral("Artikel"))
                  .slot("p", "q", QStringLiteral("Cover_%1.pdf").arg(k + 1), evidence(false))
                  .text("ae", QStringLiteral("Cover Depan"))
                  .text("u", xy::domain::kVerdictMet));
    }
    Row r;
    r.text("a", xy::type::kObligationConclusion)
        .text("id", who.nidn)
        .text("tahun", QString::number(start))
        .text("semester", QString::number(start + 4))
        .text("c2", who.nidn)
        .text("w", who.name)
        .text("fakultas", unit.faculty)
        .text("pt", unit.institution)
        .text("c1", QStringLiteral("Profesor"))
        .text("a1", QString::number(perYear[0]))
        .text("a2", QString::number(perYear[1]))
        .text("a3", QString::number(perYear[2]))
        .text("b1", QStringLiteral("Memenuhi"))
        .text("b", QStringLiteral("Memenuhi kewajiban khusus profesor"))
        .slot("aj", "ak", QStringLiteral("Pengesahan_Kewajiban_%1.pdf").arg(start), evidence(true));
    out.add(r);
  }

  // Four output rows of a professor: a journal publication, proceedings, a patent and an artwork,
  // all sharing one drawn title where they have one; only the publication carries evidence slots.
  void writeOutputs(DatabaseWriter& out, const Lecturer& who) {
    const QString title = QStringLiteral("Analisis %1 pada sistem informasi").arg(rng_.pick(kDepartments));
    out.add(Row()
                .text("a", xy::type::kProfessorPublication)
                .text("b", QStringLiteral("Jurnal Ilmu Terapan"))
                .text("c", QStringLiteral("Vol. 3, No. 2"))
                .text("d", QString::number(options_.startYear))
                .text("e", QStringLiteral("1234-5678"))
                .text("h", title)
                .text("i", QStringLiteral("Penulis pertama"))
                .slot("p", "q", QStringLiteral("Artikel.pdf"), evidence(false))
                .slot("r", "s", QStringLiteral("Cover.pdf"), evidence(false))
                .text("id", who.nidn));
    out.add(Row()
                .text("a", xy::type::kProceedings)
                .text("b", QStringLiteral("International Conference on Engineering"))
                .text("d", QString::number(options_.startYear))
                .text("e", QStringLiteral("978-602-") + rng_.digits(5))
                .text("h", title + QStringLiteral(" (prosiding)"))
                .text("id", who.nidn));
    out.add(Row()
                .text("a", xy::type::kPatent)
                .text("c", QStringLiteral("Teknik"))
                .text("d", QString::number(options_.startYear))
                .text("e", QStringLiteral("IDP000") + rng_.digits(5))
                .text("h", QStringLiteral("Alat pengering gabah tenaga surya"))
                .text("v", QStringLiteral("Alat pengering hemat energi"))
                .text("id", who.nidn));
    out.add(Row()
                .text("a", xy::type::kArtWork)
                .text("b", QStringLiteral("Seni rupa"))
                .text("h", QStringLiteral("Lukisan Senja di Danau Toba"))
                .text("v", QStringLiteral("Lukisan cat minyak"))
                .text("id", who.nidn));
  }

  // Both are references: the Options must outlive this object, and draws here advance the caller's
  // Rng.
  const Options& options_;
  Rng& rng_;
  bool droppedBytes_;
  std::vector<Semester> semesters_;
};

// Gives text such as "MEDAN, 07 Mei 2018": day 1 to 28 padded to two digits, a month name from
// kMonths and a year from 2016 to 2020.
QString placeAndDate(const QString& city, Rng& rng) {
  return QStringLiteral("%1, %2 %3 %4")
      .arg(city)
      .arg(rng.range(1, 28), 2, 10, QChar('0'))
      .arg(kMonths[rng.range(0, 11)])
      .arg(rng.range(2016, 2020));
}

// Draws rector, faculty, dean and department names, then the six colour components of the 96 by 96
// logo, from `rng`; the institution and city arrive already chosen by the caller.
Unit makeUnit(const QString& institution, const QString& city, Rng& rng) {
  Unit u;
  u.institution = institution;
  u.rector = QStringLiteral("Prof. Dr. ") + rng.pick(kFirstNames) + QLatin1Char(' ') + rng.pick(kLastNames);
  u.faculty = QStringLiteral("FAKULTAS ") + rng.pick(kFaculties);
  u.dean = QStringLiteral("Dr. ") + rng.pick(kFirstNames) + QLatin1Char(' ') + rng.pick(kLastNames);
  u.department = rng.pick(kDepartments);
  u.city = city;
  u.logo = picture(96, 96, rng);
  return u;
}

// The office identity record of a faculty or university, as its first user and identity save
// leave it behind.
Row officeIdentity(const QString& type, const Unit& unit, bool withFaculty, Rng& rng) {
  Row r;
  // The password is "RAHASIA" plus three random digits, so each generated office has its own.
  r.text("a", type)
      .text("user", QStringLiteral("admin"))
      .text("passdb", QStringLiteral("RAHASIA") + rng.digits(3))
      .text("jpt", QStringLiteral("UNIVERSITAS"))
      .text("pt", unit.institution)
      .text("rektor", unit.rector)
      .blob("logo", unit.logo)
      .text("a1", QStringLiteral("Rektor"))
      .text("a2", QStringLiteral("Dekan"))
      .text("a3", QStringLiteral("FAKULTAS"))
      .text("a4", withFaculty ? QStringLiteral("JURUSAN/PRODI") : QStringLiteral("Jurusan/PRODI"))
      .text("a5", QStringLiteral("Ketua Jurusan/Prodi"))
      .text("u", unit.city)
      .text("v", QStringLiteral("0") + rng.digits(9))
      .text("b", placeAndDate(unit.city, rng));
  // Only a faculty's record gets faculty, dean and c3 columns; a university's record leaves them
  // unset and writes a4 with a different case.
  if (withFaculty)
    r.text("fakultas", unit.faculty).text("dekan", unit.dean).text("c3", unit.faculty)
        .text("w", QStringLiteral("0") + rng.digits(9));
  return r;
}

void appendOrThrow(const QString& office, const QString& lower, const QString& ownFaculty) {
  // Opens the upper office's file and merges the lower database into it; a failed MergeOutcome
  // becomes an exception, which generate() catches to remove its database before rethrowing.
  SQLite::Database db(QFile::encodeName(office).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
  const compile::MergeOutcome outcome = compile::appendDatabase(db, lower, ownFaculty);
  if (!outcome) throw std::runtime_error("generated rows do not compile: " + outcome.error.toStdString());
}

// The exit stamp: `column` := `value` in every conclusion record.
void stampConclusions(const QString& office, const char* column, const QString& value) {
  SQLite::Database db(QFile::encodeName(office).toStdString(), SQLite::OPEN_READWRITE);
  // The column name is placed in the SQL text in double quotes and only the value is bound;
  // callers here pass only literal column names.
  SQLite::Statement st(db, std::string("update xy set \"") + column + "\" = ?1 where a = 'kesimpulan' or a = 'wajibsimpulan'");
  Value::text(value).bindTo(st, 1);
  st.exec();
}

void removeDatabase(const QString& path) {
  // Deletes the database and the journal, WAL and shared-memory files SQLite may leave beside it;
  // files that are absent are skipped without error.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

// One office of the level below per file: the lecturers of one faculty (faculty level), the
// faculties of one university (university level), different universities (coordinator level).
class FileWriter {
 public:
  // The home unit comes from its own Rng on the plain seed, apart from the per-file Rngs, so it is
  // the same for every file; the faculty and university levels use it, the coordinator level does
  // not.
  explicit FileWriter(const Options& options) : options_(options) {
    Rng rng(quint64(options.seed) * 0x100000001B3ull);
    home_ = makeUnit(rng.pick(kUniversities), rng.pick(kCities), rng);
  }

  // Writes the database of submission file `index` to `database`.
  std::vector<Lecturer> write(int index, const QString& database) {
    // File `index` uses seed * K + index + 1, so index 0 starts at seed * K + 1 and no file
    // repeats the constructor's stream; a file's content depends only on the options, the seed and
    // its index.
    Rng rng(quint64(options_.seed) * 0x100000001B3ull + quint64(index) + 1);
    switch (options_.level) {
      // At faculty level one file is one lecturer, written with droppedBytes true, a professor
      // when isProfessor(index) holds.
      case store::LevelId::Faculty: {
        DatabaseWriter out(database);
        LecturerRows rows(options_, rng, true);
        return {rows.write(out, home_, isProfessor(index))};
      }
      case store::LevelId::University:
        return facultyFile(database, facultyOf(home_, index, rng), rng);
      case store::LevelId::Coordinator:
        return universityFile(database, index, rng);
    }
    // Reached only for a level outside the three cases; no database is written and no lecturers
    // are returned.
    return {};
  }

 private:
  // Faculty names cycle through kFaculties and gain a number from the seventh index on: with six
  // faculties, index 6 gives "FAKULTAS TEKNIK 2" and index 13 gives "FAKULTAS EKONOMI DAN BISNIS
  // 3".
  static Unit facultyOf(const Unit& university, int index, Rng& rng) {
    Unit faculty = university;
    faculty.faculty = QStringLiteral("FAKULTAS ") + kFaculties[index % kFaculties.size()];
    if (index >= kFaculties.size()) faculty.faculty += QStringLiteral(" %1").arg(index / kFaculties.size() + 1);
    faculty.dean = QStringLiteral("Dr. ") + rng.pick(kFirstNames) + QLatin1Char(' ') + rng.pick(kLastNames);
    faculty.department = rng.pick(kDepartments);
    return faculty;
  }

  // A faculty's working database: its identity record, then its lecturers as it compiled them,
  // then its exit stamp.
  std::vector<Lecturer> facultyFile(const QString& database, const Unit& unit, Rng& rng) {
    {
      // The inner scope ends the writer, committing the identity record, before appendOrThrow
      // opens the same file.
      DatabaseWriter out(database);
      out.add(officeIdentity(xy::type::kFacultyIdentity, unit, true, rng));
    }
    // The lecturers are written to a separate file next to the database and merged in, as a
    // faculty compiling its lecturers' files would.
    const QString lecturers = database + QStringLiteral(".dosen");
    std::vector<Lecturer> who;
    {
      DatabaseWriter out(lecturers);
      // droppedBytes false leaves empty the evidence that merging drops, and saves drawing it.
      LecturerRows rows(options_, rng, false);
      // Professors are chosen by each lecturer's position within this faculty, not by file index.
      for (int i = 0; i < options_.lecturers; ++i) who.push_back(rows.write(out, unit, isProfessor(i)));
    }
    appendOrThrow(database, lecturers, unit.faculty);
    removeDatabase(lecturers);
    // Stamps every conclusion with the faculty's name only after the merge, so the merged rows
    // carry it too.
    stampConclusions(database, "fakultas", unit.faculty);
    return who;
  }

  // A university's working database: its identity record, then its faculties as it compiled
  // them (a university's own faculty is empty), then its exit stamp.
  std::vector<Lecturer> universityFile(const QString& database, int index, Rng& rng) {
    // University names cycle like faculty names: with five universities, index 5 gives
    // "UNIVERSITAS NUSANTARA JAYA 2". The city is drawn before makeUnit's own draws.
    QString name = kUniversities[index % kUniversities.size()];
    if (index >= kUniversities.size()) name += QStringLiteral(" %1").arg(index / kUniversities.size() + 1);
    const Unit university = makeUnit(name, rng.pick(kCities), rng);
    {
      DatabaseWriter out(database);
      out.add(officeIdentity(xy::type::kUniversityIdentity, university, false, rng));
    }
    std::vector<Lecturer> who;
    for (int f = 0; f < options_.faculties; ++f) {
      // The same temporary path serves every faculty: each is merged and removed before the next,
      // and DatabaseWriter removes any leftover file first.
      const QString facultyDatabase = database + QStringLiteral(".fakultas");
      for (Lecturer& l : facultyFile(facultyDatabase, facultyOf(university, f, rng), rng)) who.push_back(l);
      appendOrThrow(database, facultyDatabase, QString());
      removeDatabase(facultyDatabase);
    }
    // Stamps the institution on every conclusion once all faculties are merged.
    stampConclusions(database, "pt", university.institution);
    return who;
  }

  // Every professorEvery-th index counting from one is a professor: professorEvery 3 makes indices
  // 2, 5 and 8 professors, and 0 or less makes none.
  bool isProfessor(int index) const {
    return options_.professorEvery > 0 && index % options_.professorEvery == options_.professorEvery - 1;
  }

  const Options& options_;
  Unit home_;
};

// Counts the rows of the finished database before it is packed and deleted.
qint64 countRows(const QString& database) {
  SQLite::Database db(QFile::encodeName(database).toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("select count(*) from xy").getInt64();
}

QString defaultPrefix(store::LevelId level) {
  switch (level) {
    case store::LevelId::Faculty:
      return QStringLiteral("dosen");
    case store::LevelId::University:
      return QStringLiteral("fakultas");
    case store::LevelId::Coordinator:
      return QStringLiteral("universitas");
  }
  // Prefix for any level outside the three cases.
  return QStringLiteral("kantor");
}

}  // namespace

// The level below is named by the same word that prefixes generated file names.
QString lowerLevelName(store::LevelId level) { return defaultPrefix(level); }

std::vector<GeneratedFile> generate(const Options& options) {
  // Every failure of generate() is a std::runtime_error with a short reason.
  if (options.folder.isEmpty()) throw std::runtime_error("no folder given");
  // These bounds keep the writers' preconditions: at least one semester for semesters_.back(), at
  // most five evidence slots for kPerformanceSlots, and at least one lecturer and faculty.
  // professorEvery, files and totalBytes are not checked here.
  if (options.semesters < 1 || options.activitiesPerType < 0 || options.activitiesPerType > 10 ||
      options.evidencePerActivity < 0 || options.evidencePerActivity > 5 || options.evidenceSize < 0 ||
      options.lecturers < 1 || options.faculties < 1)
    throw std::runtime_error("options out of range");
  if (!QDir().mkpath(options.folder)) throw std::runtime_error("cannot create " + options.folder.toStdString());

  const store::Level& level = store::level(options.level);
  const QString prefix = options.namePrefix.isEmpty() ? defaultPrefix(options.level) : options.namePrefix;
  FileWriter writer(options);
  std::vector<GeneratedFile> files;
  qint64 total = 0;
  // With totalBytes above 0, files are made until the archive sizes reach or pass it, so the last
  // one may overshoot: 1000 bytes with 400-byte archives gives three files and 1200 bytes.
  // Otherwise exactly `files` files are made, and none when it is 0 or less.
  for (int index = 0; options.totalBytes > 0 ? total < options.totalBytes : index < options.files; ++index) {
    GeneratedFile file;
    // Index 0 gives "dosen_001"; past 999 the number simply grows, as in "dosen_1000".
    file.name = QStringLiteral("%1_%2").arg(prefix).arg(index + 1, 3, 10, QChar('0'));
    file.path = QDir(options.folder).filePath(file.name + QLatin1Char('.') + level.submissionExtension);
    // The working database sits next to its archive, under the archive's name plus ".ds.dat".
    const QString database = file.path + QStringLiteral(".ds.dat");
    // Any failure while writing, counting or packing deletes this file's working database and
    // rethrows; archives finished earlier stay in the folder.
    try {
      file.lecturers = writer.write(index, database);
      file.rows = countRows(database);
      const store::ArchiveResult packed = store::packDatabase(database, file.path);
      if (!packed) throw std::runtime_error(packed.error.toStdString());
    } catch (...) {
      removeDatabase(database);
      throw;
    }
    // The database is no longer needed once packed; the recorded size, and the running total, is
    // that of the archive.
    removeDatabase(database);
    file.bytes = QFileInfo(file.path).size();
    total += file.bytes;
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace generator
