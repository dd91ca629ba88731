#pragma once
// Table xy: the one table of every office database and submission file.
// Windows read `select *` by position, so the column order is part of the file format.

#include <QString>
#include <QStringList>
#include <array>

namespace xy {

constexpr int kColumnCount = 68;

// The 68 columns in physical order.
extern const std::array<const char*, kColumnCount> kColumns;

// Position of a column (compared without regard to case), or -1.
int columnIndex(const QString& name);

// Positions the windows use by number.
constexpr int kPosLogo = 7;
constexpr int kPosUser = 8;
constexpr int kPosPassdb = 9;
constexpr int kPosA = 11;
constexpr int kPosId = 48;
constexpr int kPosTahun = 49;
constexpr int kPosSemester = 50;
constexpr int kPosB1 = 59;

// The statement that creates the table in a new office database. The columns carry no
// declared type: SQLite then keeps every value as it was bound (text, number or bytes),
// which is how the files of every level hold them.
QString createTableSql();

// Record types: the text of column `a`. Case matters.
namespace type {
inline const QString kCoordinatorIdentity = QStringLiteral("IDE");
inline const QString kUniversityIdentity = QStringLiteral("IDEN");
inline const QString kFacultyIdentity = QStringLiteral("IDENTITAS");
inline const QString kLecturerIdentity = QStringLiteral("IDENTITAS DOSEN");
inline const QString kEducation = QStringLiteral("KINERJA BIDANG PENDIDIKAN");
inline const QString kResearch = QStringLiteral("KINERJA BIDANG PENELITIAN");
inline const QString kCommunityService = QStringLiteral("KINERJA BIDANG PENGABDIAN MASYARAKAT");
inline const QString kSupporting = QStringLiteral("KINERJA PENUNJANG LAINNYA");
inline const QString kConclusion = QStringLiteral("kesimpulan");
inline const QString kObligationConclusion = QStringLiteral("wajibsimpulan");
inline const QString kProfessorObligation = QStringLiteral("KEWAJIBAN KHUSUS PROFESOR");
inline const QString kProceedings = QStringLiteral("PROSIDING INTERNASIONAL");
inline const QString kPatent = QStringLiteral("KARYA TEKNOLOGI (PATEN)");
inline const QString kArtWork = QStringLiteral("KARYA SENI MONOMENTAL");
inline const QString kProfessorPublication = QStringLiteral("PUBLIKASI ILMIAH PROFESOR");
inline const QString kAssessorAccount1 = QStringLiteral("1");
inline const QString kAssessorAccount2 = QStringLiteral("2");

// The three office identity types, one per level.
QStringList officeIdentityTypes();
// The four performance-row types in their order.
QStringList performanceTypes();
}  // namespace type

// Login names of the two assessor accounts: never listed and never accepted by the login.
inline const QString kAssessorLogin1 = QStringLiteral("nqveqa9");
inline const QString kAssessorLogin2 = QStringLiteral("vbswls6");

// Value domains shared by several windows.
namespace domain {
QStringList semesters();           // "Ganjil", "Genap"
QStringList functionalPositions(); // "Asisten Ahli" ... "Profesor"
QStringList recommendations();     // "Selesai" ... "Beban Lebih"
// The category items of a performance row, in their order and exactly as stored.
QStringList performanceCategories();
inline const QString kVerdictMet = QStringLiteral("Memenuhi");
inline const QString kVerdictNotMet = QStringLiteral("Tidak memenuhi");
inline const QString kOverallMet = QStringLiteral("Kesimpulan: Memenuhi syarat UU");
inline const QString kOverallNotMet = QStringLiteral("Kesimpulan: Tidak memenuhi syarat UU");
inline const QString kDefaultInstitutionType = QStringLiteral("UNIVERSITAS");
}  // namespace domain

}  // namespace xy
