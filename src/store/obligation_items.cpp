/*
 * Keeps professor obligation items as rows of xy, each carrying the type kType. Static tables
 * describe the kinds, their entry layouts and the column pairs of the evidence slots. The item
 * statements share one column list and one key condition, and they bind named parameters through
 * chained Query calls. periodStartingIn yields the text bounds that listItems filters on. itemRow
 * or existingItemRow picks the row that setSlotCaption writes. approvalSheetRecord finds or
 * creates the conclusion record that holds the approval sheet.
 */
#include "store/obligation_items.h"

#include <SQLiteCpp/Database.h>

#include "store/connection.h"
#include "store/xy_table.h"

namespace obligation {
namespace {

using store::Query;
using store::Value;

// Every item statement binds this type, so rows of other record types sharing xy are never read or
// changed as items.
const QString kType = xy::type::kProfessorObligation;

// The rows of one item: its type, title, year and its own lecturer (NULL counts as empty).
// The lecturer is compared with `id` itself, not through a function of it, so that SQLite finds
// the rows by index xy_lecturer instead of reading every record with its evidence files.
const QString kKeyCondition = QStringLiteral(
    "a = :type and b = :keyTitle and e = :keyYear and "
    "(id = :keyLecturer or (:keyLecturer = '' and id is null))");

// :keyLecturer is used twice in kKeyCondition and bound once. An empty id matches rows whose id is
// '' or NULL; a non-empty id matches only rows with that id.
Query& bindKey(Query& q, const ItemKey& key) {
  return q.bindText(QStringLiteral("type"), kType)
      .bindText(QStringLiteral("keyTitle"), key.title)
      .bindText(QStringLiteral("keyYear"), key.year)
      .bindText(QStringLiteral("keyLecturer"), key.lecturerId);
}

// The values of an item as its statements set them; `mulai` is the year's first of May.
Query& bindValues(Query& q, const ItemValues& v) {
  // The year is not checked. For "2019" mulai becomes "2019-05-01", which lies inside the bounds
  // "2017-01-01".."2021-12-31" of a period starting 2017 when compared as text.
  q.bindText(QStringLiteral("a"), kType)
      .bindText(QStringLiteral("b"), v.title)
      .bindText(QStringLiteral("e"), v.year)
      .bindText(QStringLiteral("f"), v.kind)
      .bindText(QStringLiteral("g"), v.code)
      .bindText(QStringLiteral("h"), v.weight)
      .bindText(QStringLiteral("i"), v.fields[0])
      .bindText(QStringLiteral("j"), v.fields[1])
      .bindText(QStringLiteral("k"), v.fields[2])
      .bindText(QStringLiteral("l"), v.fields[3])
      .bindText(QStringLiteral("mulai"), v.year + QStringLiteral("-05-01"))
      .bindText(QStringLiteral("z"), v.fieldCaptions[0])
      .bindText(QStringLiteral("aa"), v.fieldCaptions[1])
      .bindText(QStringLiteral("ab"), v.fieldCaptions[2])
      .bindText(QStringLiteral("ac"), v.fieldCaptions[3]);
  return q;
}

// These names must match those bound in bindValues. The list leaves out id, so updateItems keeps
// each row's lecturer.
const QString kValueColumns = QStringLiteral(
    "a=:a,b=:b,e=:e,f=:f,g=:g,h=:h,i=:i,j=:j,k=:k,l=:l,mulai=:mulai,z=:z,aa=:aa,ab=:ab,ac=:ac");

// The first column of the first row is read as text and parsed; a value that is not an integer
// throws EvidenceError instead of returning 0.
qint64 rowidOf(const Query& q) {
  bool ok = false;
  const qint64 rowid = q.first(0).toString().toLongLong(&ok);
  if (!ok) throw store::EvidenceError(QStringLiteral("baris tidak terbaca"));
  return rowid;
}

}  // namespace

// Built once. The two kinds that are not offered have an empty code and weight, so picking them
// leaves g and h unchanged.
const std::vector<ItemKind>& kinds() {
  static const std::vector<ItemKind> table{
      {QStringLiteral("Jurnal Internasional Bereputasi"), QStringLiteral("M3"), QStringLiteral("3"), true},
      {QStringLiteral("Jurnal Internasional"), QStringLiteral("M1"), QStringLiteral("1"), true},
      {QStringLiteral("Seminar Internasional Terindeks"), QStringLiteral("S"), QStringLiteral("1"), true},
      {QStringLiteral("Paten"), QStringLiteral("P"), QStringLiteral("1"), true},
      {QStringLiteral("Karya Monumental"), QStringLiteral("M2"), QStringLiteral("1"), true},
      {QStringLiteral("Buku"), QString(), QString(), false},
      {QStringLiteral("Menyebarluaskan Gagasan"), QString(), QString(), false},
  };
  return table;
}

// The match is exact and case-sensitive; the pointer refers to the static table and stays valid
// for the whole run.
const ItemKind* kindNamed(const QString& name) {
  for (const ItemKind& kind : kinds())
    if (kind.name == name) return &kind;
  return nullptr;
}

// This yields the five offered kinds, in table order.
QStringList offeredKinds() {
  QStringList names;
  for (const ItemKind& kind : kinds())
    if (kind.offered) names << kind.name;
  return names;
}

// The locals are built on every call, but they are copied into the static table only on the first
// one. Captions past fieldsShown are empty strings.
const std::vector<KindLayout>& kindLayouts() {
  const QString url = QStringLiteral("Alamat URL");
  const QString other = QStringLiteral("Lain-Lain");
  const std::array<QString, 4> journalFields{QStringLiteral("Nama Jurnal"), QStringLiteral("volume, nomor"),
                                             QStringLiteral("Impact Factor"), url};
  const std::array<QString, 4> journalSlots{QStringLiteral("Artikel"), QStringLiteral("Cover Depan"),
                                            QStringLiteral("Daftar Isi"), other};
  static const std::vector<KindLayout> table{
      {QStringLiteral("Jurnal Internasional Bereputasi"), false, 4, journalFields, journalSlots, true},
      {QStringLiteral("Jurnal Internasional"), false, 4, journalFields, journalSlots, true},
      {QStringLiteral("Seminar Internasional Terindeks"), false, 4,
       {QStringLiteral("Nama Seminar"), QStringLiteral("Tempat Seminar"), QStringLiteral("Penyelenggara"), url},
       {QStringLiteral("Artikel"), QStringLiteral("Cover Depan Prosiding"), QStringLiteral("Daftar Isi Prosiding"), other},
       true},
      {QStringLiteral("Paten"), true, 3,
       {QStringLiteral("Jenis HKI"), QStringLiteral("No. Sertifikat"), url, QString()},
       {QStringLiteral("Sertifikat"), QStringLiteral("Deskripsi Paten"), other, QString()}, false},
      {QStringLiteral("Buku"), true, 4,
       {QStringLiteral("Publikasi"), QStringLiteral("Penerbit"), QStringLiteral("Alamat"), QStringLiteral("ISBN")},
       {QStringLiteral("Buku"), QStringLiteral("cover"), QStringLiteral("Daftar Isi"), other}, true},
      {QStringLiteral("Karya Monumental"), true, 2,
       {QStringLiteral("Lingkup Kegiatan"), QStringLiteral("Tempat Publikasi"), QString(), QString()},
       {QStringLiteral("Bukti karya"), QStringLiteral("Peer Reviewer"), other, QString()}, false},
      {QStringLiteral("Menyebarluaskan Gagasan"), true, 2,
       {QStringLiteral("Lingkup Publikasi"), QStringLiteral("Tempat Publikasi"), QString(), QString()},
       {QStringLiteral("Bukti karya"), QStringLiteral("Peer Reviewer"), other, QString()}, false},
  };
  return table;
}

const KindLayout* layoutOf(const QString& kind) {
  for (const KindLayout& layout : kindLayouts())
    if (layout.kind == kind) return &layout;
  return nullptr;
}

// Slot n keeps its file name and bytes in the pair and its caption in the third column. Slot 4's
// caption column aj is also the name column of approvalSheetSlot, but on conclusion records rather
// than item rows.
const std::array<ItemSlot, 4>& itemSlots() {
  static const std::array<ItemSlot, 4> table{{
      {{QStringLiteral("m"), QStringLiteral("n")}, QStringLiteral("ad")},
      {{QStringLiteral("p"), QStringLiteral("q")}, QStringLiteral("ae")},
      {{QStringLiteral("s"), QStringLiteral("t")}, QStringLiteral("ag")},
      {{QStringLiteral("ah"), QStringLiteral("ai")}, QStringLiteral("aj")},
  }};
  return table;
}

// The number is parsed from the trimmed text. For "2017" this gives end "2021", from "2017-01-01"
// and to "2021-12-31"; a non-number throws StartYearError.
Period periodStartingIn(const QString& startYear) {
  bool ok = false;
  const qint64 start = startYear.trimmed().toLongLong(&ok);
  if (!ok) throw store::StartYearError(startYear);
  Period period;
  period.start = startYear;
  period.end = QString::number(start + 4);
  period.from = startYear + QStringLiteral("-01-01");
  period.to = period.end + QStringLiteral("-12-31");
  return period;
}

StoredPeriod readPeriod(store::Connection& connection, const QString& lecturerId) {
  // The row must have a non-empty jpt, and a NULL jpt fails that test too. Among the matches, the
  // one with the lowest rowid wins.
  const QString identity = QStringLiteral("select tahun, semester from xy where a = :type and jpt <> '' %1 "
                                          "order by rowid limit 1");
  // The first pass looks at the lecturer's own record and the second at any lecturer's. The first
  // pass is skipped for an empty id, since it could match nothing useful.
  for (const bool own : {true, false}) {
    if (own && lecturerId.isEmpty()) continue;
    Query q(connection, identity.arg(own ? QStringLiteral("and id = :id") : QString()));
    q.bindText(QStringLiteral("type"), xy::type::kLecturerIdentity);
    if (own) q.bindText(QStringLiteral("id"), lecturerId);
    q.openFirst();
    if (!q.isEmpty()) return {true, q.first(0).toString(), q.first(1).toString()};
  }
  // Nothing was found: found is false and both years are empty.
  return {};
}

// tahun receives the start year and semester the end year, the same columns that readPeriod reads
// back. The result is the number of identity rows updated.
int storePeriod(store::Connection& connection, const QString& lecturerId, const Period& period) {
  if (lecturerId.isEmpty()) return 0;
  Query q(connection, QStringLiteral("update xy set mulai=:mulai,akhir=:akhir,tahun=:tahun,semester=:semester "
                                     "where a = :type and id = :id"));
  return q.bindText(QStringLiteral("mulai"), period.from)
      .bindText(QStringLiteral("akhir"), period.to)
      .bindText(QStringLiteral("tahun"), period.start)
      .bindText(QStringLiteral("semester"), period.end)
      .bindText(QStringLiteral("type"), xy::type::kLecturerIdentity)
      .bindText(QStringLiteral("id"), lecturerId)
      .exec();
}

// The select order must match the ListColumn enum. m, p, s and ah are the name columns of the four
// slots. A row with NULL mulai fails both comparisons and is never listed.
std::vector<store::Row> listItems(store::Connection& connection, const Period& period) {
  Query q(connection, QStringLiteral("select rowid, e, b, f, g, h, i, j, k, l, m, p, s, ah, u, id from xy "
                                     "where a = :type and mulai >= :from and mulai <= :to order by e, rowid"));
  q.bindText(QStringLiteral("type"), kType)
      .bindText(QStringLiteral("from"), period.from)
      .bindText(QStringLiteral("to"), period.to);
  std::vector<store::Row> rows;
  q.forEach([&rows](const store::Row& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

// The returned rowid is the one the connection inserted last, which is this row as long as no
// other insert runs on it in between.
qint64 insertItem(store::Connection& connection, const ItemValues& values) {
  Query q(connection, QStringLiteral("insert into xy (a,b,e,f,g,h,i,j,k,l,mulai,id,z,aa,ab,ac) "
                                     "values (:a,:b,:e,:f,:g,:h,:i,:j,:k,:l,:mulai,:id,:z,:aa,:ab,:ac)"));
  bindValues(q, values).bindText(QStringLiteral("id"), values.lecturerId).exec();
  return connection.db().getLastInsertRowid();
}

// Requiring the item type as well as the rowid keeps a rowid of another record type from being
// overwritten; a row that is gone gives 0.
int updateItemRow(store::Connection& connection, qint64 rowid, const ItemValues& values) {
  Query q(connection, QStringLiteral("update xy set %1,id=:id where rowid = :rowid and a = :type").arg(kValueColumns));
  return bindValues(q, values)
      .bindText(QStringLiteral("id"), values.lecturerId)
      .bind(QStringLiteral("rowid"), Value::integer(rowid))
      .bindText(QStringLiteral("type"), kType)
      .exec();
}

// The key names (keyTitle, keyYear) differ from the value names (b, e). Renaming "A" to "B"
// therefore binds keyTitle "A" and b "B", and every row of the old key gets the new title.
int updateItems(store::Connection& connection, const ItemKey& key, const ItemValues& values) {
  Query q(connection, QStringLiteral("update xy set %1 where %2").arg(kValueColumns, kKeyCondition));
  bindValues(q, values);
  return bindKey(q, key).exec();
}

// This removes every row of the key, including rows that older files split one per evidence slot.
int deleteItems(store::Connection& connection, const ItemKey& key) {
  Query q(connection, QStringLiteral("delete from xy where %1").arg(kKeyCondition));
  return bindKey(q, key).exec();
}

int markItems(store::Connection& connection, const ItemKey& key, const QString& checklist) {
  Query q(connection, QStringLiteral("update xy set u=:u where %1").arg(kKeyCondition));
  q.bindText(QStringLiteral("u"), checklist);
  return bindKey(q, key).exec();
}

// With a name, the first row of the key holding it in the slot is returned. If no row holds it,
// the first row of the key is returned when anyRow is set, and EvidenceError is thrown otherwise.
// With an empty name, the first row of the key is returned.
qint64 itemRow(store::Connection& connection, const ItemKey& key, const ItemSlot& slot, const QString& storedName,
               bool anyRow) {
  if (!storedName.isEmpty()) {
    // The name column comes from the static slot table, so the interpolated text is always one of
    // m, p, s or ah.
    Query q(connection, QStringLiteral("select rowid from xy where %1 and %2 = :name order by rowid limit 1")
                            .arg(kKeyCondition, slot.slot.nameColumn));
    bindKey(q, key).bindText(QStringLiteral("name"), storedName).openFirst();
    if (!q.isEmpty()) return rowidOf(q);
    if (!anyRow) throw store::EvidenceError(QStringLiteral("tidak ada file %1 pada data ini").arg(storedName));
  }
  Query q(connection, QStringLiteral("select rowid from xy where %1 order by rowid limit 1").arg(kKeyCondition));
  bindKey(q, key).openFirst();
  if (q.isEmpty()) throw store::EvidenceError(QStringLiteral("data tidak ditemukan"));
  return rowidOf(q);
}

qint64 existingItemRow(store::Connection& connection, qint64 rowid) {
  Query q(connection, QStringLiteral("select rowid from xy where rowid = :rowid and a = :type"));
  q.bind(QStringLiteral("rowid"), Value::integer(rowid)).bindText(QStringLiteral("type"), kType).openFirst();
  if (q.isEmpty()) throw store::EvidenceError(QStringLiteral("data tidak ditemukan"));
  return rowid;
}

// Exactly one row must change. The type is not checked here, so the caller passes a rowid from
// itemRow, existingItemRow or approvalSheetRecord.
void setSlotCaption(store::Connection& connection, qint64 rowid, const ItemSlot& slot, const QString& caption) {
  Query q(connection, QStringLiteral("update xy set %1 = :caption where rowid = :rowid").arg(slot.captionColumn));
  if (q.bindText(QStringLiteral("caption"), caption).bind(QStringLiteral("rowid"), Value::integer(rowid)).exec() != 1)
    throw store::EvidenceError(QStringLiteral("data tidak ditemukan"));
}

// This is a find-or-insert: repeated calls with the same lecturer and period return the same
// record after the first one creates it.
qint64 approvalSheetRecord(store::Connection& connection, const QString& lecturerId, const QString& start,
                           const QString& end) {
  Query find(connection, QStringLiteral("select rowid from xy where a = :type and tahun = :tahun and "
                                        "semester = :semester and id = :id order by rowid limit 1"));
  find.bindText(QStringLiteral("type"), xy::type::kObligationConclusion)
      .bindText(QStringLiteral("tahun"), start)
      .bindText(QStringLiteral("semester"), end)
      .bindText(QStringLiteral("id"), lecturerId)
      .openFirst();
  if (!find.isEmpty()) return rowidOf(find);
  Query insert(connection, QStringLiteral("insert into xy (a,tahun,semester,id) values (:a,:tahun,:semester,:id)"));
  insert.bindText(QStringLiteral("a"), xy::type::kObligationConclusion)
      .bindText(QStringLiteral("tahun"), start)
      .bindText(QStringLiteral("semester"), end)
      .bindText(QStringLiteral("id"), lecturerId)
      .exec();
  return connection.db().getLastInsertRowid();
}

const store::EvidenceSlot& approvalSheetSlot() {
  static const store::EvidenceSlot slot{QStringLiteral("aj"), QStringLiteral("ak")};
  return slot;
}

}  // namespace obligation
