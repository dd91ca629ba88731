// The generator of submission files: deterministic, every record type, real text encoding.
#include <QTemporaryDir>
#include <QtTest>

#include "compile_expectations.h"
#include "generator/generator.h"
#include "store/xy_table.h"

class TestGenerator : public QObject {
  Q_OBJECT
 private slots:
  void sameSeedSameRows();
  void lecturerFileHoldsEveryRecordType();
  void filesOfEveryLevel_data();
  void filesOfEveryLevel();
  void namesAreWindows1252();
  void totalSizeIsReached();
};

namespace {
// Tallies rows per record type, keyed by the text in column kPosA; a type with no rows is read
// back as 0 through QMap::value, so the tests can compare absent types against an expected count.
QMap<QString, int> typeCounts(const std::vector<store::Row>& rows) {
  QMap<QString, int> counts;
  for (const store::Row& r : rows) ++counts[r[xy::kPosA].toString()];
  return counts;
}
// Looks up a column by its name through xy::columnIndex, so the tests can name columns such as
// "af" or "w" instead of using positions.
const store::Value& at(const store::Row& r, const char* column) { return r[size_t(xy::columnIndex(column))]; }
}  // namespace

// The first two runs differ only in their target folder, so equal rows show that the folder does
// not affect the content; the third run changes only the seed to 2 and must give different rows.
// Only the first file of each run is compared.
void TestGenerator::sameSeedSameRows() {
  QTemporaryDir a, b, c;
  generator::Options o;
  o.level = store::LevelId::University;
  o.files = 1;
  o.evidenceSize = 2000;
  o.folder = a.path();
  const auto first = generator::generate(o);
  o.folder = b.path();
  const auto second = generator::generate(o);
  o.folder = c.path();
  o.seed = 2;
  const auto other = generator::generate(o);
  const auto rowsA = expect::submissionRows(first.at(0).path);
  QCOMPARE(rowsA, expect::submissionRows(second.at(0).path));
  QVERIFY(rowsA != expect::submissionRows(other.at(0).path));
}

// With professorEvery set to 1, the single lecturer is a professor, so the professor-only record
// types must appear alongside the lecturer's identity, performance and conclusion records.
void TestGenerator::lecturerFileHoldsEveryRecordType() {
  QTemporaryDir dir;
  generator::Options o;
  o.folder = dir.path();
  o.files = 1;
  o.semesters = 3;
  o.activitiesPerType = 2;
  o.evidencePerActivity = 5;
  o.evidenceSize = 5000;
  o.professorEvery = 1;
  o.professorOutputs = true;
  const auto files = generator::generate(o);
  QCOMPARE(files.size(), size_t(1));
  QVERIFY(files[0].path.endsWith(".ext"));
  QCOMPARE(files[0].lecturers.size(), size_t(1));
  QVERIFY(files[0].lecturers[0].professor);

  const auto rows = expect::submissionRows(files[0].path);
  const QMap<QString, int> counts = typeCounts(rows);
  QCOMPARE(counts.value(xy::type::kLecturerIdentity), 1);
  // Each performance type gets one row per activity per semester: 3 semesters × 2 activities = 6.
  for (const QString& t : xy::type::performanceTypes()) QCOMPARE(counts.value(t), 3 * 2);
  // There is one conclusion per semester, so there are 3 of them.
  QCOMPARE(counts.value(xy::type::kConclusion), 3);
  QCOMPARE(counts.value(xy::type::kObligationConclusion), 1);
  QVERIFY(counts.value(xy::type::kProfessorObligation) > 0);
  for (const QString& t : {xy::type::kProceedings, xy::type::kPatent, xy::type::kArtWork, xy::type::kProfessorPublication,
                           xy::type::kAssessorAccount1, xy::type::kAssessorAccount2})
    QCOMPARE(counts.value(t), 1);
  for (const store::Row& r : rows) {
    const QString type = r[xy::kPosA].toString();
    // Every row, whatever its type, carries the lecturer's nidn in column id.
    QCOMPARE(at(r, "id").toString(), files[0].lecturers[0].nidn);
    if (type == xy::type::kConclusion) QCOMPARE(at(r, "af").bytes().size(), 5000);
    if (type == xy::type::kObligationConclusion) QCOMPARE(at(r, "ak").bytes().size(), 5000);
    if (xy::type::performanceTypes().contains(type)) {
      // Each evidence column of a performance row is filled to exactly evidenceSize bytes, here
      // 5000.
      for (const char* c : {"n", "q", "af", "ai", "ak"}) QCOMPARE(at(r, c).bytes().size(), 5000);
      QVERIFY(at(r, "m").toString().endsWith(".pdf"));
    }
    if (type == xy::type::kLecturerIdentity) QCOMPARE(at(r, "aj").toString(), files[0].lecturers[0].name);
  }
}

// Each row pairs a level with the file extension it produces and the identity record type expected
// first; the faculty row gives a null identity, which turns the identity and compiled-row checks
// off.
void TestGenerator::filesOfEveryLevel_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("extension");
  QTest::addColumn<QString>("identity");
  QTest::newRow("fakultas") << int(store::LevelId::Faculty) << ".ext" << QString();
  QTest::newRow("universitas") << int(store::LevelId::University) << ".ext1" << xy::type::kFacultyIdentity;
  QTest::newRow("koordinator") << int(store::LevelId::Coordinator) << ".ext2" << xy::type::kUniversityIdentity;
}

void TestGenerator::filesOfEveryLevel() {
  QFETCH(int, level);
  QFETCH(QString, extension);
  QFETCH(QString, identity);
  QTemporaryDir dir;
  generator::Options o;
  o.level = store::LevelId(level);
  o.folder = dir.path();
  o.files = 2;
  o.lecturers = 2;
  o.faculties = 2;
  o.evidenceSize = 1000;
  const auto files = generator::generate(o);
  QCOMPARE(files.size(), size_t(2));
  for (const auto& file : files) {
    QVERIFY(file.path.endsWith(extension));
    const auto rows = expect::submissionRows(file.path);
    // The row count the generator reports for a file must equal the number of rows read back from
    // it.
    QCOMPARE(qint64(rows.size()), file.rows);
    if (!identity.isEmpty()) {
      // The office identity record of the level below comes first, with its login.
      QCOMPARE(rows.at(0)[xy::kPosA].toString(), identity);
      QVERIFY(!rows.at(0)[xy::kPosUser].toString().isEmpty());
      QCOMPARE(at(rows.at(0), "logo").kind(), store::Value::Kind::Blob);
      // Compiled rows: file bytes only in approval sheets and logos.
      for (const auto& r : rows) {
        // Column n holds no evidence bytes in these rows; only approval sheets (af of conclusions)
        // and logos keep file bytes.
        QVERIFY(at(r, "n").isNull());
        if (r[xy::kPosA].toString() == xy::type::kConclusion) QCOMPARE(at(r, "af").bytes().size(), 1000);
      }
    }
  }
}

// Twelve lecturers give enough conclusion names that at least one contains a letter outside ASCII,
// which the final check requires.
void TestGenerator::namesAreWindows1252() {
  QTemporaryDir dir;
  generator::Options o;
  o.level = store::LevelId::University;
  o.folder = dir.path();
  o.files = 1;
  o.lecturers = 12;
  o.evidenceSize = 10;
  const auto files = generator::generate(o);
  int accented = 0;
  for (const auto& r : expect::submissionRows(files.at(0).path)) {
    if (r[xy::kPosA].toString() != xy::type::kConclusion) continue;
    const QByteArray stored = at(r, "w").bytes();
    const QString name = at(r, "w").toString();
    // Latin-1 and UTF-8 bytes differ only for a non-ASCII letter: "é" is one byte in Latin-1 but
    // two in UTF-8, so the stored length equals the character count only under a single-byte
    // encoding.
    if (name.toLatin1() != name.toUtf8()) {
      ++accented;
      QCOMPARE(stored.size(), name.size());  // one byte per letter, not UTF-8
    }
  }
  QVERIFY(accented > 0);
}

// Generation keeps adding files until the running total reaches totalBytes, here 600 × 1024 =
// 614400.
void TestGenerator::totalSizeIsReached() {
  QTemporaryDir dir;
  generator::Options o;
  o.folder = dir.path();
  o.totalBytes = 600 * 1024;
  o.evidenceSize = 20 * 1024;
  qint64 total = 0;
  const auto files = generator::generate(o);
  for (const auto& f : files) total += f.bytes;
  QVERIFY(total >= o.totalBytes);
  // Without the last file the sum must still fall short of the target, so no file beyond the one
  // that crossed it was written.
  QVERIFY(total - files.back().bytes < o.totalBytes);
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "test_generator.moc"
