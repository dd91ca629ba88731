/*
 * Describes four input forms for output records and reads and writes their rows in table xy. Each
 * form's shape is built once on first use and shared by reference. It maps controls to xy columns,
 * names the columns of its overview list and describes its evidence slots. The record functions
 * take a shape and build their SQL from it. Field, list and slot column names pass through
 * column() first. Each select, update and delete filters on the shape's record type in column a,
 * so a rowid of another type is never read, changed or removed through the wrong form.
 */
#include "store/output_records.h"

#include <SQLiteCpp/Database.h>

#include <stdexcept>

#include "store/connection.h"
#include "store/xy_table.h"

namespace store {
namespace {

// Years 2015 to 2030 inclusive, as text: 16 items for every year box.
const QStringList kYears = [] {
  QStringList years;
  for (int y = 2015; y <= 2030; ++y) years << QString::number(y);
  return years;
}();
// Set as the note of year boxes built with note true.
const QString kYearNote = QStringLiteral("* Minimal tahun 2015");
// Shared item lists: the journal and proceedings forms use the same roles, languages, country
// counts and indexers.
const QStringList kRoles = {QStringLiteral("Ketua"), QStringLiteral("Anggota"), QStringLiteral("Coresp.Author")};
const QStringList kLanguages = {QStringLiteral("Arab"),    QStringLiteral("Inggris"),  QStringLiteral("Prancis"),
                                QStringLiteral("Rusia"),   QStringLiteral("Spanyol"), QStringLiteral("Tiongkok"),
                                QStringLiteral("Indonesia")};
const QStringList kCountries = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral(">4")};
const QStringList kIndexers = {QStringLiteral("Scimago Journal & Country Rank"),
                               QStringLiteral("Copernicus International"), QStringLiteral("Thomson Reuter"),
                               QStringLiteral("Microsoft Academic Search"), QStringLiteral("Lainnya")};

// line, memo and choice fill a field by position and leave note and heading empty and the
// beside-row flag false; year, underHeading and besideRowAbove change these afterwards. A line is
// optional unless required is passed.
OutputField line(const char* label, const char* control, const char* column, bool required = false, int max = 0) {
  return {QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), FieldKind::Line, {}, {},
          required, max, {}, false, {}};
}
// A memo is always required, so a form's memo must be filled before missingRequiredFields comes
// back empty.
OutputField memo(const char* label, const char* control, const char* column) {
  return {QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), FieldKind::Memo, {}, {},
          true, 0, {}, false, {}};
}
// A choice is never marked required, whatever its items.
OutputField choice(const char* label, const char* control, const char* column, const QStringList& items,
                   const QString& fallback, int max = 0) {
  return {QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), FieldKind::Choice, items,
          fallback, false, max, {}, false, {}};
}
// Every year box is ComboBox1 on column d with fallback 2015; note only adds kYearNote.
OutputField year(const char* label, bool note, int max = 0) {
  OutputField f = choice(label, "ComboBox1", "d", kYears, QStringLiteral("2015"), max);
  if (note) f.note = kYearNote;
  return f;
}
// A box whose row has a heading line above it.
OutputField underHeading(const char* heading, OutputField f) {
  f.heading = QString::fromUtf8(heading);
  return f;
}
// A box that stands in the row above it, after its own label.
OutputField besideRowAbove(OutputField f) {
  f.besideRowAbove = true;
  return f;
}

// Slots 1 to 3 share their controls' numbering in every form; only the name boxes differ.
OutputSlotShape slot(int n, const char* caption, const char* nameBox) {
  // Row n-1 gives the slot's two letters, so n must be 1, 2 or 3.
  static const char* names[3][2] = {{"p", "q"}, {"r", "s"}, {"t", "u"}};
  // The remaining controls are derived from n: for n = 2 the images are Image2, Image8 and Image5,
  // and the box is Edit16.
  const QString i = QString::number(n);
  return {QString::fromUtf8(caption),
          QLatin1String(names[n - 1][0]),
          QLatin1String(names[n - 1][1]),
          QStringLiteral("Image") + i,
          QStringLiteral("Image") + QString::number(n + 6),
          QLatin1String(nameBox),
          QStringLiteral("Image") + QString::number(n + 3),
          QStringLiteral("Edit") + QString::number(n + 14)};
}

// The three slots of an article, the same in the journal and the proceedings forms.
std::vector<OutputSlotShape> articleSlots() {
  return {slot(1, "Upload artikel", "Edit10"), slot(2, "Upload lembar depan jurnal yang ada editor board", "Edit11"),
          slot(3, "Upload daftar isi", "Edit12")};
}

// A name that xy::columnIndex does not know throws std::invalid_argument before any statement is
// prepared.
QString column(const QString& name) {
  if (xy::columnIndex(name) < 0) throw std::invalid_argument("no column " + name.toStdString());
  return name;
}

}  // namespace

// Linear search by control name. The pointer points into the shape's own field list and lives as
// long as the shape, which for the static forms is the rest of the run. Null when no field has
// that control.
const OutputField* OutputFormShape::field(const QString& control) const {
  for (const OutputField& f : fields)
    if (f.control == control) return &f;
  return nullptr;
}

const OutputFormShape& journalPublicationForm() {
  // Built on first call and shared afterwards. Column names are not checked here, so a wrong one
  // surfaces only when a record function uses the shape. Only Nama Jurnal, No. ISSN and Judul
  // Artikel are required, since the year box is a choice.
  static const OutputFormShape shape{
      QStringLiteral("Form8"), QStringLiteral("PUBLIKASI ILMIAH"), QStringLiteral("PUBLIKASI ILMIAH PROFESOR"), 564,
      578, QStringLiteral("PUBLIKASI ILMIAH PROFESOR"),
      {{QStringLiteral("Nama Jurnal"), QStringLiteral("b"), 150},
       {QStringLiteral("Volume, Nomor"), QStringLiteral("c"), 100},
       {QStringLiteral("Tahun"), QStringLiteral("d"), 80},
       {QStringLiteral("No. ISSN"), QStringLiteral("e"), 100},
       {QStringLiteral("Akreditasi"), QStringLiteral("g"), 60}},
      {line("Nama Jurnal", "Edit1", "b", true),
       line("Volume, Nomor", "Edit2", "c"),
       year("Tahun", true),
       line("No. ISSN", "Edit3", "e", true),
       line("Alamat Online Jurnal", "Edit4", "f"),
       choice("Akreditasi Jurnal", "ComboBox2", "g", {"A", "B", "C"}, QStringLiteral("A")),
       line("Judul Artikel", "Edit5", "h", true),
       choice("Status dalam Artikel", "ComboBox3", "i", kRoles, QStringLiteral("Ketua")),
       line("Penerbit Jurnal", "Edit6", "j"),
       line("Alamat Email Editor", "Edit7", "k"),
       choice("Bahasa", "ComboBox4", "l", kLanguages, QStringLiteral("Arab")),
       choice("Jumlah Negara Asal Dewan Redaksi", "ComboBox5", "m", kCountries, QStringLiteral("1")),
       choice("Nama Pengindeks Internasional", "ComboBox6", "n", kIndexers, QStringLiteral("Lainnya")),
       line("", "Edit8", "o"),
       line("Impact Factor/Faktor Dampak", "Edit9", "y")},
      QStringLiteral("Edit3"),
      {{QStringLiteral("e"), QStringLiteral("Edit3")}},
      {{QStringLiteral("Edit13"), QStringLiteral("Edit3")}, {QStringLiteral("Edit14"), QStringLiteral("Edit5")}},
      articleSlots(),
      QString(),
      QStringLiteral("ComboBox6"),
      QStringLiteral("Edit8")};
  return shape;
}

const OutputFormShape& proceedingsForm() {
  // Unlike the journal form, each field carries a max, and the year box takes 4. Seminar name,
  // ISBN and article title are required.
  static const OutputFormShape shape{
      QStringLiteral("Form4"), QStringLiteral("PROSIDING INTERNASIONAL"), QStringLiteral("PROSIDING INTERNASIONAL"),
      564, 525, QStringLiteral("PROSIDING INTERNASIONAL"),
      {{QStringLiteral("Nama Seminar"), QStringLiteral("b"), 150},
       {QStringLiteral("ISBN"), QStringLiteral("e"), 100},
       {QStringLiteral("Tahun"), QStringLiteral("d"), 80},
       {QStringLiteral("Penerbit"), QStringLiteral("j"), 100},
       {QStringLiteral("Alamat Online"), QStringLiteral("f"), 60}},
      {line("Nama Seminar", "Edit1", "b", true, 150),
       line("Nomor ISBN", "Edit2", "e", true, 50),
       year("Tahun", true, 4),
       line("Nama Penerbit Prosiding", "Edit3", "j", false, 50),
       line("Alamat Online Penerbit Prosiding", "Edit4", "f", false, 100),
       line("Judul Artikel", "Edit5", "h", true, 250),
       choice("Status dalam Artikel", "ComboBox3", "i", kRoles, QStringLiteral("Ketua"), 20),
       choice("Bahasa", "ComboBox4", "l", kLanguages, QStringLiteral("Arab"), 20),
       choice("Jumlah Negara Asal Dewan Redaksi", "ComboBox5", "m", kCountries, QStringLiteral("1"), 10),
       choice("Nama Pengindeks Internasional", "ComboBox6", "n", kIndexers, QStringLiteral("Lainnya"), 50),
       line("", "Edit8", "o", false, 25),
       line("Alamat Email Dewan Redaksi", "Edit6", "k", false, 25)},
      QStringLiteral("Edit2"),
      {{QStringLiteral("e"), QStringLiteral("Edit2")}},
      {{QStringLiteral("Edit7"), QStringLiteral("Edit2")}, {QStringLiteral("Edit9"), QStringLiteral("Edit5")}},
      articleSlots(),
      QString(),
      QStringLiteral("ComboBox6"),
      QStringLiteral("Edit8")};
  return shape;
}

const OutputFormShape& patentForm() {
  // Two evidence slots instead of three. The required fields are Judul Karya, Nomor Sertifikat HKI
  // and the memo on column v.
  static const OutputFormShape shape{
      QStringLiteral("Form6"), QStringLiteral("Karya Teknologi (Paten)"), QStringLiteral("KARYA TEKNOLOGI (PATEN)"),
      580, 440, QStringLiteral("KARYA TEKNOLOGI (PATEN)"),
      {{QStringLiteral("Judul Karya"), QStringLiteral("h"), 150},
       {QStringLiteral("Nomor Sertifikat"), QStringLiteral("e"), 120},
       {QStringLiteral("Jenis HKI"), QStringLiteral("f"), 100},
       {QStringLiteral("Deskripsi Singkat"), QStringLiteral("v"), 120}},
      {line("Judul Karya", "Edit1", "h", true),
       line("Bidang Ilmu", "Edit2", "c"),
       line("Nomor Sertifikat HKI", "Edit3", "e", true),
       year("Tahun", false),
       choice("Jenis HKI", "ComboBox2", "f",
              {QStringLiteral("Paten Nasional"), QStringLiteral("Paten Internasional"), QStringLiteral("Hak Cipta")},
              QStringLiteral("Paten Nasional")),
       memo("Deskripsi Singkat", "Memo1", "v")},
      QStringLiteral("Edit3"),
      {{QStringLiteral("e"), QStringLiteral("Edit3")}},
      {{QStringLiteral("Edit13"), QStringLiteral("Edit3")}, {QStringLiteral("Edit4"), QStringLiteral("Edit1")}},
      {slot(1, "Upload naskah karya", "Edit10"), slot(2, "Upload sertifikat", "Edit11")},
      QStringLiteral("v"),
      QString(),
      QString()};
  return shape;
}

const OutputFormShape& artWorkForm() {
  // Required are Judul Karya, Jenis Karya and the description memo. The eight reviewer lines use
  // columns f, g and j to o, and the slot name boxes are Edit13 and Edit14.
  static const OutputFormShape shape{
      QStringLiteral("Form7"), QStringLiteral("KARYA SENI MONOMENTAL"), QStringLiteral("KARYA SENI MONOMENTAL"), 600,
      588, QStringLiteral("KARYA SENI MONOMENTAL"),
      {{QStringLiteral("Judul Karya"), QStringLiteral("h"), 150},
       {QStringLiteral("Jenis Karya"), QStringLiteral("b"), 120},
       {QStringLiteral("Forum Publikasi"), QStringLiteral("e"), 100},
       {QStringLiteral("Deskripsi Singkat"), QStringLiteral("v"), 150}},
      {line("Judul Karya", "Edit1", "h", true),
       line("Jenis Karya", "Edit2", "b", true),
       year("Tahun Kegiatan Publikasi", false),
       line("Tempat/Forum Publikasi", "Edit3", "e"),
       choice("Lingkup Kegiatan", "ComboBox2", "c", {QStringLiteral("Nasional"), QStringLiteral("Internasional")},
              QStringLiteral("Nasional")),
       // The four peer reviewers under one heading, each reviewer's score beside the name.
       underHeading("Penilaian Peer Reviewer", line("Nama", "Edit4", "f")),
       besideRowAbove(line("Nilai", "Edit5", "g")),
       line("Nama", "Edit6", "j"),
       besideRowAbove(line("Nilai", "Edit7", "k")),
       line("Nama", "Edit8", "l"),
       besideRowAbove(line("Nilai", "Edit9", "m")),
       line("Nama", "Edit10", "n"),
       besideRowAbove(line("Nilai", "Edit11", "o")),
       // "Lainnya" is the role that stands for any role the list does not name.
       choice("Status dalam Karya", "ComboBox3", "i",
              {QStringLiteral("Sutradara"), QStringLiteral("Perancang"), QStringLiteral("Pangrawit"),
               QStringLiteral("Pelukis"), QStringLiteral("Editor"), QStringLiteral("Lainnya")},
              QStringLiteral("Lainnya")),
       line("", "Edit12", "y"),
       memo("Deskripsi Singkat Karya", "Memo1", "v")},
      QStringLiteral("Edit1"),
      {{QStringLiteral("h"), QStringLiteral("Edit1")}, {QStringLiteral("b"), QStringLiteral("Edit2")}},
      {{QStringLiteral("Edit18"), QStringLiteral("Edit2")}, {QStringLiteral("Edit17"), QStringLiteral("Edit1")}},
      {slot(1, "Upload Dokumentasi Karya", "Edit13"), slot(2, "Upload Dokumentasi Forum", "Edit14")},
      QStringLiteral("v"),
      QStringLiteral("ComboBox3"),
      QStringLiteral("Edit12")};
  return shape;
}

// The first list column is no, taken as it stands without column(). rowid is selected in front and
// split off, so rows[i] lines up with fields and rowids[i] names its record. Rows come in rowid
// order.
OutputList listOutputRecords(Connection& connection, const OutputFormShape& shape) {
  OutputList list;
  list.fields << QStringLiteral("no");
  for (const OutputListColumn& c : shape.listColumns) list.fields << column(c.column);
  Query q(connection, QStringLiteral("select rowid, %1 from xy where a = :a order by rowid").arg(list.fields.join(", ")));
  // -1 when the description column is not among the list columns, which leaves every value whole.
  const int description = list.fields.indexOf(shape.descriptionColumn);
  q.bindText(QStringLiteral("a"), shape.recordType).forEach([&](const Row& row) {
    list.rowids.push_back(row.at(0).toString().toLongLong());
    Row shown(row.begin() + 1, row.end());
    // Only that one column is cut: a 350-character description shows as its first 200 characters,
    // while the stored row keeps all of it.
    if (description >= 0 && shown[size_t(description)].toString().size() > 200)
      shown[size_t(description)] = Value::text(shown[size_t(description)].toString().left(200));
    list.rows.push_back(std::move(shown));
    return true;
  });
  return list;
}

// Reads the form's field columns, then each slot's name column, into a map keyed by column name.
// An empty map means no row has that rowid with this shape's record type.
OutputValues loadOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid) {
  QStringList columns;
  for (const OutputField& f : shape.fields) columns << column(f.column);
  for (const OutputSlotShape& s : shape.evidenceSlots) columns << column(s.nameColumn);
  Query q(connection, QStringLiteral("select %1 from xy where rowid = :rowid and a = :a").arg(columns.join(", ")));
  q.bind(QStringLiteral("rowid"), Value::integer(rowid)).bindText(QStringLiteral("a"), shape.recordType).openFirst();
  OutputValues values;
  if (q.isEmpty()) return values;
  // Every value is turned to text, so a NULL column comes back as the text its Value gives.
  for (int i = 0; i < columns.size(); ++i) values.insert(columns[i], q.first(i).toString());
  return values;
}

// Collects the labels of required fields with empty values, in form order. For the journal form
// with h empty it gives Judul Artikel.
QStringList missingRequiredFields(const OutputFormShape& shape, const OutputValues& values) {
  QStringList missing;
  for (const OutputField& f : shape.fields)
    if (f.required && values.value(f.column).isEmpty()) missing << f.label;
  return missing;
}

// Writes a, every field column and id, while slot name columns stay unset. The column list doubles
// as the parameter list, so the journal form gives (a,b,c,d,...,id) with values
// (:a,:b,:c,:d,...,:id).
qint64 insertOutputRecord(Connection& connection, const OutputFormShape& shape, const OutputValues& values,
                          const QString& lecturerId) {
  QStringList columns{QStringLiteral("a")};
  for (const OutputField& f : shape.fields) columns << column(f.column);
  columns << QStringLiteral("id");
  QStringList params;
  for (const QString& c : columns) params << QLatin1Char(':') + c;
  Query insert(connection, QStringLiteral("insert into xy (%1) values (%2)").arg(columns.join(','), params.join(',')));
  insert.bindText(QStringLiteral("a"), shape.recordType).bindText(QStringLiteral("id"), lecturerId);
  for (const OutputField& f : shape.fields) insert.bindText(f.column, values.value(f.column));
  insert.exec();
  // Reads the last insert on this connection's database, which is the insert just run.
  return connection.db().getLastInsertRowid();
}

// True only when exactly one row changed. A missing rowid, or one of another record type, matches
// nothing and gives false. id and the slot name columns are left as they are.
bool updateOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid, const OutputValues& values) {
  QStringList sets;
  for (const OutputField& f : shape.fields) sets << column(f.column) + QStringLiteral(" = :") + f.column;
  Query update(connection,
               QStringLiteral("update xy set %1 where rowid = :rowid and a = :type").arg(sets.join(QStringLiteral(", "))));
  update.bind(QStringLiteral("rowid"), Value::integer(rowid)).bindText(QStringLiteral("type"), shape.recordType);
  for (const OutputField& f : shape.fields) update.bindText(f.column, values.value(f.column));
  return update.exec() == 1;
}

// Same rule as the update: true only when exactly one row of this record type was deleted.
bool deleteOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid) {
  Query remove(connection, QStringLiteral("delete from xy where rowid = :rowid and a = :type"));
  return remove.bind(QStringLiteral("rowid"), Value::integer(rowid))
             .bindText(QStringLiteral("type"), shape.recordType)
             .exec() == 1;
}

// Applies the same rowid-and-type filter without reading any column.
bool outputRecordExists(Connection& connection, const OutputFormShape& shape, qint64 rowid) {
  Query q(connection, QStringLiteral("select 1 from xy where rowid = :rowid and a = :type"));
  return !q.bind(QStringLiteral("rowid"), Value::integer(rowid))
              .bindText(QStringLiteral("type"), shape.recordType)
              .openFirst()
              .isEmpty();
}

}  // namespace store
