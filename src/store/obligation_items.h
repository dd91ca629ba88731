#pragma once
// Professor obligation items without widgets: the outputs a professor records for the special
// obligations of one five-year period (record type "KEWAJIBAN KHUSUS PROFESOR"), the kinds of
// output with their code, weight and entry layout, the period stored in the lecturer identity
// record, and the approval sheet of the period's special-obligation conclusion record.
//
// An item is one row of xy. It is named by its title (`b`), its year (`e`) and its own lecturer
// (`id`, NULL and the empty text alike), so that in an office database holding many lecturers a
// change reaches only the item it names. Rows that older files split into one row per evidence
// slot share that key; statements on the key reach them together.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "store/evidence_slot.h"
#include "store/query.h"
#include "store/start_year_error.h"

namespace store {
class Connection;
}

namespace obligation {

// A kind of output, with the code and weight that picking it puts into `g` and `h`. Kinds
// without a code leave those two as they are; kinds not offered come only from stored rows.
struct ItemKind {
  QString name;
  QString code;
  QString weight;
  bool offered;
};
const std::vector<ItemKind>& kinds();
const ItemKind* kindNamed(const QString& name);  // null for a text that is no kind
// The kinds the kind box offers after "Tambah Data", in their order.
QStringList offeredKinds();

// How the entry panel looks for a kind: where forum field 1 is entered (a free edit, or a
// choice of "Nasional"/"Internasional"), how many forum fields are shown, their captions, the
// document-kind captions of the four evidence slots and whether slot 4 is offered.
struct KindLayout {
  QString kind;
  bool firstFieldIsChoice;
  int fieldsShown;  // forum fields 1 .. fieldsShown are shown
  std::array<QString, 4> fieldCaptions;
  std::array<QString, 4> slotCaptions;
  bool fourthSlotShown;
};
const std::vector<KindLayout>& kindLayouts();
const KindLayout* layoutOf(const QString& kind);  // null for a text that is no kind

// An evidence slot of an item: name and bytes, and the column that keeps the document-kind
// caption shown at upload.
struct ItemSlot {
  store::EvidenceSlot slot;
  QString captionColumn;
};
const std::array<ItemSlot, 4>& itemSlots();

// The obligation period: five years from the start year. `from` and `to` bound the `mulai` of
// the period's items, compared as text.
struct Period {
  QString start;
  QString end;   // start + 4
  QString from;  // start + "-01-01"
  QString to;    // end + "-12-31"
};
// Throws store::StartYearError when the start year is not a number.
Period periodStartingIn(const QString& startYear);

// The period as a lecturer identity record stores it (`tahun`, `semester`).
struct StoredPeriod {
  bool found = false;
  QString start;
  QString end;
};
// The period of the lecturer's identity record (one whose institution type is entered); when
// the lecturer has none, that of the first such record of any lecturer.
StoredPeriod readPeriod(store::Connection& connection, const QString& lecturerId);
// Stores the period into the identity records of that lecturer only; returns how many. Nothing
// for an empty lecturer id.
int storePeriod(store::Connection& connection, const QString& lecturerId, const Period& period);

// The columns of a listed item, in this order (no file bytes).
enum ListColumn { kRowid, kYear, kTitle, kKind, kCode, kWeight, kField1, kField2, kField3, kField4,
                  kName1, kName2, kName3, kName4, kChecklist, kLecturer, kListColumnCount };
// The items of the period, ordered by year as text: every lecturer's.
std::vector<store::Row> listItems(store::Connection& connection, const Period& period);

struct ItemKey {
  QString title;
  QString year;
  QString lecturerId;
};

// What the entry panel holds of an item.
struct ItemValues {
  QString title;
  QString year;
  QString kind;
  QString code;
  QString weight;
  std::array<QString, 4> fields;
  std::array<QString, 4> fieldCaptions;
  QString lecturerId;
};

// A new item row; returns its rowid.
qint64 insertItem(store::Connection& connection, const ItemValues& values);
// Completes the row a first upload made for a new item; returns the rows changed (0 or 1).
int updateItemRow(store::Connection& connection, qint64 rowid, const ItemValues& values);
// "Update": the item's values but its lecturer, on every row of the key.
int updateItems(store::Connection& connection, const ItemKey& key, const ItemValues& values);
int deleteItems(store::Connection& connection, const ItemKey& key);
// The assessor checklist: writes `u` and nothing else on every row of the key.
int markItems(store::Connection& connection, const ItemKey& key, const QString& checklist);

// The row of the item that an evidence slot works on: among the rows of the key the first that
// holds `storedName` in the slot; with an empty name, or when none holds it and `anyRow`, the
// first row of the key. Throws EvidenceError when there is none.
qint64 itemRow(store::Connection& connection, const ItemKey& key, const ItemSlot& slot, const QString& storedName,
               bool anyRow);
// Verifies that `rowid` is still an item row; throws EvidenceError otherwise.
qint64 existingItemRow(store::Connection& connection, qint64 rowid);
// Writes the document-kind caption of the slot on that row.
void setSlotCaption(store::Connection& connection, qint64 rowid, const ItemSlot& slot, const QString& caption);

// The special-obligation conclusion record of the lecturer and period that holds the approval
// sheet: the first one; one with only the type, the period and the lecturer is inserted when
// there is none. Never removes a record.
qint64 approvalSheetRecord(store::Connection& connection, const QString& lecturerId, const QString& start,
                           const QString& end);
// The slot of the approval sheet on that record.
const store::EvidenceSlot& approvalSheetSlot();

}  // namespace obligation
