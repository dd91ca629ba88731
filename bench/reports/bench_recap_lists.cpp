// Lists every recap of every level on two generated office databases holding the same 10,000
// lecturer conclusion records, one with a 100 KB approval sheet in each record and one without,
// first as the table arrives (no index) and then through the program's connection, which adds
// its index. Prints the times and the ratio with sheets / without sheets.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "reports/workload_recap.h"
#include "store/connection.h"
#include "store/new_office.h"
#include "store/text_codec.h"
#include "store/xy_table.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kSheetBytes = 100 * 1024;
constexpr int kYears = 10;
constexpr int kUnits = 5;
constexpr int kRepeats = 5;

QString year(int i) { return QStringLiteral("%1/%2").arg(2012 + i).arg(2013 + i); }
QString semester(int i) { return i % 2 ? QStringLiteral("Genap") : QStringLiteral("Ganjil"); }
QString institution(int i) { return QStringLiteral("UNIVERSITAS %1").arg(i); }
QString faculty(int i) { return QStringLiteral("FAKULTAS %1").arg(i); }

std::string cp1252(const QString& s) { return text::toCp1252(s).toStdString(); }

void generate(const QString& path, bool withSheets) {
  store::createOfficeDatabase(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  db.exec("insert into xy (a, pt, rektor, b) values ('IDEN', 'UNIVERSITAS CONTOH', 'Prof. Rektor', 'BANDUNG')");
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
    if (withSheets) {
      memcpy(sheet.data(), &i, sizeof i);  // every sheet its own file
      insert.bind(8, "lembar.pdf");
      insert.bind(9, sheet.constData(), sheet.size());
    } else {
      insert.bind(8);
      insert.bind(9);
    }
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

// The best of a few rounds, in milliseconds; `round` returns the rows it listed.
double best(const std::function<int()>& round, int* rows) {
  double fastest = 1e300;
  for (int i = 0; i < kRepeats; ++i) {
    QElapsedTimer timer;
    timer.start();
    *rows = round();
    fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
  }
  return fastest;
}

// Every list of every level for one year and semester: one unit and all units.
using ListRunner = std::function<int(const reports::RecapList&, const QString&)>;
double listAll(const ListRunner& list, int* rows) {
  return best(
      [&list] {
        int listed = 0;
        for (store::LevelId level : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty}) {
          const reports::RecapLists& lists = reports::workloadLists(level);
          const QString unit = lists.oneUnit.unitColumn == QLatin1String("pt") ? institution(2) : faculty(3);
          listed += list(lists.oneUnit, unit);
          if (lists.hasAllUnits) listed += list(lists.allUnits, reports::kAllUnits);
        }
        return listed;
      },
      rows);
}

// What the opening of the window lists: the years and the units of every level.
double openingLists(store::Connection& c, int* rows) {
  return best(
      [&c] {
        int n = reports::readWorkloadYears(c).size();
        for (store::LevelId level : {store::LevelId::Coordinator, store::LevelId::University, store::LevelId::Faculty})
          n += reports::readUnits(c, store::level(level), xy::type::kConclusion).size();
        return n;
      },
      rows);
}

const std::vector<std::pair<QString, QString>> kFilter = {{QStringLiteral("tahun"), year(4)},
                                                         {QStringLiteral("semester"), semester(1)}};

double withConnection(store::Connection& connection, int* rows) {
  return listAll(
      [&](const reports::RecapList& list, const QString& unit) {
        return reports::selectRecap(connection, list, xy::type::kConclusion, kFilter, unit).rowCount();
      },
      rows);
}

void report(const char* label, double without, double with, int rows) {
  std::printf("%-24s %10.2f ms %12.2f ms %10.2f   (%d rows)\n", label, without, with, with / without, rows);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX") : QString());
  if (!scratch.isValid()) {
    std::fprintf(stderr, "no scratch folder\n");
    return 2;
  }
  const QString plain = scratch.filePath(QStringLiteral("plain.db"));
  const QString sheets = scratch.filePath(QStringLiteral("sheets.db"));
  std::printf("generating %d conclusion records, with and without %d KB approval sheets...\n", kRecords,
              kSheetBytes / 1024);
  std::fflush(stdout);
  generate(plain, false);
  generate(sheets, true);
  std::printf("%-24s %13s %15s %10s\n", "", "without sheets", "with sheets", "ratio");

  // As the table arrives: no index.
  int rowsPlain = 0, rowsSheets = 0;
  double plainMs, sheetsMs;
  {
    SQLite::Database a(plain.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Database b(sheets.toStdString(), SQLite::OPEN_READONLY);
    auto raw = [](SQLite::Database& db) {
      return [&db](const reports::RecapList& list, const QString& unit) {
        QStringList columns = list.columns;
        QString sql = QStringLiteral("select distinct %1 from xy where a = 'kesimpulan' and tahun = ?1 and semester = ?2")
                          .arg(columns.join(QLatin1Char(',')));
        if (!list.unitColumn.isEmpty()) sql += QStringLiteral(" and %1 = ?3").arg(list.unitColumn);
        sql += QStringLiteral(" order by ") + list.orderBy;
        SQLite::Statement st(db, sql.toStdString());
        st.bind(1, cp1252(year(4)));
        st.bind(2, cp1252(semester(1)));
        if (!list.unitColumn.isEmpty()) st.bind(3, cp1252(unit));
        int n = 0;
        while (st.executeStep()) ++n;
        return n;
      };
    };
    plainMs = listAll(raw(a), &rowsPlain);
    sheetsMs = listAll(raw(b), &rowsSheets);
    report("no index", plainMs, sheetsMs, rowsSheets);
  }

  // Through the program's connection, which adds its index on opening.
  store::Connection a, b;
  a.setDatabase(plain);
  b.setDatabase(sheets);
  QElapsedTimer opening;
  opening.start();
  a.connect();
  b.connect();
  std::printf("opening both through the program (adds the index): %.0f ms\n", opening.nsecsElapsed() / 1e6);
  plainMs = withConnection(a, &rowsPlain);
  sheetsMs = withConnection(b, &rowsSheets);
  report("program's index", plainMs, sheetsMs, rowsSheets);
  if (rowsPlain != rowsSheets) {
    std::printf("the two databases listed different rows (%d, %d)\n", rowsPlain, rowsSheets);
    return 1;
  }
  int openPlain = 0, openSheets = 0;
  const double openPlainMs = openingLists(a, &openPlain);
  const double openSheetsMs = openingLists(b, &openSheets);
  report("opening lists", openPlainMs, openSheetsMs, openSheets);

  const double ratio = sheetsMs / plainMs;
  std::printf("ratio with sheets / without sheets: %.2f (at most 1.5 expected)\n", ratio);
  return 0;
}
