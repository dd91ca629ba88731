/*
 * Describes the lecturer performance report as a fixed list of named bands, each with a pixel
 * height and its captions and field names from top to bottom. The constructor fills the list in
 * band order. band() finds one band by name, and setTitleBandHeight changes only the height of
 * QRBand1.
 */
#include "editors/Unilaikelompok.h"

TRnilaikelompok::TRnilaikelompok(app::Application&) {
  // The order of the bands here is the order bands() returns. Items such as "d", "ag" or "b" are
  // kept as the strings given and are not resolved against any dataset here.
  bands_ = {
      {QStringLiteral("QRBand1"), 176,
       {QStringLiteral("(picture 150 x 150)"), QStringLiteral("LAPORAN KINERJA DOSEN"), QStringLiteral("NAMA : d"),
        QStringLiteral("NOMOR SERTIFIKAT : ag"), QStringLiteral("FAKULTAS : fakultas"),
        QStringLiteral("PERGURUAN TINGGI : pt"), QStringLiteral("SEMESTER/TAHUN LAPORAN : y")}},
      {QStringLiteral("PageHeaderBand1"), 21, {}},
      {QStringLiteral("ColumnHeaderBand1"), 520,
       {QStringLiteral("I. IDENTITAS"), QStringLiteral("Nama : d"), QStringLiteral("No. Sertifikat : ag"),
        QStringLiteral("Perguruan Tinggi : pt"), QStringLiteral("Status :"), QStringLiteral("Alamat PT : g"),
        QStringLiteral("Jurusan : jurusan"), QStringLiteral("Program Studi :"),
        QStringLiteral("Jab. Fungsional / Gol. : h"), QStringLiteral("Tempat - Tgl. Lahir : k"),
        QStringLiteral("S1 : l"), QStringLiteral("S2 : o"), QStringLiteral("S3 : r"),
        QStringLiteral("Ilmu Yang ditekuni : v"), QStringLiteral("No. HP : w"),
        QStringLiteral("No. | Kegiatan | Beban Kerja: Bukti Penugasan, SKS | Masa Pelaksanaan Tugas | "
                       "Kinerja: Bukti Kinerja, Capaian % SKS | Penilaian/Rekomendasi Asesor"),
        QStringLiteral("II. BIDANG PENDIDIKAN")}},
      {QStringLiteral("DetailBand1"), 32,
       {QStringLiteral("[Line]"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
        QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")}},
      {QStringLiteral("QRBand3"), 32, {QStringLiteral("b")}},
      {QStringLiteral("QRBand2"), 480,
       {QStringLiteral("PERNYATAAN DOSEN"),
        QStringLiteral("Saya dosen yang membuat laporan kinerja ini menyatakan bahwa semua aktivitas dan bukti "
                       "pendukungnya adalah benar"),
        QStringLiteral("aktivitas saya dan saya sanggup menerima sanksi apapun termasuk penghentian tunjangan dan "
                       "mengembalikan yang sudah"),
        QStringLiteral("saya terima apabila pernyataan ini dikemudian hari terbukti tidak benar"),
        QStringLiteral("Dosen Yang Membuat"), QStringLiteral("d"), QStringLiteral("ag"),
        QStringLiteral("PERNYATAAN ASESOR"),
        QStringLiteral("Saya sudah memeriksa kebenaran dokumen yang ditunjukkan dan bisa menyetujui laporan evaluasi "
                       "ini")}}};
}

// Linear search by exact, case-sensitive name. The first match wins and an unknown name gives
// nullptr, so titleBandHeight relies on QRBand1 being in the list, which the constructor puts
// there.
const TRnilaikelompok::Band* TRnilaikelompok::band(const QString& name) const {
  for (const Band& b : bands_)
    if (b.name == name) return &b;
  return nullptr;
}

// The loop runs over every band rather than stopping at the first match, so each band named
// QRBand1 takes the height. The constructor makes exactly one such band, and no bound is applied
// to the value.
void TRnilaikelompok::setTitleBandHeight(int height) {
  for (Band& b : bands_)
    if (b.name == QLatin1String("QRBand1")) b.height = height;
}
