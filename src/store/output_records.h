#pragma once
// Professor output records (journal publications, international proceedings, technology works,
// works of art): the four forms that edit them share one shape, told here as data, and the
// statements they run. A form lists every record of its type; every change names the one
// record the user selected or loaded, by its rowid, never every record that shares a journal,
// an ISSN or a title.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/query.h"

namespace store {

class Connection;

enum class FieldKind { Line, Choice, Memo };

// One box of the entry panel and the column it edits.
struct OutputField {
  QString label;
  QString control;
  QString column;
  FieldKind kind = FieldKind::Line;
  QStringList items;   // the choice box's items
  QString fallback;    // what a choice box shows when left with a text that is none of its items
  bool required = false;
  int maxLength = 0;   // 0: no limit
  QString note;        // shown beside the box
  bool besideRowAbove = false;  // stands in the row above, after its own label, rather than in a row of its own
  QString heading;     // a caption on a line of its own above the box's row
};

// One evidence file slot row and the controls that serve it.
struct OutputSlotShape {
  QString caption;
  QString nameColumn;
  QString bytesColumn;
  QString uploadIcon;
  QString noticeIcon;
  QString nameBox;
  QString downloadIcon;
  QString pathBox;  // hidden box with the path of the last download
};

struct OutputListColumn {
  QString title;
  QString column;
  int width;
};

struct OutputFormShape {
  QString objectName;
  QString caption;
  QString title;  // the title strip
  int width;
  int height;
  QString recordType;
  std::vector<OutputListColumn> listColumns;  // after the running number "No."
  std::vector<OutputField> fields;
  QString keyBox;  // while it holds text, "Edit" and "Hapus" are enabled
  // Column of the clicked record -> box. The columns are list columns (not the description, which
  // the list cuts): a click copies them from the list.
  std::vector<std::pair<QString, QString>> copiedOnClick;
  std::vector<std::pair<QString, QString>> oldKey;         // hidden old-key box <- box it copies
  std::vector<OutputSlotShape> evidenceSlots;
  QString descriptionColumn;  // shown cut to 200 characters in the list
  QString otherChoice;        // picking "Lainnya" in this box shows `otherEdit`, another item hides it
  QString otherEdit;

  const OutputField* field(const QString& control) const;
};

const OutputFormShape& journalPublicationForm();
const OutputFormShape& proceedingsForm();
const OutputFormShape& patentForm();
const OutputFormShape& artWorkForm();

// Values of a record by column.
using OutputValues = QHash<QString, QString>;

struct OutputList {
  QStringList fields;           // "no" followed by the list columns
  std::vector<Row> rows;        // as the grid shows them
  std::vector<qint64> rowids;   // the record of each row
};

// Every record of the form's type, in stored order; a description is cut to 200 characters.
OutputList listOutputRecords(Connection& connection, const OutputFormShape& shape);

// The entry-panel columns and slot names of one record (never its files); empty when there is
// no such record of the type.
OutputValues loadOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid);

// The labels of the required boxes left empty.
QStringList missingRequiredFields(const OutputFormShape& shape, const OutputValues& values);

// Appends a record with the entry-panel columns and the lecturer id. Returns its rowid.
qint64 insertOutputRecord(Connection& connection, const OutputFormShape& shape, const OutputValues& values,
                          const QString& lecturerId);

// Writes the entry-panel columns into that one record; its own lecturer id stays. False when
// no record of the type has that rowid.
bool updateOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid, const OutputValues& values);

// Deletes that one record. False when there was none.
bool deleteOutputRecord(Connection& connection, const OutputFormShape& shape, qint64 rowid);

// Whether that rowid holds a record of the form's type.
bool outputRecordExists(Connection& connection, const OutputFormShape& shape, qint64 rowid);

}  // namespace store
