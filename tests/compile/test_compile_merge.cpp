// The merge of submission files into the office's table xy: the conversions, the columns each
// record type brings along, refused files (damaged, foreign, hostile) that leave nothing behind,
// and generated files of every level.

#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "compile/conversions.h"
#include "compile/merge.h"
#include "compile_expectations.h"
#include "generator/generator.h"
#include "store/new_office.h"
#include "store/text_codec.h"
#include "store/xy_table.h"
#include "support/fixtures.h"

using store::Value;

// Lets QTest data columns and QFETCH carry store::Value, which the conversion tables use as
// inputs.
Q_DECLARE_METATYPE(store::Value)

namespace {

// The Ü shows whether the faculty arrives as the single-byte text that text::toCp1252 gives rather
// than as UTF-8; columnsPerRecordType expects the byte 0xDC for it.
const QString kOwnFaculty = QString::fromUtf8("FAKULTAS TEKNIK Ü");

// The office database being compiled into, with its main connection.
class Office {
 public:
  // Writes one faculty identity row before the connection opens, so count() starts at 1 and
  // appended rows are read with 'rowid > 1'.
  explicit Office(const QString& path) : file_(path) {
    file_.addOfficeIdentity(xy::type::kFacultyIdentity, "admin", "RAHASIA");
    // This separate read-write connection is the one handed to the merge, so the tests see
    // whatever the merge leaves on it, such as attachments or an open transaction.
    db_ = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(),
                                             SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
  }
  SQLite::Database& db() { return *db_; }
  int count(const QString& where = QStringLiteral("1")) const { return file_.count(where); }
  const QString& path() const { return file_.path(); }
  // Schemas attached to the connection besides main and temp.
  QStringList attached() {
    // Leaves out main and temp, so any name that remains is an attachment the merge did not
    // detach.
    SQLite::Statement st(*db_, "select name from pragma_database_list where name not in ('main', 'temp')");
    QStringList names;
    while (st.executeStep()) names << QString::fromUtf8(st.getColumn(0).getText());
    return names;
  }

 private:
  // Declared before db_, so the file and its identity row exist before the connection opens, and
  // the connection is destroyed first.
  fixtures::OfficeDatabase file_;
  std::unique_ptr<SQLite::Database> db_;
};

// A row with every column of xy filled with a value of its own.
fixtures::Fields everyColumn(const QString& type) {
  fixtures::Fields row;
  for (const char* c : xy::kColumns) {
    const QString name = QLatin1String(c);
    // Each column gets a value no other column has, so a value landing in the wrong column shows
    // up in expect::difference. Blob columns get random bytes, 700 plus the name's length, seeded
    // by the first character, so logo gets 704 bytes and af 702. The remaining columns get text
    // with a non-ASCII letter, to check that text passes through byte for byte.
    if (name == "a")
      row.push_back({name, Value::text(type)});
    else if (name == "h")
      row.push_back({name, Value::text("2.5")});
    else if (name == "mulai")
      row.push_back({name, Value::text("2015-01-01")});
    else if (name == "akhir")
      row.push_back({name, Value::text("2016-12-31")});
    else if (QStringList{"logo", "n", "q", "t", "af", "ai", "ak"}.contains(name))
      row.push_back({name, Value::blob(fixtures::randomBytes(700 + name.size(), quint32(name[0].unicode())))});
    else
      row.push_back({name, Value::text(QString::fromUtf8("%1 é %2").arg(name, type))});
  }
  return row;
}

// SHA-256 of the whole file, compared before and after a merge to show the file was not written
// to.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result();
}

// Creates a database whose table xy is made by `schema` (any statements) and holds `rows`.
void customDatabase(const QString& path, const QString& schema, const std::vector<fixtures::Fields>& rows = {}) {
  // Removed first so the schema always applies to a fresh file; an empty schema leaves a database
  // with no table xy.
  QFile::remove(path);
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  if (!schema.isEmpty()) db.exec(schema.toStdString());
  for (const fixtures::Fields& row : rows) {
    QStringList columns, params;
    // Names are quoted and values bound as ?1, ?2 and so on in the same order, so any subset of
    // columns can be inserted.
    for (size_t i = 0; i < row.size(); ++i) columns << '"' + row[i].first + '"', params << QStringLiteral("?%1").arg(i + 1);
    store::Query q(db, QStringLiteral("insert into xy (%1) values (%2)").arg(columns.join(','), params.join(',')));
    for (size_t i = 0; i < row.size(); ++i) q.bind(int(i + 1), row[i].second);
    q.exec();
  }
}

// Quoted kColumns names minus leaveOut, optionally reversed, for create table statements with
// missing or reordered columns.
QString allColumns(const QStringList& leaveOut = {}, bool reversed = false) {
  QStringList columns;
  for (const char* c : xy::kColumns)
    if (!leaveOut.contains(QLatin1String(c))) columns << QStringLiteral("\"%1\"").arg(QLatin1String(c));
  if (reversed) std::reverse(columns.begin(), columns.end());
  return columns.join(',');
}

}  // namespace

class TestCompileMerge : public QObject {
  Q_OBJECT
 private slots:
  void creditsConversion_data();
  void creditsConversion();
  void dayConversion_data();
  void dayConversion();
  void columnsPerRecordType_data();
  void columnsPerRecordType();
  // Runs over the same record types and approval-sheet flags as columnsPerRecordType.
  void conclusionRecordsArriveWithTheExitStamp_data() { columnsPerRecordType_data(); }
  void conclusionRecordsArriveWithTheExitStamp();
  void missingValuesArriveEmpty();
  void reorderedTableLandsByName();
  void neededColumns_data();
  void neededColumns();
  void hostileOrForeignDatabasesAreRefused_data();
  void hostileOrForeignDatabasesAreRefused();
  void failingFileLeavesNoRowBehind();
  void sameFileTwiceAppendsTwice();
  void submissionCopyStaysUntouched();
  void archives_data();
  void archives();
  void staleScratchCopyIsNeverAppended();
  void scratchPathWithUnusualCharacters();
  void leftoverAttachmentIsDetachedFirst();
  void generatedFilesOfEveryLevel_data();
  void generatedFilesOfEveryLevel();
  void professorOutputRecordsAreRefused();

 private:
  // Shared by the slots that use it, so those slots reuse paths such as office.db within one
  // folder.
  QTemporaryDir dir_;
};

// ---- Conversions ----------------------------------------------------------------------------

void TestCompileMerge::creditsConversion_data() {
  QTest::addColumn<Value>("h");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<double>("expected");
  // Empty text and NULL count as 0, and a lone comma serves as the decimal mark. Signs,
  // hexadecimal, two separators, infinity and overflow are refused.
  QTest::newRow("empty") << Value::text("") << true << 0.0;
  QTest::newRow("NULL") << Value() << true << 0.0;
  QTest::newRow("whole") << Value::text("3") << true << 3.0;
  QTest::newRow("point") << Value::text("1.5") << true << 1.5;
  QTest::newRow("comma") << Value::text("1,5") << true << 1.5;
  QTest::newRow("leading mark") << Value::text(".25") << true << 0.25;
  QTest::newRow("exponent") << Value::text("2e1") << true << 20.0;
  QTest::newRow("blanks around") << Value::text(" 2 ") << true << 2.0;
  QTest::newRow("stored as real") << Value::real(2.5) << true << 2.5;
  QTest::newRow("stored as integer") << Value::integer(4) << true << 4.0;
  QTest::newRow("real as text") << Value::text("42005.4441721065") << true << 42005.4441721065;
  QTest::newRow("hexadecimal") << Value::text("x10") << false << 0.0;
  QTest::newRow("hexadecimal with prefix") << Value::text("0x1A") << false << 0.0;
  QTest::newRow("title") << Value::text("Analisis data") << false << 0.0;
  QTest::newRow("sign") << Value::text("-1") << false << 0.0;
  QTest::newRow("two marks") << Value::text("1.234,5") << false << 0.0;
  QTest::newRow("infinity") << Value::text("inf") << false << 0.0;
  QTest::newRow("overflow") << Value::text("1e999") << false << 0.0;
}

void TestCompileMerge::creditsConversion() {
  QFETCH(Value, h);
  QFETCH(bool, ok);
  QFETCH(double, expected);
  // An empty optional means the value was refused, so has_value() must match ok, and the number is
  // compared only when accepted.
  const std::optional<double> v = compile::creditsValue(h);
  QCOMPARE(v.has_value(), ok);
  if (ok) QCOMPARE(*v, expected);
}

void TestCompileMerge::dayConversion_data() {
  QTest::addColumn<Value>("value");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<double>("days");
  // Day numbers count from 1899-12-30, which gives 0. A time after the date is ignored and day
  // numbers are truncated. An impossible date, a word, or text trailing a date is refused.
  QTest::newRow("date") << Value::text("2015-01-01") << true << 42005.0;
  QTest::newRow("first day") << Value::text("1899-12-30") << true << 0.0;
  QTest::newRow("end of period") << Value::text("2019-12-31") << true << 43830.0;
  QTest::newRow("with time") << Value::text("2015-01-01 10:39:36") << true << 42005.0;
  QTest::newRow("NULL") << Value() << true << 0.0;
  QTest::newRow("empty") << Value::text("") << true << 0.0;
  QTest::newRow("day number") << Value::real(42005.44417210648) << true << 42005.0;
  QTest::newRow("day number as text") << Value::text("42005.4441721065") << true << 42005.0;
  QTest::newRow("whole day number") << Value::integer(42005) << true << 42005.0;
  QTest::newRow("no such date") << Value::text("2015-02-30") << false << 0.0;
  QTest::newRow("word") << Value::text("kemarin") << false << 0.0;
  QTest::newRow("date and rubbish") << Value::text("2015-01-01x") << false << 0.0;
}

void TestCompileMerge::dayConversion() {
  QFETCH(Value, value);
  QFETCH(bool, ok);
  QFETCH(double, days);
  const std::optional<double> v = compile::wholeDays(value);
  QCOMPARE(v.has_value(), ok);
  if (ok) QCOMPARE(*v, days);
}

// ---- Columns --------------------------------------------------------------------------------

void TestCompileMerge::columnsPerRecordType_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<bool>("approvalSheets");
  // No office identity or performance type brings approval sheets. Only the lowercase kesimpulan
  // and wajibsimpulan do, and the capitals row shows that the match is exact.
  for (const QString& t : xy::type::officeIdentityTypes()) QTest::newRow(qPrintable(t)) << t << false;
  for (const QString& t : xy::type::performanceTypes()) QTest::newRow(qPrintable(t)) << t << false;
  QTest::newRow("IDENTITAS DOSEN") << xy::type::kLecturerIdentity << false;
  QTest::newRow("kesimpulan") << xy::type::kConclusion << true;
  QTest::newRow("wajibsimpulan") << xy::type::kObligationConclusion << true;
  QTest::newRow("KEWAJIBAN KHUSUS PROFESOR") << xy::type::kProfessorObligation << false;
  QTest::newRow("assessor 1") << xy::type::kAssessorAccount1 << false;
  QTest::newRow("KESIMPULAN in capitals") << QStringLiteral("KESIMPULAN") << false;
}

void TestCompileMerge::columnsPerRecordType() {
  QFETCH(QString, type);
  QFETCH(bool, approvalSheets);
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  submission.add(everyColumn(type));

  // The submission holds one row, so exactly one row must be appended.
  const compile::MergeOutcome outcome = compile::appendDatabase(office.db(), submission.path(), kOwnFaculty);
  QVERIFY2(outcome.ok, qPrintable(outcome.error));
  QCOMPARE(outcome.rows, qint64(1));
  const store::Row source = expect::rows(submission.path()).at(0);
  // Skips the office's identity row to reach the appended one.
  const store::Row appended = expect::rows(office.path(), "rowid > 1").at(0);
  // The whole row must equal what expect::compiled works out from the submission's row.
  QCOMPARE(expect::difference(appended, expect::compiled(source, kOwnFaculty)), QString());

  // Spelled out: the file bytes that travel and those that never do.
  auto at = [&](const char* c) { return appended[size_t(xy::columnIndex(c))]; };
  QCOMPARE(at("logo").kind(), Value::Kind::Blob);
  QVERIFY(at("n").isNull() && at("q").isNull() && at("t").isNull());
  for (const char* c : {"af", "ai", "ak"}) QCOMPARE(at(c).kind(), approvalSheets ? Value::Kind::Blob : Value::Kind::Null);
  QCOMPARE(at("ae").toString(), QString::fromUtf8("ae é %1").arg(type));
  QCOMPARE(at("h"), Value::real(2.5));
  // everyColumn's two dates are days 42005 and 42735, each with its own fixed fraction added.
  QCOMPARE(at("mulai"), Value::real(42005 + 0.44417210648));
  QCOMPARE(at("akhir"), Value::real(42735 + 0.45360821759));
  // kOwnFaculty's Ü lands as the single byte 0xDC.
  QCOMPARE(at("c3").bytes(), QByteArray("FAKULTAS TEKNIK \xDC"));
  // The submission must be detached again once the merge is done.
  QVERIFY(office.attached().isEmpty());
}

// The university's office name and the faculty's own faculty arrive in the conclusion records
// they stamp at exit; every other record keeps its value, and an empty value stamps nothing.
void TestCompileMerge::conclusionRecordsArriveWithTheExitStamp() {
  QFETCH(QString, type);
  QFETCH(bool, approvalSheets);
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  submission.add(everyColumn(type));
  const store::Row source = expect::rows(submission.path()).at(0);
  // Each pass appends one row, so 'rowid > 1', then '> 2', then '> 3' picks the row just appended.
  int appended = 1;
  // Three stamps: a pt value with a non-ASCII letter, a fakultas value, and an empty value that
  // must stamp nothing.
  for (const compile::ConclusionStamp& stamp :
       {compile::ConclusionStamp{"pt", QString::fromUtf8("UNIVERSITAS CAHAYA É")},
        compile::ConclusionStamp{"fakultas", "FAKULTAS HUKUM"}, compile::ConclusionStamp{"fakultas", ""}}) {
    QVERIFY(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty, {}, stamp));
    const store::Row row = expect::rows(office.path(), QString("rowid > %1").arg(appended++)).at(0);
    QCOMPARE(expect::difference(row, expect::compiled(source, kOwnFaculty, stamp.column, stamp.value)), QString());
    const Value stamped = row[size_t(xy::columnIndex(stamp.column.toLatin1().constData()))];
    // The stamp column holds the stamp value only in conclusion rows, and only when the value is
    // not empty; other rows keep their own text.
    QCOMPARE(stamped == Value::text(stamp.value), approvalSheets && !stamp.value.isEmpty());
  }
}

void TestCompileMerge::missingValuesArriveEmpty() {
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  // These rows set only a, so every other column arrives without a value.
  submission.add({{"a", Value::text("KINERJA BIDANG PENELITIAN")}});
  submission.add({{"a", Value::text("kesimpulan")}});
  QVERIFY(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty));
  const std::vector<store::Row> rows = expect::rows(office.path(), "rowid > 1");
  QCOMPARE(rows.size(), size_t(2));
  // Missing values still get compiled forms: an empty blob for logo, 0 for h, and only the fixed
  // fractions for mulai and akhir.
  for (const store::Row& row : rows) {
    auto at = [&](const char* c) { return row[size_t(xy::columnIndex(c))]; };
    QCOMPARE(at("jpt"), Value::text(""));  // `jpt not null` holds for compiled rows
    QCOMPARE(at("logo"), Value::blob({}));
    QCOMPARE(at("h"), Value::real(0));
    QCOMPARE(at("mulai"), Value::real(0.44417210648));
    QCOMPARE(at("akhir"), Value::real(0.45360821759));
  }
  // Without a value, af stays NULL in the performance row but becomes an empty blob in the
  // conclusion row.
  QVERIFY(rows[0][size_t(xy::columnIndex("af"))].isNull());
  QCOMPARE(rows[1][size_t(xy::columnIndex("af"))], Value::blob({}));
}

void TestCompileMerge::reorderedTableLandsByName() {
  Office office(dir_.filePath("office.db"));
  const QString path = dir_.filePath("reordered.db");
  fixtures::Fields row = everyColumn(xy::type::kConclusion);
  // Adds an extra column catatan; the table lists it first, followed by every office column in
  // reverse order.
  row.push_back({"catatan", Value::text("kolom tambahan")});
  customDatabase(path, QStringLiteral("create table xy (catatan, %1)").arg(allColumns({}, true)), {row});

  // The merge must match columns by name and leave catatan out.
  QVERIFY(compile::appendDatabase(office.db(), path, kOwnFaculty));
  // The expected row is built from the same values stored in a plain office table without catatan.
  fixtures::OfficeDatabase ordered(dir_.filePath("ordered.db"));
  // Drops catatan, which was pushed last.
  row.pop_back();
  ordered.add(row);
  const store::Row appended = expect::rows(office.path(), "rowid > 1").at(0);
  QCOMPARE(expect::difference(appended, expect::compiled(expect::rows(ordered.path()).at(0), kOwnFaculty)), QString());
}

void TestCompileMerge::neededColumns_data() {
  QTest::addColumn<QStringList>("leftOut");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("all") << QStringList() << true;
  // n, q, t and c3 may be missing because the compiled row never reads them. n, q and t become
  // NULL and c3 takes the own faculty. Any other missing column refuses the file.
  QTest::newRow("without the columns never read") << QStringList{"n", "q", "t", "c3"} << true;
  QTest::newRow("without ak") << QStringList{"ak"} << false;
  QTest::newRow("without logo") << QStringList{"logo"} << false;
  QTest::newRow("without h") << QStringList{"h"} << false;
  QTest::newRow("without b6") << QStringList{"b6"} << false;
}

void TestCompileMerge::neededColumns() {
  QFETCH(QStringList, leftOut);
  QFETCH(bool, accepted);
  Office office(dir_.filePath("office.db"));
  const QString path = dir_.filePath("columns.db");
  customDatabase(path, QStringLiteral("create table xy (%1)").arg(allColumns(leftOut)),
                 {{{"a", Value::text("IDENTITAS DOSEN")}, {"id", Value::text("0401017501")}}});
  const compile::MergeOutcome outcome = compile::appendDatabase(office.db(), path, kOwnFaculty);
  QCOMPARE(outcome.ok, accepted);
  // A refused file adds nothing beside the identity row.
  QCOMPARE(office.count(), accepted ? 2 : 1);
  // The error must name the missing column.
  if (!accepted) QVERIFY2(outcome.error.contains(leftOut.first()), qPrintable(outcome.error));
}

void TestCompileMerge::hostileOrForeignDatabasesAreRefused_data() {
  QTest::addColumn<QString>("schema");
  const QString table = QStringLiteral("create table xy (%1)").arg(allColumns());
  // A view, a trigger, a generated column or a virtual table is refused even when every column is
  // present.
  QTest::newRow("xy is a view") << QStringLiteral("create table data (%1);create view xy as select * from data").arg(allColumns());
  QTest::newRow("trigger") << table + QStringLiteral(";create table log (x);create trigger t after insert on xy begin insert into log values (1); end");
  QTest::newRow("generated column") << QStringLiteral("create table xy (%1, extra as (upper(a)))").arg(allColumns());
  QTest::newRow("virtual table") << QStringLiteral("create virtual table xy using fts5(%1)").arg(allColumns());
  QTest::newRow("no table xy") << QStringLiteral("create table other (a)");
  QTest::newRow("empty database") << QString();
  QTest::newRow("not a database") << QStringLiteral("<random bytes>");
  // SQLite attaches no file whose text is not in the office's own encoding.
  QTest::newRow("text in UTF-16") << QStringLiteral("pragma encoding = 'UTF-16le';") + table;
  // Each entry of fixtures::triggerForms gets its own row. Its index is carried in a placeholder
  // text in angle brackets, which the test body turns into a file instead of running it as SQL.
  for (size_t i = 0; i < fixtures::triggerForms().size(); ++i)
    QTest::newRow(qPrintable(QString("trigger, ") + fixtures::triggerForms()[i].name))
        << QStringLiteral("<trigger form %1>").arg(i);
}

void TestCompileMerge::hostileOrForeignDatabasesAreRefused() {
  QFETCH(QString, schema);
  Office office(dir_.filePath("office.db"));
  const QString path = dir_.filePath("hostile.db");
  // 64 KiB of random bytes seeded with 7, which is not a SQLite file.
  if (schema == "<random bytes>") {
    fixtures::writeFile(path, fixtures::randomBytes(64 * 1024, 7));
  } else if (schema.startsWith("<trigger form ")) {
    customDatabase(path, QStringLiteral("create table xy (%1)").arg(allColumns()),
                   {{{"a", Value::text("kesimpulan")}}});
    // For '<trigger form 3>', section(' ', 2) gives '3>', and chopping the last character leaves
    // 3, the index of the form added to the file's schema.
    fixtures::addSchemaRow(path, fixtures::triggerForms().at(schema.section(' ', 2).chopped(1).toUInt()));
  } else {
    customDatabase(path, schema);
  }
  // Hashed before the merge to show that a refused file is left unchanged.
  const QByteArray before = fileHash(path);
  const compile::MergeOutcome outcome = compile::appendDatabase(office.db(), path, kOwnFaculty);
  QVERIFY(!outcome.ok);
  // The office keeps only its identity row, and nothing stays attached.
  QCOMPARE(office.count(), 1);
  QVERIFY(office.attached().isEmpty());
  QCOMPARE(fileHash(path), before);
  // The connection still works for the next file.
  fixtures::OfficeDatabase good(dir_.filePath("good.db"));
  good.add({{"a", Value::text("kesimpulan")}});
  QVERIFY(compile::appendDatabase(office.db(), good.path(), kOwnFaculty));
  QCOMPARE(office.count(), 2);
}

void TestCompileMerge::failingFileLeavesNoRowBehind() {
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase bad(dir_.filePath("bad.db"));
  // Fifty valid rows come before the one whose h is not a number. The refusal must take back those
  // fifty too, not only the failing row.
  for (int i = 0; i < 50; ++i) bad.add({{"a", Value::text("KINERJA BIDANG PENDIDIKAN")}, {"h", Value::text("1")}});
  bad.add({{"a", Value::text("PUBLIKASI ILMIAH PROFESOR")}, {"h", Value::text("Analisis data")}});
  fixtures::OfficeDatabase badDate(dir_.filePath("baddate.db"));
  badDate.add({{"a", Value::text("IDENTITAS DOSEN")}, {"mulai", Value::text("2015-01-01")}});
  // The second date is written in words and must be refused, even though the first row converts.
  badDate.add({{"a", Value::text("IDENTITAS DOSEN")}, {"mulai", Value::text("1 Januari 2015")}});

  const compile::MergeOutcome outcome = compile::appendDatabase(office.db(), bad.path(), kOwnFaculty);
  QVERIFY(!outcome.ok);
  QVERIFY2(outcome.error.contains("h"), qPrintable(outcome.error));
  QVERIFY(!compile::appendDatabase(office.db(), badDate.path(), kOwnFaculty));
  QCOMPARE(office.count(), 1);
  QVERIFY(office.attached().isEmpty());
  // A nonzero autocommit flag means the failed merges left no transaction open on the connection.
  QVERIFY(sqlite3_get_autocommit(office.db().getHandle()));
}

void TestCompileMerge::sameFileTwiceAppendsTwice() {
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  submission.add({{"a", Value::text("kesimpulan")}, {"id", Value::text("1")}});
  submission.add({{"a", Value::text("IDENTITAS DOSEN")}, {"id", Value::text("1")}});
  // Each append reports the file's two rows; nothing marks the file as already merged.
  QCOMPARE(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty).rows, qint64(2));
  QCOMPARE(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty).rows, qint64(2));
  // One identity row plus two rows per append makes 5, and the kesimpulan row appears once per
  // append.
  QCOMPARE(office.count(), 5);
  QCOMPARE(office.count("a = 'kesimpulan'"), 0 + 2);
}

void TestCompileMerge::submissionCopyStaysUntouched() {
  Office office(dir_.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  submission.add(everyColumn("kesimpulan"));
  // The submission's bytes must be unchanged after the merge, and no rollback journal may be left
  // beside it.
  const QByteArray before = fileHash(submission.path());
  QVERIFY(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty));
  QCOMPARE(fileHash(submission.path()), before);
  QVERIFY(!QFile::exists(submission.path() + "-journal"));
}

// ---- Archives -------------------------------------------------------------------------------

void TestCompileMerge::archives_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("accepted");
  // Only a ds.dat at the top of the archive is read, and a climbing entry beside it does no harm.
  // A ds.dat reached only by climbing, in a subfolder or under an absolute name is refused, as are
  // damaged files and files that are not zips.
  QTest::newRow("good") << "good" << true;
  QTest::newRow("entry names that climb, beside ds.dat") << "climbing beside" << true;
  QTest::newRow("ds.dat only above the folder") << "climbing" << false;
  QTest::newRow("ds.dat in a subfolder") << "subfolder" << false;
  QTest::newRow("absolute entry name") << "absolute" << false;
  QTest::newRow("no ds.dat") << "foreign" << false;
  QTest::newRow("truncated") << "truncated" << false;
  QTest::newRow("damaged entry") << "damaged" << false;
  QTest::newRow("not a zip") << "not a zip" << false;
}

void TestCompileMerge::archives() {
  QFETCH(QString, kind);
  QFETCH(bool, accepted);
  QTemporaryDir dir;
  Office office(dir.filePath("office.db"));
  fixtures::OfficeDatabase submission(dir.filePath("good.db"));
  // A 200000-byte random blob keeps the archive large, since random bytes do not compress.
  submission.add({{"a", Value::text("kesimpulan")}, {"af", Value::blob(fixtures::randomBytes(200000, 3))}});
  const QByteArray database = fixtures::readFile(submission.path());
  // The archive and scratch sit deep inside dir, so entries climbing with '../' or '../../' from
  // the scratch folder would still land inside dir, where the file listing below would find them.
  QDir(dir.path()).mkpath("deep/inbox/kompi");
  const QString archive = dir.filePath("deep/inbox/kiriman.ext");
  const QString scratch = dir.filePath("deep/inbox/kompi/ds.dat");

  if (kind == "good") fixtures::pack(submission.path(), archive);
  if (kind == "climbing beside") fixtures::writeArchive(archive, {{"../../escaped.txt", "x"}, {"ds.dat", database}});
  if (kind == "climbing") fixtures::writeArchive(archive, {{"../ds.dat", database}, {"../../ds.dat", database}});
  if (kind == "subfolder") fixtures::writeArchive(archive, {{"data/ds.dat", database}});
  if (kind == "absolute") fixtures::writeArchive(archive, {{dir.filePath("abs/ds.dat"), database}});
  if (kind == "foreign") fixtures::writeArchive(archive, {{"laporan.pdf", fixtures::randomBytes(1000)}});
  if (kind == "truncated" || kind == "damaged") {
    fixtures::pack(submission.path(), archive);
    QByteArray bytes = fixtures::readFile(archive);
    // Truncated keeps the first half of the archive; damaged XORs the middle byte with 0x5A.
    if (kind == "truncated") bytes.truncate(bytes.size() / 2);
    else bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    fixtures::writeFile(archive, bytes);
  }
  // The bare database file, not packed.
  if (kind == "not a zip") fixtures::writeFile(archive, database);

  // The archive is unpacked to the scratch path and its ds.dat merged.
  const compile::MergeOutcome outcome = compile::appendSubmissionFile(office.db(), archive, scratch, kOwnFaculty);
  QCOMPARE(outcome.ok, accepted);
  QCOMPARE(office.count(), accepted ? 2 : 1);
  // The scratch copy is removed whether the file was accepted or not.
  QVERIFY(!QFile::exists(scratch));
  // Nothing was written outside the scratch folder.
  QStringList written;
  QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) written << QDir(dir.path()).relativeFilePath(it.next());
  written.sort();
  // Only the archive and the two databases remain; the folders that were created hold no files.
  QCOMPARE(written, (QStringList{"deep/inbox/kiriman.ext", "good.db", "office.db"}));
}

void TestCompileMerge::staleScratchCopyIsNeverAppended() {
  Office office(dir_.filePath("office.db"));
  const QString scratch = dir_.filePath("stale/ds.dat");
  QDir(dir_.path()).mkpath("stale");
  // A ds.dat from an earlier run already sits at the scratch path. The archive carries no ds.dat,
  // so merging the old copy would add its row.
  fixtures::OfficeDatabase stale(scratch);
  stale.add({{"a", Value::text("kesimpulan")}, {"w", Value::text("from an earlier run")}});
  const QString broken = dir_.filePath("broken.ext");
  fixtures::writeArchive(broken, {{"catatan.txt", "bukan database"}});
  // The refusal must not fall back on the old copy, and the copy must be gone afterwards.
  QVERIFY(!compile::appendSubmissionFile(office.db(), broken, scratch, kOwnFaculty));
  QCOMPARE(office.count(), 1);
  QVERIFY(!QFile::exists(scratch));
}

void TestCompileMerge::scratchPathWithUnusualCharacters() {
  Office office(dir_.filePath("office.db"));
  // The folder name holds a space, '#', '?', '%20' and a non-ASCII letter, which a URI file name
  // would read differently. The scratch file must be opened by this exact path.
  const QString folder = dir_.filePath(QString::fromUtf8("Budi Santoso #1 ?x %20 é"));
  QVERIFY(QDir().mkpath(folder));
  fixtures::OfficeDatabase submission(folder + "/sub.db");
  submission.add({{"a", Value::text("kesimpulan")}});
  const QString archive = folder + "/kiriman.ext";
  fixtures::pack(submission.path(), archive);
  const compile::MergeOutcome outcome = compile::appendSubmissionFile(office.db(), archive, folder + "/ds.dat", kOwnFaculty);
  QVERIFY2(outcome.ok, qPrintable(outcome.error));
  QCOMPARE(office.count(), 2);
  // Nothing was made of the path's pieces.
  QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"kiriman.ext", "sub.db"}));
}

void TestCompileMerge::leftoverAttachmentIsDetachedFirst() {
  Office office(dir_.filePath("office.db"));
  // A schema named kompilasi_sub is already attached when the merge starts; the merge must still
  // succeed and end with no attachment at all.
  office.db().exec("ATTACH ':memory:' AS kompilasi_sub");
  fixtures::OfficeDatabase submission(dir_.filePath("sub.db"));
  submission.add({{"a", Value::text("kesimpulan")}});
  QVERIFY(compile::appendDatabase(office.db(), submission.path(), kOwnFaculty));
  QCOMPARE(office.count(), 2);
  QVERIFY(office.attached().isEmpty());
}

// ---- Generated files ------------------------------------------------------------------------

void TestCompileMerge::generatedFilesOfEveryLevel_data() {
  QTest::addColumn<int>("level");
  // One generated set per level, from the faculty to the coordinator.
  QTest::newRow("fakultas compiles lecturers") << int(store::LevelId::Faculty);
  QTest::newRow("universitas compiles faculties") << int(store::LevelId::University);
  QTest::newRow("koordinator compiles universities") << int(store::LevelId::Coordinator);
}

void TestCompileMerge::generatedFilesOfEveryLevel() {
  QFETCH(int, level);
  QTemporaryDir dir;
  generator::Options o;
  o.level = store::LevelId(level);
  o.folder = dir.filePath("kiriman");
  o.files = 3;
  o.lecturers = 2;
  o.evidenceSize = 3000;
  o.professorEvery = 2;
  // Each generated file comes with its path, name and row count, which are checked against what
  // the merge appends.
  const std::vector<generator::GeneratedFile> files = generator::generate(o);

  Office office(dir.filePath("office.db"));
  // Starts at the identity row's count of 1 and grows by each file's rows, marking where the next
  // file's rows begin.
  qint64 before = office.count();
  for (const generator::GeneratedFile& file : files) {
    // Every file reuses the same scratch path, which works because each call removes its scratch
    // copy.
    const compile::MergeOutcome outcome =
        compile::appendSubmissionFile(office.db(), file.path, dir.filePath("kompi/ds.dat"), kOwnFaculty);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // The reported count must match the generator's count for that file.
    QCOMPARE(outcome.rows, file.rows);
    const std::vector<store::Row> source = expect::submissionRows(file.path);
    const std::vector<store::Row> appended = expect::rows(office.path(), QStringLiteral("rowid > %1").arg(before));
    QCOMPARE(appended.size(), source.size());
    // Rows are compared in order; a failure names the file, the row, its record type and the first
    // differing column.
    for (size_t r = 0; r < source.size(); ++r)
      QVERIFY2(expect::difference(appended[r], expect::compiled(source[r], kOwnFaculty)).isEmpty(),
               qPrintable(QStringLiteral("%1 row %2 (%3): %4")
                              .arg(file.name).arg(r).arg(source[r][xy::kPosA].toString(),
                                   expect::difference(appended[r], expect::compiled(source[r], kOwnFaculty)))));
    before += qint64(source.size());
  }
  QCOMPARE(qint64(office.count()), before);
  // Every compiled row must hold in c3 exactly the bytes text::toCp1252 gives for kOwnFaculty,
  // cast to text. The hex literal is built from those bytes.
  QCOMPARE(office.count(QStringLiteral("rowid > 1 and c3 is not cast(x'%1' as text)").arg(QString(text::toCp1252(kOwnFaculty).toHex()))), 0);
}

void TestCompileMerge::professorOutputRecordsAreRefused() {
  QTemporaryDir dir;
  generator::Options o;
  o.folder = dir.path();
  o.files = 1;
  // With professorEvery at 1 and professorOutputs on, the single file carries professor output
  // records, and the whole file must be refused.
  o.professorEvery = 1;
  o.professorOutputs = true;
  o.evidenceSize = 100;
  const auto files = generator::generate(o);
  Office office(dir.filePath("office.db"));
  const compile::MergeOutcome outcome =
      compile::appendSubmissionFile(office.db(), files.at(0).path, dir.filePath("ds.dat"), kOwnFaculty);
  QVERIFY(!outcome.ok);
  QCOMPARE(office.count(), 1);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestCompileMerge)
#include "test_compile_merge.moc"
