/*
 * Defines the column list of table xy and the fixed value lists that the windows share.
 * columnIndex and createTableSql both walk kColumns, so the array's order decides both the
 * position found for a name and the physical order of a newly created table. The kPos constants in
 * the header must agree with that order. The type and domain functions build and return a fresh
 * list on each call.
 */
#include "store/xy_table.h"

namespace xy {

// Indexes must stay in step with kColumnCount and the header's kPos constants: for example "logo"
// is index 7 (kPosLogo), "id" is 48 (kPosId) and "b1" is 59 (kPosB1), and the list ends at "c3",
// index 67.
const std::array<const char*, kColumnCount> kColumns = {
    "jpt", "pt",  "rektor", "fakultas", "dekan", "jurusan", "kajur",    "logo",  "user",  "passdb",
    "no",  "a",   "b",      "c",        "d",     "e",       "f",        "g",     "h",     "i",
    "j",   "k",   "l",      "m",        "n",     "o",       "p",        "q",     "r",     "s",
    "t",   "u",   "v",      "w",        "x",     "y",       "z",        "aa",    "ab",    "ac",
    "ad",  "ae",  "af",     "ag",       "ah",    "ai",      "aj",       "ak",    "id",    "tahun",
    "semester", "set1", "mulai", "akhir", "a1",  "a2",      "a3",       "a4",    "a5",    "b1",
    "b2",  "b3",  "b4",     "b5",       "b6",    "c1",      "c2",       "c3"};

int columnIndex(const QString& name) {
  // Linear scan where the first match wins. Because case is ignored, "ID" and "id" both give 48. A
  // name not in the list gives -1, which callers must check before using it as a position.
  for (int i = 0; i < kColumnCount; ++i)
    if (name.compare(QLatin1String(kColumns[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString createTableSql() {
  QStringList quoted;
  // Each name is wrapped in double quotes so SQLite reads it as an identifier, with no type after
  // it.
  for (const char* c : kColumns) quoted << QStringLiteral("\"%1\"").arg(QLatin1String(c));
  // The result reads create table xy ("jpt", "pt", ... "c3"), with the columns in array order.
  return QStringLiteral("create table xy (%1)").arg(quoted.join(QStringLiteral(", ")));
}

namespace type {
QStringList officeIdentityTypes() {
  // Ordered coordinator, university, faculty; the lecturer identity type is not part of this list.
  return {kCoordinatorIdentity, kUniversityIdentity, kFacultyIdentity};
}
QStringList performanceTypes() { return {kEducation, kResearch, kCommunityService, kSupporting}; }
}  // namespace type

namespace domain {
QStringList semesters() { return {QStringLiteral("Ganjil"), QStringLiteral("Genap")}; }
QStringList functionalPositions() {
  return {QStringLiteral("Asisten Ahli"), QStringLiteral("Lektor"), QStringLiteral("Lektor Kepala"),
          QStringLiteral("Profesor")};
}
QStringList recommendations() {
  return {QStringLiteral("Selesai"), QStringLiteral("Lanjutkan"), QStringLiteral("Gagal"),
          QStringLiteral("Lainnya"), QStringLiteral("Beban Lebih")};
}
// Stored rows are matched against this text, so the uneven spacing after some letters is data and
// must not be tidied.
QStringList performanceCategories() {
  return {
      QStringLiteral("A   Melaksanakan Perkuliahan / Tutorial dan Membimbing, Menguji, serta Menyelenggarakan "
                     "Pendidikan di Laboratorium, Praktek Keguruan"),
      QStringLiteral("B   Membimbing Seminar"),
      QStringLiteral("C   Membimbing Kuliah Kerja Nyata, Praktek Kerja Nyata, Praktek Kerja Lapangan"),
      QStringLiteral("D   Membimbing dan Ikut Membimbing dalam Menghasilkan Disertasi, Tesis, Skripsi dan Laporan "
                     "Akhir Studi"),
      QStringLiteral("E   Bertugas Sebagai Penguji Pada Ujian Akhir"),
      QStringLiteral("F    Membina Kegiatan Mahasiswa"),
      QStringLiteral("G   Mengembangkan Program Kuliah"),
      QStringLiteral("H   Mengembangkan Bahan Pengajaran"),
      QStringLiteral("I    Menyampaikan Orasi Ilmiah"),
      QStringLiteral("K   Membimbing Akademik Dosen yang Lebih Rendah Jabatanya"),
      QStringLiteral("L    Melaksanakan Kegiatan Datasering dan Pencangkokan Akademik Dosen"),
      QStringLiteral("M   Melakukan Kegiatan Pengembangan Diri Untuk Meningkatkan Kompetensi"),
  };
}
}  // namespace domain

}  // namespace xy
