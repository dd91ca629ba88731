// The individual report and the special-obligation report on two generated office databases
// holding the same lecturers, one with the files an office receives (a 100 KB approval sheet in
// every conclusion and special-obligation record, a 20 KB evidence file in every performance row)
// and one without: the searches of every level, the loading of one conclusion record with its
// performance rows and of one special-obligation record, and the download of an approval sheet
// against a plain copy of a file of the same size. The two databases, and the download and the
// copy, take turns round by round. Prints the times and the ratios.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "reports/individual_report.h"
#include "reports/obligation_report.h"
#include "reports/stored_file.h"
#include "bench_support.h"
#include "store/connection.h"
#include "store/new_office.h"
#include "store/text_codec.h"
#include "store/xy_table.h"
#include "support/own_home.h"

using bench::cp1252;

namespace {

// Sizes of the generated data: each lecturer gets one identity row, one conclusion row per
// semester and, per semester, kRowsPerType rows of each performance type. With 1000 lecturers, 2
// semesters and 3 rows per type, that is 2 conclusions and 6 rows per type for each lecturer.
constexpr int kLecturers = 1000;
constexpr int kSemesters = 2;
constexpr int kRowsPerType = 3;
constexpr int kSheetBytes = 100 * 1024;
constexpr int kEvidenceBytes = 20 * 1024;
// Units spread lecturers over institutions (i % 5) and faculties (i / 5 % 5). Lecturer 12, for
// example, lies in UNIVERSITAS 2, FAKULTAS 2, and the same pair recurs for lecturer 37, 25 later.
constexpr int kUnits = 5;
constexpr int kRepeats = 5;
// Lecturers 0, 5, 10 and so on each get one special-obligation record, 200 of the 1000.
constexpr int kProfessorEvery = 5;

QString institution(int i) { return QStringLiteral("UNIVERSITAS %1").arg(i % kUnits); }
QString faculty(int i) { return QStringLiteral("FAKULTAS %1").arg(i / kUnits % kUnits); }
// Lecturer 0 gets "100000" and lecturer 999 gets "100999". The generator binds this value once
// where a statement repeats ?1, so it fills both id and c, or both id and c2.
QString nidn(int i) { return QString::number(100000 + i); }
QString name(int i) { return QStringLiteral("DOSEN %1").arg(i); }
// Odd s gives "Genap" and even s gives "Ganjil". With two semesters, s = 1 is Genap, the semester
// that the detail views and the download ask for.
QString semester(int s) { return s % 2 ? QStringLiteral("Genap") : QStringLiteral("Ganjil"); }
const QString kYear = QStringLiteral("2016/2017");

// Seeded, so a seed always yields the same bytes and both databases receive identical files. It
// fills size / 4 32-bit words, which covers the whole array for the sizes here, since 102400 and
// 20480 are multiples of 4.
QByteArray randomBytes(int size, quint32 seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator rng(seed);
  rng.fillRange(reinterpret_cast<quint32*>(bytes.data()), size_t(size / 4));
  return bytes;
}

// Without files the column is bound to NULL, so the two databases hold the same rows and differ
// only in their file columns.
void bindFile(SQLite::Statement& st, int index, const QByteArray& bytes, bool withFiles) {
  if (withFiles) st.bind(index, bytes.constData(), int(bytes.size()));
  else st.bind(index);
}

// All inserts run in one transaction and commit once at the end. The statements are prepared once,
// rebound for each row and reset after each exec so they can run again.
void generate(const QString& path, bool withFiles) {
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  // The coordinator's own record comes first, ahead of any lecturer.
  db.exec("insert into xy (a, pt, rektor, b) values ('IDE', 'KOPERTIS', 'Prof. Koordinator', 'BANDUNG')");
  SQLite::Statement identity(db, "insert into xy (a, id, c, ag, aj, u, x, y, pt, fakultas, ah, ai) values "
                                 "('IDENTITAS DOSEN', ?1, ?1, '1234', ?2, 'DOSEN BIASA', ?3, 'Ganjil', ?4, ?5, "
                                 "'sertifikat.pdf', ?6)");
  SQLite::Statement conclusion(db, "insert into xy (a, id, tahun, semester, no, c2, w, pt, fakultas, a1, a2, a3, a4, "
                                   "a5, b1, b, z, j, c, ae, af) values ('kesimpulan', ?1, ?2, ?3, '', ?1, ?4, ?5, ?6, "
                                   "'3', '4', '2', '3', 'DS', 'M', 'Kesimpulan: Memenuhi syarat UU', "
                                   "'Tidak boleh kosong', '3', 'Memenuhi', 'lembar.pdf', ?7)");
  SQLite::Statement activity(db, "insert into xy (a, no, b, d, e, f, g, h, i, id, tahun, semester, ah, ai) values "
                                 "(?1, ?2, ?3, 'SK', '2', '1 Semester', 'Laporan', '2', 'Selesai', ?4, ?5, ?6, "
                                 "'bukti.pdf', ?7)");
  SQLite::Statement obligation(db, "insert into xy (a, id, tahun, semester, no, c2, w, pt, fakultas, c1, a1, a2, a3, "
                                   "b1, b, aj, ak) values ('wajibsimpulan', ?1, '2015', '2019', '', ?1, ?2, ?3, ?4, "
                                   "'Profesor', '3', '1', '2', 'Memenuhi', 'Memenuhi kewajiban khusus', "
                                   "'pengesahan.pdf', ?5)");
  // Not const: the lecturer number is written into its first bytes before each conclusion and
  // obligation insert.
  QByteArray sheet = randomBytes(kSheetBytes, 3);
  const QByteArray evidence = randomBytes(kEvidenceBytes, 5);
  for (int i = 0; i < kLecturers; ++i) {
    identity.bind(1, cp1252(nidn(i)));
    identity.bind(2, cp1252(name(i)));
    identity.bind(3, cp1252(kYear));
    identity.bind(4, cp1252(institution(i)));
    identity.bind(5, cp1252(faculty(i)));
    bindFile(identity, 6, evidence, withFiles);
    identity.exec();
    identity.reset();
    for (int s = 0; s < kSemesters; ++s) {
      for (const QString& type : xy::type::performanceTypes())
        for (int k = 1; k <= kRowsPerType; ++k) {
          activity.bind(1, cp1252(type));
          activity.bind(2, std::to_string(k));
          activity.bind(3, cp1252(QStringLiteral("Kegiatan %1").arg(k)));
          activity.bind(4, cp1252(nidn(i)));
          activity.bind(5, cp1252(kYear));
          activity.bind(6, cp1252(semester(s)));
          bindFile(activity, 7, evidence, withFiles);
          activity.exec();
          activity.reset();
        }
      memcpy(sheet.data(), &i, sizeof i);  // every sheet its own file
      conclusion.bind(1, cp1252(nidn(i)));
      conclusion.bind(2, cp1252(kYear));
      conclusion.bind(3, cp1252(semester(s)));
      conclusion.bind(4, cp1252(name(i)));
      conclusion.bind(5, cp1252(institution(i)));
      conclusion.bind(6, cp1252(faculty(i)));
      bindFile(conclusion, 7, sheet, withFiles);
      conclusion.exec();
      conclusion.reset();
    }
    // Only lecturers whose number is a multiple of kProfessorEvery get a special-obligation
    // record, for the years 2015 to 2019.
    if (i % kProfessorEvery == 0) {
      memcpy(sheet.data(), &i, sizeof i);
      obligation.bind(1, cp1252(nidn(i)));
      obligation.bind(2, cp1252(name(i)));
      obligation.bind(3, cp1252(institution(i)));
      obligation.bind(4, cp1252(faculty(i)));
      bindFile(obligation, 5, sheet, withFiles);
      obligation.exec();
      obligation.reset();
    }
  }
  // Without this commit, the SQLiteCpp transaction would roll everything back when it is
  // destroyed.
  transaction.commit();
}

// Every search of every level: one unit with every name, and a name fragment.
int searches(store::Connection& c, const reports::RecordSearchList& list) {
  // Returns the total row count of all results, so compare() can check that both databases list
  // the same rows. For i = 5 the unit is FAKULTAS 1 in UNIVERSITAS 0. Each level searches it once
  // with no fragment and once with "N 12".
  int listed = 0;
  for (store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const store::Level& level = store::level(id);
    for (const QString& fragment : {QString(), QStringLiteral("N 12")})
      listed += reports::searchRecords(c, level, list, {faculty(5), institution(5), fragment}).rowCount();
  }
  // A further coordinator search: "Tampilkan Semua" with UNIVERSITAS 0.
  listed += reports::searchRecords(c, store::level(store::LevelId::Coordinator), list,
                                   {QStringLiteral("Tampilkan Semua"), institution(0), QString()})
                .rowCount();
  return listed;
}

// The detail of a few lecturers spread over the table.
int details(store::Connection& c) {
  int rows = 0;
  // The first, middle and last lecturer: 0, 500 and 999.
  for (int i : {0, kLecturers / 2, kLecturers - 1}) {
    const reports::ConclusionDetail d = reports::loadConclusionDetail(
        c, store::level(store::LevelId::Coordinator), {nidn(i), kYear, semester(1)}, QString());
    for (const reports::Dataset& list : d.activities) rows += list.rowCount();
    rows += d.identity.rowCount();
  }
  return rows;
}

// The special-obligation view of a few professors spread over the table.
int obligationViews(store::Connection& c) {
  int rows = 0;
  // 0, 500 and 995 are all multiples of kProfessorEvery, so each of them has a special-obligation
  // record.
  for (int i : {0, kLecturers / 2, kLecturers - kProfessorEvery}) {
    const reports::ObligationDetail d = reports::loadObligationDetail(
        c, store::level(store::LevelId::Coordinator), {{nidn(i), QStringLiteral("2015"), QStringLiteral("2019")}, {}, {}},
        QString());
    // A found sheet name counts as one row, so a database that loses the name gives a different
    // total.
    rows += d.years.rowCount() + d.identity.rowCount() + int(!d.sheetName.isEmpty());
  }
  return rows;
}

// Times the work without files and the work with them, taking turns, and prints both and their
// ratio. False when the two found different results.
bool compare(const char* label, const std::function<int()>& without, const std::function<int()>& with, int* found) {
  // The caller's counter receives the count from the run with files, and that count is printed.
  // The count from the run without files is kept only for the equality check.
  int foundWithout = 0;
  const bench::Pair ms = bench::bestTakingTurns(kRepeats, without, &foundWithout, with, found);
  std::printf("%-28s %10.2f ms %12.2f ms %10.2f   (%d)\n", label, ms.first, ms.second, ms.second / ms.first, *found);
  return foundWithout == *found;
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOwnHome();
  QCoreApplication app(argc, argv);
  // An optional first argument names the folder that holds the scratch folder; the scratch folder
  // is removed when the program exits.
  QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX") : QString());
  if (!scratch.isValid()) {
    std::fprintf(stderr, "no scratch folder\n");
    return 2;
  }
  const QString plain = scratch.filePath(QStringLiteral("plain.db"));
  const QString files = scratch.filePath(QStringLiteral("files.db"));
  std::printf("generating %d lecturers over %d semesters, with and without their files...\n", kLecturers, kSemesters);
  std::fflush(stdout);
  generate(plain, false);
  generate(files, true);
  // Shifting by 20 gives whole MiB, truncated.
  std::printf("database with files: %lld MB\n", QFile(files).size() >> 20);

  store::Connection a, b;
  a.setDatabase(plain);
  b.setDatabase(files);
  QElapsedTimer opening;
  opening.start();
  // The timed opening covers both connections, plain first.
  a.connect();
  b.connect();
  std::printf("opening both through the program (adds its indexes): %.0f ms\n", opening.nsecsElapsed() / 1e6);
  std::printf("%-28s %13s %15s %10s\n", "", "without files", "with files", "ratio");

  // Shared by every compare() call; each call overwrites it with its own count.
  int found = 0;
  bool same = compare("searches of every level", [&a] { return searches(a, reports::conclusionSearchList()); },
                      [&b] { return searches(b, reports::conclusionSearchList()); }, &found);
  same &= compare("special-obligation searches", [&a] { return searches(a, reports::obligationSearchList()); },
                  [&b] { return searches(b, reports::obligationSearchList()); }, &found);
  same &= compare("three special-obligation views", [&a] { return obligationViews(a); },
                  [&b] { return obligationViews(b); }, &found);
  same &= compare("three detail views", [&a] { return details(a); }, [&b] { return details(b); }, &found);

  // Downloading an approval sheet against copying a file of the same size.
  const QString sheetCopy = scratch.filePath(QStringLiteral("sheet.bin"));
  {
    // A file of the sheet's size, with a different seed, serves as the plain copy source.
    QFile f(sheetCopy);
    f.open(QIODevice::WriteOnly);
    f.write(randomBytes(kSheetBytes, 9));
  }
  const QString target = scratch.filePath(QStringLiteral("unduh"));
  QDir().mkpath(target);
  int bytes = 0;
  same &= compare(
      "download against a copy",
      [&] {
        // QFile::copy does not overwrite an existing target, so the previous round's copy is
        // removed first.
        QFile::remove(target + QStringLiteral("/copy.bin"));
        return QFile::copy(sheetCopy, target + QStringLiteral("/copy.bin")) ? kSheetBytes : 0;
      },
      [&] {
        // Lecturer 500's Genap conclusion, which carries a 100 KiB sheet in the database with
        // files.
        const QString path = reports::downloadStoredFile(b, reports::conclusionApprovalSheet(),
                                                         {nidn(kLecturers / 2), kYear, semester(1)},
                                                         QStringLiteral("lembar.pdf"), target);
        return int(QFile(path).size());
      },
      &bytes);
  // Exits 1 if any pair of counts differed or the downloaded file is not exactly kSheetBytes long;
  // otherwise exits 0.
  if (!same || bytes != kSheetBytes) {
    std::printf("the two databases gave different results\n");
    return 1;
  }
  return 0;
}
