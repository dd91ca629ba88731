// Lists every recap of every level on two generated office databases holding the same 10,000
// lecturer conclusion records and 2,000 special-obligation conclusion records, one with an
// approval sheet in each record (100 KB each by default, about 1.2 GiB) and one without, first
// as the table arrives (no index) and then through the program's connection, which adds its
// indexes: the lists alone, the whole "Cari Data" (print parameters stored in the office
// identity record, report header read again, list) and the lists the openings fill. The two
// databases take turns, round by round. Prints the times and every ratio with sheets / without
// sheets.
//   bench_recap_lists [folder for the generated databases] [MiB of the database with sheets]

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "reports/obligation_recap.h"
#include "reports/workload_recap.h"
#include "bench_support.h"
#include "store/connection.h"
#include "store/new_office.h"
#include "store/text_codec.h"
#include "store/xy_table.h"
#include "support/own_home.h"

using bench::cp1252;

namespace {

constexpr int kRecords = 10000;
constexpr int kObligations = 2000;
int kSheetBytes = 100 * 1024;
constexpr int kYears = 10;
constexpr int kUnits = 5;
constexpr int kRepeats = 5;

QString year(int i) { return QStringLiteral("%1/%2").arg(2012 + i).arg(2013 + i); }
QString semester(int i) { return i % 2 ? QStringLiteral("Genap") : QStringLiteral("Ganjil"); }
QString institution(int i) { return QStringLiteral("UNIVERSITAS %1").arg(i); }
QString faculty(int i) { return QStringLiteral("FAKULTAS %1").arg(i); }
// Obligation periods: five first years, each with two last years.
reports::ObligationPeriod period(int i) {
  return {QString::number(2012 + i / 2), QString::number(2016 + i / 2 + i % 2)};
}

void bindSheet(SQLite::Statement& insert, int first, QByteArray& sheet, int i, bool withSheets) {
  if (withSheets) {
    memcpy(sheet.data(), &i, sizeof i);  // every sheet its own file
    insert.bind(first, "lembar.pdf");
    insert.bind(first + 1, sheet.constData(), sheet.size());
  } else {
    insert.bind(first);
    insert.bind(first + 1);
  }
}

void generate(const QString& path, bool withSheets) {
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  for (const char* identity : {"IDE", "IDEN", "IDENTITAS"})
    db.exec(std::string("insert into xy (a, pt, rektor, b) values ('") + identity +
            "', 'UNIVERSITAS CONTOH', 'Prof. Rektor', 'BANDUNG')");
  SQLite::Statement insert(db,
                           "insert into xy (a, id, tahun, semester, no, c2, w, pt, fakultas, a1, a2, a3, a4, a5, b1, "
                           "b, z, aa, r, s, u, v, ae, af) values ('kesimpulan', ?, ?, ?, '', ?, ?, ?, ?, '3', '4', "
                           "'2', '3', 'DS', 'M', 'Kesimpulan: Memenuhi syarat UU', 'Tidak boleh kosong', "
                           "'Tidak boleh kosong', 'Tidak boleh kosong', 'Minimal 9 SKS', 'Minimal 3 SKS', "
                           "'Min.12 SKS & Mak. 19 SKS', ?, ?)");
  QByteArray sheet(kSheetBytes, Qt::Uninitialized);
  QRandomGenerator rng(7);
  rng.fillRange(reinterpret_cast<quint32*>(sheet.data()), size_t(sheet.size() / 4));
  for (int i = 0; i < kRecords; ++i) {
    const int period = i % (kYears * 2);
    insert.bind(1, cp1252(QString::number(100000 + i)));
    insert.bind(2, cp1252(year(period / 2)));
    insert.bind(3, cp1252(semester(period)));
    insert.bind(4, cp1252(QStringLiteral("NIDN-%1").arg(i)));
    insert.bind(5, cp1252(QStringLiteral("Dosen %1").arg(i)));
    insert.bind(6, cp1252(institution(i / 7 % kUnits)));
    insert.bind(7, cp1252(faculty(i / 3 % kUnits)));
    bindSheet(insert, 8, sheet, i, withSheets);
    insert.exec();
    insert.reset();
  }
  SQLite::Statement obligation(db,
                               "insert into xy (a, id, tahun, semester, no, c2, w, pt, fakultas, c1, a1, a2, a3, b1, "
                               "b, aj, ak) values ('wajibsimpulan', ?, ?, ?, '', ?, ?, ?, ?, 'Profesor', '3', '1', "
                               "'2', 'Memenuhi', 'Memenuhi kewajiban khusus profesor', ?, ?)");
  for (int i = 0; i < kObligations; ++i) {
    const reports::ObligationPeriod p = period(i % 10);
    obligation.bind(1, cp1252(QString::number(200000 + i)));
    obligation.bind(2, cp1252(p.startYear));
    obligation.bind(3, cp1252(p.lastYear));
    obligation.bind(4, cp1252(QStringLiteral("NIDN-%1").arg(i)));
    obligation.bind(5, cp1252(QStringLiteral("Profesor %1").arg(i)));
    obligation.bind(6, cp1252(institution(i / 7 % kUnits)));
    obligation.bind(7, cp1252(faculty(i / 3 % kUnits)));
    bindSheet(obligation, 8, sheet, kRecords + i, withSheets);
    obligation.exec();
    obligation.reset();
  }
  transaction.commit();
}

// One recap: its record type, its lists and the filter of one year and semester or one period.
struct Recap {
  const char* name;
  QString recordType;
  const reports::RecapLists& (*lists)(store::LevelId);
  std::vector<std::pair<QString, QString>> filter;
};

const Recap kRecaps[] = {
    {"workload", xy::type::kConclusion, reports::workloadLists,
     {{QStringLiteral("tahun"), year(4)}, {QStringLiteral("semester"), semester(1)}}},
    {"special obligation", xy::type::kObligationConclusion, reports::obligationLists,
     {{QStringLiteral("tahun"), period(3).startYear}, {QStringLiteral("semester"), period(3).lastYear}}},
};

// Every list of a recap at every level: one unit and all units.
using ListRunner = std::function<int(const Recap&, const reports::RecapList&, const QString&)>;
int listAll(const Recap& recap, const ListRunner& list) {
  int listed = 0;
  for (store::LevelId level : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const reports::RecapLists& lists = recap.lists(level);
    const QString unit = lists.oneUnit.unitColumn == QLatin1String("pt") ? institution(2) : faculty(3);
    listed += list(recap, lists.oneUnit, unit);
    if (lists.hasAllUnits) listed += list(recap, lists.allUnits, reports::kAllUnits);
  }
  return listed;
}

// What the openings of the two windows list: the years, the periods and the units of every level.
int openingLists(store::Connection& c) {
  int n = reports::readWorkloadYears(c).size() + int(reports::readObligationPeriods(c).size());
  for (store::LevelId level : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty})
    for (const Recap& recap : kRecaps) n += reports::readUnits(c, store::level(level), recap.recordType).size();
  return n;
}

int withConnection(const Recap& recap, store::Connection& connection) {
  return listAll(recap, [&](const Recap& r, const reports::RecapList& list, const QString& unit) {
    return reports::selectRecap(connection, list, r.recordType, r.filter, unit).rowCount();
  });
}

// The whole "Cari Data" of every level, one unit and all units.
int searchAll(const Recap& recap, store::Connection& c) {
  int listed = 0;
  for (store::LevelId id : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
    const store::Level& level = store::level(id);
    const reports::RecapLists& lists = recap.lists(id);
    QStringList units = {lists.oneUnit.unitColumn == QLatin1String("pt") ? institution(2) : faculty(3)};
    if (lists.hasAllUnits) units << reports::kAllUnits;
    for (const QString& unit : units) {
      if (recap.recordType == xy::type::kConclusion) {
        reports::WorkloadFilter f{recap.filter[0].second, recap.filter[1].second, unit};
        listed += reports::searchWorkloadRecap(c, level, f).rows.rowCount();
      } else {
        const reports::ObligationPeriod p{recap.filter[0].second, recap.filter[1].second};
        reports::ObligationFilter f{p.startYear + QStringLiteral(" - ") + p.lastYear, p, unit};
        listed += reports::searchObligationRecap(c, level, f).rows.rowCount();
      }
    }
  }
  return listed;
}

// Times the same work on the database without sheets and on the one with them, taking turns,
// prints both and their ratio, and returns the ratio. False in `same` when they found different
// numbers of rows.
double compare(const QString& label, const std::function<int()>& withoutSheets, const std::function<int()>& withSheets,
               bool* same) {
  int rowsWithout = 0, rowsWith = 0;
  const bench::Pair ms = bench::bestTakingTurns(kRepeats, withoutSheets, &rowsWithout, withSheets, &rowsWith);
  std::printf("%-40s %10.2f ms %12.2f ms %10.2f   (%d rows)\n", qPrintable(label), ms.first, ms.second,
              ms.second / ms.first, rowsWith);
  if (rowsWithout != rowsWith) {
    std::printf("the two databases listed different rows (%d, %d)\n", rowsWithout, rowsWith);
    *same = false;
  }
  return ms.second / ms.first;
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOwnHome();
  QCoreApplication app(argc, argv);
  if (argc > 2) kSheetBytes = int(QByteArray(argv[2]).toLongLong() * 1024 * 1024 / (kRecords + kObligations));
  QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX") : QString());
  if (!scratch.isValid()) {
    std::fprintf(stderr, "no scratch folder\n");
    return 2;
  }
  const QString plain = scratch.filePath(QStringLiteral("plain.db"));
  const QString sheets = scratch.filePath(QStringLiteral("sheets.db"));
  std::printf("generating %d conclusion and %d special-obligation records, with and without %d KB approval "
              "sheets...\n",
              kRecords, kObligations, kSheetBytes / 1024);
  std::fflush(stdout);
  generate(plain, false);
  generate(sheets, true);
  std::printf("%-40s %13s %15s %10s\n", "", "without sheets", "with sheets", "ratio");

  // As the table arrives: no index.
  bool same = true;
  {
    SQLite::Database a(plain.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Database b(sheets.toStdString(), SQLite::OPEN_READONLY);
    auto raw = [](SQLite::Database& db) {
      return [&db](const Recap& recap, const reports::RecapList& list, const QString& unit) {
        QString sql = QStringLiteral("select distinct %1 from xy where a = '%2' and tahun = ?1 and semester = ?2")
                          .arg(list.columns.join(QLatin1Char(',')), recap.recordType);
        if (!list.unitColumn.isEmpty()) sql += QStringLiteral(" and %1 = ?3").arg(list.unitColumn);
        sql += QStringLiteral(" order by ") + list.orderBy;
        SQLite::Statement st(db, sql.toStdString());
        st.bind(1, cp1252(recap.filter[0].second));
        st.bind(2, cp1252(recap.filter[1].second));
        if (!list.unitColumn.isEmpty()) st.bind(3, cp1252(unit));
        int n = 0;
        while (st.executeStep()) ++n;
        return n;
      };
    };
    for (const Recap& recap : kRecaps)
      compare(QStringLiteral("%1, no index").arg(QLatin1String(recap.name)), [&] { return listAll(recap, raw(a)); },
              [&] { return listAll(recap, raw(b)); }, &same);
  }

  // Through the program's connection, which adds its indexes on opening.
  store::Connection a, b;
  a.setDatabase(plain);
  b.setDatabase(sheets);
  QElapsedTimer opening;
  opening.start();
  a.connect();
  b.connect();
  std::printf("opening both through the program (adds the indexes): %.0f ms\n", opening.nsecsElapsed() / 1e6);
  double worst = 0;
  for (const Recap& recap : kRecaps) {
    worst = std::max(worst, compare(QStringLiteral("%1, program's index").arg(QLatin1String(recap.name)),
                                    [&] { return withConnection(recap, a); }, [&] { return withConnection(recap, b); },
                                    &same));
    worst = std::max(worst, compare(QStringLiteral("%1, whole \"Cari Data\"").arg(QLatin1String(recap.name)),
                                    [&] { return searchAll(recap, a); }, [&] { return searchAll(recap, b); }, &same));
  }
  worst = std::max(worst, compare(QStringLiteral("opening lists"), [&] { return openingLists(a); },
                                  [&] { return openingLists(b); }, &same));

  std::printf("worst ratio with sheets / without sheets, program's index, \"Cari Data\" and opening lists: %.2f "
              "(at most 1.5 expected)\n",
              worst);
  return same ? 0 : 1;
}
