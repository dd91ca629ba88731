#pragma once
// The compilation level of a program and everything the level selects, in one table.
// The level is fixed by which program runs; nothing at run time changes it.

#include <QString>
#include <QStringList>

namespace store {

enum class LevelId { Coordinator, University, Faculty };

// What save-and-exit writes into every conclusion record before packing.
enum class ExitStamp { None, OfficeName, OwnFaculty };

// Which unit the recap views filter by.
enum class RecapUnitFilter { Institutions, Faculties, None };

// How the header of the main menu shows the level.
enum class HeaderStyle { OneLine, FacultyLine };

// What the detail views show as the lecturer's faculty.
enum class DetailFacultyLine { LecturerIdentity, SearchFacultyBox, None };

struct SearchFilters {
  bool faculty;
  bool institution;
  bool name;
};

struct Level {
  LevelId id;
  QString name;                   // "koordinator", "universitas", "fakultas"
  QString identityType;           // record type of the office identity record
  QString workingFileExtension;   // extension of the working database file, without the dot
  QString submissionExtension;    // extension of the submission files compiled
  QString submissionFilter;       // filter of the compilation window's folder picker
  QStringList templatesWritten;   // report templates written into the working folder at start
  QStringList templatesDeletedAtExit;
  ExitStamp exitStamp;
  QString exitStampColumn;        // the column the exit stamp writes
  QString identityPanelTitle;
  QStringList institutionTypes;
  bool institutionTypeShown;      // the identity panel shows the type box
  bool facultyFieldsShown;        // faculty, dean and the dean's NIDN on the identity panel
  QString unitCaption;            // caption of the unit name on the identity panel
  QString headCaption;            // caption of the head's name on the identity panel
  HeaderStyle headerStyle;
  RecapUnitFilter recapUnitFilter;
  SearchFilters searchFilters;
  bool searchInstitutionTimer;    // the searches fill their institution lists after a delay
  bool printsEmptyRecap;
  QString lecturerNumberTitle;    // title of the lecturer-number column of the lists
  DetailFacultyLine detailFacultyLine;
  QString manualZipExtension;
  QString departmentFieldName;
  bool departmentTitleInCapitals;  // the role title of the department in capitals
  QStringList propagatedTypes;     // identity records the identity save stamps the institution onto
  QStringList propagatedColumns;   // the columns it stamps
  bool requiresFullIdentity;       // the identity save refuses empty required fields

  // The pattern of the working database file, e.g. "*.ext1".
  QString workingFilePattern() const { return QStringLiteral("*.") + workingFileExtension; }
  QString submissionPattern() const { return QStringLiteral("*.") + submissionExtension; }
  // The instruction of the compilation window, naming the submission files to gather.
  QString submissionSearchCaption() const {
    return QStringLiteral("# Cari file database (%1) yang telah dikumpulkan dalam satu folder").arg(submissionPattern());
  }
};

const Level& level(LevelId id);
const Level& levelByName(const QString& name);  // throws std::invalid_argument for an unknown name

// Every extension of an office's database file the system knows, without the dot: the working
// database file of each level and the lecturer-level file the faculty compiles.
QStringList officeFileExtensions();

}  // namespace store
