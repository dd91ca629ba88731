#pragma once
// The professor obligation editor: the outputs that fulfil a professor's special obligations
// over one five-year period, each with up to four evidence documents, and the assessor's
// checklist of those outputs. Created at start with every other window; only hidden openers
// show it, always in assessor-checklist mode (showChecklistMode), while the entry handlers work
// in the mode the window is designed in.
//
// An item is named by its title, year and its own lecturer: in an office database holding many
// lecturers, "Update", "Hapus Data", the evidence slots and the checklist reach only the item
// loaded into the entry panel. The list shows every lecturer's items of the period.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "store/obligation_items.h"

namespace Ui {
class TForm16;
}

namespace app {
class Application;
}

namespace editors {
class EvidenceSlotRow;
struct EvidenceTexts;
}  // namespace editors

class TForm16 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm16(app::Application& application);
  ~TForm16() override;

  Ui::TForm16& ui() { return *ui_; }
  // Evidence slot `index` (0 to 3) of the entry panel.
  editors::EvidenceSlotRow& slotRow(int index) { return *slots_.at(size_t(index)); }
  // The approval sheet of the period (name `sLabel7`, icons `Image19` and `Image20`, hidden).
  editors::EvidenceSlotRow& sheetRow() { return *sheet_; }

  // Who switches the window into assessor-checklist mode.
  enum class ChecklistOpener {
    MainWindow,      // the main window's hidden button "5": the checklist "Simpan" is offered
    ConclusionMenu,  // the conclusion menu's "Cetak": "Kesimpulan" is offered
  };
  // Switches the window into assessor-checklist mode and shows it; the mode lasts for the run.
  // Both openers: the list's fourth column shows the checklist (`u`) under "CEKLIST ASESOR",
  // the checklist panel shows, "Tambah Data", "Cari Data", "Simpan", "Hapus Data" and "Update"
  // hide, the period boxes are disabled, and every evidence slot offers only its download (an
  // assessor changes no evidence). `recordType` becomes the main window's current record type
  // and `caption` the window's caption. The main-window variant shows the checklist "Simpan"
  // (with "Kesimpulan" in front of it at their shared place) and hides the main window; the
  // conclusion-menu variant shows "Kesimpulan" and hides the conclusion menu.
  void showChecklistMode(ChecklistOpener opener, const QString& recordType, const QString& caption);

  // The list of the present period, then its first item in the entry panel.
  void reloadList();
  // The main window's hidden button "9": the items whose start lies from `from` to `to`
  // (dates "yyyy-mm-dd"). Throws when the list cannot be read.
  void listItemsBetween(const QString& from, const QString& to);

 public slots:
  void FormShow();
  void FormClose();
  void FormResize();
  void ComboBox3Select();  // a start year picked
  void BitBtn3Click();     // "Cari Data" (hidden)
  void DBGridEh1MouseDown();
  void DBGridEh1KeyPress();
  void ComboBox2Change();
  void Edit14Change();
  void ComboBox2Select();
  void ComboBox2Exit();
  void Button1Click();   // "Tambah Data"
  void BitBtn4Click();   // "Simpan"
  void BitBtn6Click();   // "Update"
  void BitBtn5Click();   // "Hapus Data"
  void BitBtn7Click();   // "Batal"
  void BitBtn8Click();   // "Kembali"
  // The evidence slots: upload, download, clear of slot `index` (0 to 3).
  void uploadSlot(int index);
  void downloadSlot(int index);
  void clearSlot(int index);
  // The assessor checklist and the approval sheet.
  void ComboBox5Select();
  void BitBtn9Click();   // checklist "Simpan"
  void BitBtn10Click();  // "Kesimpulan"
  void Image19Click();   // approval-sheet upload
  void Image20Click();   // approval-sheet download

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildSlots();
  void connectHandlers();
  void applyKindLayout();
  void setPeriodRange(const obligation::Period& period);
  void fillList();
  void fillGrid();
  void loadCurrentItem();
  void loadItem(const store::Row* row);
  void endAdding();
  obligation::ItemValues entryValues() const;
  obligation::ItemKey itemKey() const;
  bool itemLoaded() const { return loaded_; }
  // The row an evidence action works on: the new item's row (inserted by its first upload),
  // or the loaded item's row holding the slot's file.
  qint64 slotRow(store::Connection& connection, int index, bool mayInsert, qint64* inserted);
  // "Update", "Hapus Data" and the checklist "Simpan": asks `confirmation` first when there is
  // one, then runs `change` on the loaded item's rows; says `done` and reloads the list when it
  // changed any, tells the user when no item is loaded or it changed none.
  void changeLoadedItem(const std::function<int(store::Connection&)>& change, const QString& done,
                        const QString& confirmation = QString());
  // Tells the user that nothing was changed because no item is chosen or it is gone.
  void sayNothingChanged(bool keyEmpty);
  store::Connection& connection();

  app::Application& app_;
  std::unique_ptr<Ui::TForm16> ui_;
  std::array<editors::EvidenceSlotRow*, 4> slots_{};
  editors::EvidenceSlotRow* sheet_ = nullptr;
  std::vector<store::Row> items_;  // the listed items (obligation::ListColumn)
  bool checklistMode_ = false;
  bool loaded_ = false;           // the entry panel holds an item of the list
  QString loadedLecturer_;        // its lecturer (`id`, NULL read as empty)
  qint64 newItemRow_ = 0;         // the row the first upload of a new item made, until "Simpan"
  QString lastKind_;              // the last kind picked or loaded
};
