// The performance-row editor shown on two generated office databases holding the same 1,000
// lecturers with ten rows of each performance type: one with an evidence file in every slot of
// every row (the total size given, 1 GiB at full size) and one without. Showing the window loads
// the login lecturer's ten rows; it must not read the files. Prints both times and their ratio.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "platform/dialogs.h"
#include "rows/bidang_pendidikan.h"
#include "store/connection.h"
#include "store/new_office.h"
#include "store/performance_rows.h"
#include "store/text_codec.h"
#include "store/xy_table.h"
#include "support/own_home.h"

namespace {

constexpr int kLecturers = 1000;
constexpr int kRepeats = 15;
constexpr qint64 kDefaultMiB = 256;
const QString kYear = QStringLiteral("2016/2017");
const QString kSemester = QStringLiteral("Ganjil");
const QString kShownType = xy::type::kEducation;

std::string cp1252(const QString& s) { return text::toCp1252(s).toStdString(); }
QString nidn(int i) { return QString::number(100000 + i); }

// Dialogs that never block: the benchmark only counts what it was told.
class SilentDialogs : public platform::Dialogs {
 public:
  int messages = 0;
  void message(const QString&, const QString&, platform::Icon) override { ++messages; }
  bool confirm(const QString&) override { return false; }
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&) override { return {}; }
  QString pickFolder(const QString&) override { return {}; }
  void preview(const reports::PreparedReport&) override {}
};

// Ten rows of each performance type for every lecturer; with files, every row carries a file of
// `fileBytes` in each of its five slots.
void generate(const QString& path, int fileBytes) {
  store::createOfficeDatabase(path);
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  SQLite::Statement row(db, "insert into xy (a, no, b, c, d, e, f, g, h, i, j, id, tahun, semester, "
                            "m, n, p, q, ae, af, ah, ai, aj, ak) values (?1, ?2, ?3, 'B   Membimbing Seminar', "
                            "'SK Dekan', '2', '1 Semester', 'Laporan', '2', 'Selesai', '2', ?4, ?5, ?6, "
                            "'sk.pdf', ?7, 'st.pdf', ?7, 'laporan.pdf', ?7, 'foto.jpg', ?7, 'daftar.pdf', ?7)");
  QByteArray file(std::max(fileBytes, 4), Qt::Uninitialized);
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(file.data()), size_t(file.size() / 4));
  for (int i = 0; i < kLecturers; ++i)
    for (const QString& type : xy::type::performanceTypes())
      for (int k = 1; k <= 10; ++k) {
        row.bind(1, cp1252(type));
        row.bind(2, std::to_string(k));
        row.bind(3, cp1252(QStringLiteral("Kegiatan %1 dosen %2").arg(k).arg(i)));
        row.bind(4, cp1252(nidn(i)));
        row.bind(5, cp1252(kYear));
        row.bind(6, cp1252(kSemester));
        if (fileBytes > 0) {
          memcpy(file.data(), &i, sizeof i);  // every lecturer's files their own
          row.bind(7, file.constData(), fileBytes);
        } else {
          row.bind(7);
        }
        row.exec();
        row.reset();
      }
  transaction.commit();
}

// One showing of the editor for `lecturer` on `database`, in milliseconds; `shown` receives the
// activity of row 10.
double showEditor(app::Application& application, const QString& database, int lecturer, QString* shown) {
  TForm1& main = *application.form1();
  main.ZConnection1.setDatabase(database);
  main.ZConnection1.connect();  // opening the file is not part of the showing
  app::LoginContext context = main.loginContext();
  context.year = kYear;
  context.semester = kSemester;
  context.lecturerId = nidn(lecturer);
  main.setLoginContext(context);
  main.setCurrentRecordType(kShownType);
  TForm14& editor = *application.form14();
  editor.hide();
  QElapsedTimer timer;
  timer.start();
  editor.openEditor();
  QApplication::processEvents();
  const double ms = timer.nsecsElapsed() / 1e6;
  *shown = editor.findChild<QPlainTextEdit*>(QStringLiteral("Memo28"))->toPlainText();
  return ms;
}

// The best of a few loads of the ten rows alone, without the window, in milliseconds.
double loadRows(const QString& database, int lecturer, int* found) {
  store::Connection connection;
  connection.setDatabase(database);
  connection.connect();
  const store::PerformancePeriod period{kShownType, kYear, kSemester, nidn(lecturer)};
  double fastest = 1e300;
  for (int r = 0; r < kRepeats; ++r) {
    QElapsedTimer timer;
    timer.start();
    const auto rows = store::loadPerformanceRows(connection, period);
    fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    *found = int(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return bool(row); }));
  }
  return fastest;
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOwnHome();
  QApplication qapp(argc, argv);
  qint64 sizeMiB = kDefaultMiB;
  QString scratchRoot;
  const QStringList args = qapp.arguments().mid(1);
  for (int a = 0; a < args.size(); ++a) {
    if (args[a] == QLatin1String("--size-mib") && a + 1 < args.size()) sizeMiB = args[++a].toLongLong();
    else scratchRoot = args[a];
  }
  QTemporaryDir scratch(scratchRoot.isEmpty() ? QString() : scratchRoot + QStringLiteral("/bench-XXXXXX"));
  QTemporaryDir program(scratch.filePath(QStringLiteral("program-XXXXXX")));
  if (!scratch.isValid() || !program.isValid()) {
    std::fprintf(stderr, "no scratch folder\n");
    return 2;
  }
  const int rows = kLecturers * 4 * 10;
  const int fileBytes = int(sizeMiB * 1024 * 1024 / (qint64(rows) * 5));
  const QString plain = scratch.filePath(QStringLiteral("plain.db"));
  const QString files = scratch.filePath(QStringLiteral("files.db"));
  std::printf("generating %d lecturers, %d performance rows, five files of %d bytes per row (%lld MiB)...\n",
              kLecturers, rows, fileBytes, sizeMiB);
  std::fflush(stdout);
  generate(plain, 0);
  generate(files, fileBytes);
  std::printf("database with files: %lld MiB, without: %lld MiB\n", QFile(files).size() >> 20,
              QFile(plain).size() >> 20);

  SilentDialogs dialogs;
  app::Application application(store::LevelId::Faculty, dialogs,
                               {program.path(), scratch.filePath(QStringLiteral("windata"))});
  application.setQuitOnTerminate(false);
  application.start();  // no working database file: the main window waits, the editor exists
  application.form1()->Timer5->stop();  // no idle exit while the benchmark runs
  const int startMessages = dialogs.messages;

  QString warmUp;
  showEditor(application, plain, 0, &warmUp);  // the window's first showing builds what it draws with

  int worst = 0;
  double worstRatio = 0;
  std::printf("%-24s %14s %14s %8s\n", "login lecturer", "without files", "with files", "ratio");
  for (int lecturer : {0, kLecturers / 2, kLecturers - 1}) {
    // The two databases take turns, so that a busy moment of the machine hits both alike.
    QString plainShown, filesShown;
    double withoutMs = 1e300, withMs = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
      withoutMs = std::min(withoutMs, showEditor(application, plain, lecturer, &plainShown));
      withMs = std::min(withMs, showEditor(application, files, lecturer, &filesShown));
    }
    const double ratio = withMs / withoutMs;
    std::printf("%-24s %11.2f ms %11.2f ms %8.2f\n", qPrintable(nidn(lecturer)), withoutMs, withMs, ratio);
    int plainRows = 0, filesRows = 0;
    const double loadWithout = loadRows(plain, lecturer, &plainRows);
    const double loadWith = loadRows(files, lecturer, &filesRows);
    std::printf("%-24s %11.2f ms %11.2f ms %8.2f\n", "  its ten rows alone", loadWithout, loadWith,
                loadWith / loadWithout);
    if (plainShown != filesShown || filesShown.isEmpty() || plainRows != 10 || filesRows != 10) {
      std::printf("the two databases showed different rows\n");
      return 1;
    }
    if (ratio > worstRatio) {
      worstRatio = ratio;
      worst = lecturer;
    }
  }
  std::printf("worst ratio %.2f (lecturer %s); the editor said %d message(s)\n", worstRatio, qPrintable(nidn(worst)),
              dialogs.messages - startMessages);
  return dialogs.messages == startMessages ? 0 : 1;
}
