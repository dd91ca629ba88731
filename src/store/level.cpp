/*
 * Each compilation level is kept as one constant record in a three-entry table, and callers look a
 * level up by id or by name. Both lookups scan the table in order, return a reference into static
 * storage that lives for the whole run, and throw std::invalid_argument when nothing matches.
 * officeFileExtensions gathers the extensions of every entry. The type and template lists are
 * shared constants that several entries use.
 */
#include "store/level.h"

#include <stdexcept>

#include "store/xy_table.h"

namespace store {
namespace {

// The coordinator and university share kFourTypes; the faculty uses kFiveTypes, which offers two
// politeknik entries in place of one.
const QStringList kFourTypes = {QStringLiteral("UNIVERSITAS"), QStringLiteral("INSTITUT"),
                                QStringLiteral("SEKOLAH TINGGI"), QStringLiteral("POLITEKNIK")};
const QStringList kFiveTypes = {QStringLiteral("UNIVERSITAS"), QStringLiteral("INSTITUT"),
                                QStringLiteral("SEKOLAH TINGGI"), QStringLiteral("POLITEKNIK_1"),
                                QStringLiteral("POLITEKNIK_2")};
// Coordinator and university write all five templates; the faculty writes only the first three.
const QStringList kAllTemplates = {QStringLiteral("1.fr3"), QStringLiteral("2.fr3"), QStringLiteral("5.fr3"),
                                   QStringLiteral("11.fr3"), QStringLiteral("22.fr3")};
const QStringList kFacultyTemplates = {QStringLiteral("1.fr3"), QStringLiteral("2.fr3"),
                                       QStringLiteral("5.fr3")};

// What the university and faculty stamp onto the identity records of the levels below.
const QStringList kInstitutionColumns = {QStringLiteral("jpt"), QStringLiteral("pt"), QStringLiteral("rektor"),
                                         QStringLiteral("logo"), QStringLiteral("a1"), QStringLiteral("a2"),
                                         QStringLiteral("a3"), QStringLiteral("a4"), QStringLiteral("a5")};

// Entries are aggregate-initialized by position, so each value must follow the field order of
// Level, and a new field needs a value at the same place in all three entries. Each level's
// submission extension is the working extension of the level below: ext3 compiles ext2, ext2
// compiles ext1, and ext1 compiles ext.
const Level kLevels[] = {
    {LevelId::Coordinator,
     QStringLiteral("koordinator"),
     xy::type::kCoordinatorIdentity,
     QStringLiteral("ext3"),
     QStringLiteral("ext2"),
     QStringLiteral("Ext File(*.ext2*)"),
     kAllTemplates,
     {QStringLiteral("1.fr3"), QStringLiteral("2.fr3"), QStringLiteral("3.fr3"), QStringLiteral("4.fr3"),
      QStringLiteral("11.fr3"), QStringLiteral("22.fr3"), QStringLiteral("5.fr3")},
     ExitStamp::None,
     QString(),
     QStringLiteral(" IDENTITAS KOPERTIS"),
     kFourTypes,
     false,
     false,
     QStringLiteral("Wilayah Kopertis"),
     QStringLiteral("Nama Koordinator"),
     HeaderStyle::OneLine,
     RecapUnitFilter::Institutions,
     {true, true, true},
     true,
     true,
     QStringLiteral("NIP/No.Sertifikat"),
     DetailFacultyLine::LecturerIdentity,
     QStringLiteral(".ext1"),
     QStringLiteral("Jurusan"),
     false,
     {},
     {},
     false},
    {LevelId::University,
     QStringLiteral("universitas"),
     xy::type::kUniversityIdentity,
     QStringLiteral("ext2"),
     QStringLiteral("ext1"),
     QStringLiteral("Ext File(*.ext1*)"),
     kAllTemplates,
     {QStringLiteral("1.fr3"), QStringLiteral("2.fr3"), QStringLiteral("3.fr3"), QStringLiteral("4.fr3"),
      QStringLiteral("5.fr3"), QStringLiteral("11.fr3"), QStringLiteral("22.fr3")},
     ExitStamp::OfficeName,
     QStringLiteral("pt"),
     QStringLiteral(" IDENTITAS PERGURUAN TINGGI "),
     kFourTypes,
     true,
     false,
     QStringLiteral("Nama Perguruan Tinggi"),
     QStringLiteral("Nama Rektor"),
     HeaderStyle::OneLine,
     RecapUnitFilter::Faculties,
     {true, false, true},
     false,
     true,
     QStringLiteral("NIDN/No.Sertifikat"),
     DetailFacultyLine::SearchFacultyBox,
     QStringLiteral(".ext1"),
     QStringLiteral("Jurusan"),
     false,
     {xy::type::kUniversityIdentity, xy::type::kFacultyIdentity, xy::type::kLecturerIdentity},
     kInstitutionColumns,
     false},
    {LevelId::Faculty,
     QStringLiteral("fakultas"),
     xy::type::kFacultyIdentity,
     QStringLiteral("ext1"),
     QStringLiteral("ext"),
     QStringLiteral("Ext File(*.ext*)"),
     kFacultyTemplates,
     {QStringLiteral("1.fr3"), QStringLiteral("2.fr3"), QStringLiteral("5.fr3"), QStringLiteral("4.fr3")},
     ExitStamp::OwnFaculty,
     QStringLiteral("fakultas"),
     QStringLiteral(" IDENTITAS PERGURUAN TINGGI "),
     kFiveTypes,
     true,
     true,
     QStringLiteral("Nama Perguruan Tinggi"),
     QStringLiteral("Nama Rektor"),
     HeaderStyle::FacultyLine,
     RecapUnitFilter::None,
     {false, false, true},
     false,
     false,
     QStringLiteral("NIDN/No.Sertifikat"),
     DetailFacultyLine::None,
     QStringLiteral(".ext"),
     QStringLiteral("jurusan"),
     true,
     {xy::type::kFacultyIdentity, xy::type::kLecturerIdentity},
     kInstitutionColumns + QStringList{QStringLiteral("fakultas"), QStringLiteral("dekan")},
     true},
};

}  // namespace

// This throws for an id that has no entry, such as an integer cast to LevelId outside the three
// values.
const Level& level(LevelId id) {
  for (const Level& l : kLevels)
    if (l.id == id) return l;
  throw std::invalid_argument("unknown level");
}

// The match ignores case, so "Fakultas" finds the "fakultas" entry; the thrown message carries the
// name that was asked for.
const Level& levelByName(const QString& name) {
  for (const Level& l : kLevels)
    if (l.name.compare(name, Qt::CaseInsensitive) == 0) return l;
  throw std::invalid_argument("unknown level: " + name.toStdString());
}

// Each level adds its working extension and then its submission extension, which gives ext3, ext2,
// ext2, ext1, ext1, ext.
QStringList officeFileExtensions() {
  QStringList extensions;
  for (const Level& l : kLevels) extensions << l.workingFileExtension << l.submissionExtension;
  // This keeps only the first copy of each, so the result is ext3, ext2, ext1, ext.
  extensions.removeDuplicates();
  return extensions;
}

}  // namespace store
