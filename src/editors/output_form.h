#pragma once
// The shape the four professor output forms share: a title strip, the list of every record of
// the form's type, an entry panel with one box per column, and the evidence file slot rows.
// Each form is this class with its own description (store::OutputFormShape).
//
// Every change names one record: "Edit" and "Review" load the record under the list's cursor,
// "Simpan" in edit mode and the uploads write that loaded record only, "Hapus" deletes the
// selected record only. Review mode, set by the assessor check list, writes nothing: the
// window shows records and offers their files for download.

#include <QHash>
#include <QWidget>
#include <vector>

#include "editors/evidence_actions.h"
#include "store/output_records.h"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {
class Application;
}
namespace platform {
class DataGrid;
}

namespace editors {

class EvidenceSlotRow;

class OutputForm : public QWidget {
  Q_OBJECT
 public:
  OutputForm(app::Application& application, const store::OutputFormShape& shape);
  ~OutputForm() override;

  const store::OutputFormShape& shape() const { return shape_; }
  // The assessor check list's review mode: the list without "Tambah", "Edit" and "Hapus"; it
  // stays for the rest of the run.
  void enterReviewMode();
  bool inReviewMode() const { return reviewMode_; }

  // The text of an entry-panel box by its control name.
  QString boxText(const QString& control) const;
  void setBoxText(const QString& control, const QString& text);

 public slots:
  void FormShow();
  void FormClose();
  void DBGridEh1KeyUp();        // also the mouse button released on the list
  void KeyBoxChange();          // the key box changed
  void BitBtn4Click();          // "Tambah"
  void BitBtn2Click();          // "Edit"
  void BitBtn7Click();          // "Review"
  void BitBtn5Click();          // "Simpan" in add mode
  void BitBtn1Click();          // "Simpan" in edit mode
  void BitBtn3Click();          // "Hapus"
  void BitBtn6Click();          // "Kembali"
  void ChoiceExit(QComboBox* box);
  void OtherChoiceSelect(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class EntryMode { Add, Edit, Review };

  void buildWindow();
  QWidget* buildListPanel();
  QWidget* buildEntryPanel();
  QWidget* buildBox(const store::OutputField& field);
  void buildSlotRow(const store::OutputSlotShape& slot, QFormLayout* form);

  void reloadList();
  int currentRow() const;  // the list row under the cursor, the first when none is; -1 for an empty list
  qint64 currentRowid() const;
  // Copies the `copiedOnClick` columns of list row `row` into their boxes; empty texts for -1.
  void copyListedColumns(int row);
  void loadRecord(qint64 rowid);
  void clearEntryPanel();
  store::OutputValues valuesFromPanel() const;
  void showListView();
  void showEntryView(EntryMode mode);
  void copyOldKey();

  // The loaded record, for the evidence actions; they act on no other.
  RowLocator loadedRecordLocator() const;
  store::EvidenceSlot evidenceSlot(size_t slot) const;
  void uploadSlot(size_t slot);
  void downloadSlot(size_t slot);

  app::Application& app_;
  const store::OutputFormShape& shape_;
  bool reviewMode_ = false;
  EntryMode mode_ = EntryMode::Add;
  qint64 loadedRowid_ = -1;  // the record "Edit" or "Review" loaded
  store::OutputList list_;  // the records the list shows

  QLabel* titleStrip_ = nullptr;
  QGroupBox* listPanel_ = nullptr;
  QGroupBox* entryPanel_ = nullptr;
  QLabel* listHeading_ = nullptr;
  platform::DataGrid* grid_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* review_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* saveNew_ = nullptr;
  QPushButton* saveEdit_ = nullptr;
  QHash<QString, QWidget*> boxes_;  // by control name
  std::vector<EvidenceSlotRow*> slotRows_;
  std::vector<QPushButton*> noticeIcons_;
  std::vector<QLineEdit*> pathBoxes_;
  std::vector<QLineEdit*> oldKeyBoxes_;
};

}  // namespace editors
