#pragma once
// One row panel of the performance-row editor: the activity, its category, the assignment and
// performance evidence and credits, the recommendation, the five evidence file slots and the
// buttons "Simpan" and "Hapus". The ten rows of the editor are ten of these; the object names of
// their controls follow the window's numbering for row k (`Edit` 4k-3, `Memo` 3k-2, ...).
//
// The panel holds the row's state and the credited-credits rule as the user works; the window
// does the database work when the panel asks for it.

#include <QFrame>
#include <array>

#include "store/performance_rows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace editors {
class EvidenceSlotRow;
}

namespace rows {

class PerformanceRowPanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 1044;
  static constexpr int kHeight = 129;

  PerformanceRowPanel(int number, QWidget* parent = nullptr);

  int number() const { return number_; }
  // What "Simpan" writes, as the controls hold it.
  store::PerformanceFields fields() const;
  // Shows a stored row exactly as stored; the credited-credits holder takes its `h`.
  void showStored(const store::PerformanceRow& row);
  // A row that is not stored: every control empty, the row number in its edit.
  void showEmpty();
  // After "Hapus": empty as a row that is not stored, except that the performance credits keep
  // what the recommendation being removed makes of empty credits ("0" after "Gagal").
  void showDeleted();
  // After a save: the credits as written, and the row counts as stored.
  void showSaved(const store::Credits& written);

  // Whether the row is stored in the database (the hidden marker holds its number).
  bool isStored() const;
  void setStored(bool stored);
  // Whether the row is offered: a stored row, or the row after one just saved. Row 1 always is.
  bool isOffered() const { return number_ == 1 || offered_; }
  void setOffered(bool offered) { offered_ = offered; }

  // The credited credits the row will get from the recommendation as things stand.
  QString creditedCredits() const;

  // The controls that Tab visits, in their order: row number, activity, category, assigned
  // credits, assignment evidence, assignment period, performance evidence, performance credits,
  // recommendation, "Simpan", "Hapus". The evidence file icons are reached with the mouse.
  const std::array<QWidget*, 11>& tabStops() const { return tabStops_; }

  editors::EvidenceSlotRow& slot(int index) const { return *slots_.at(size_t(index)); }
  void setDownloadPath(int index, const QString& path);

 signals:
  void saveRequested();
  void deleteRequested();
  void uploadRequested(int slot);
  void downloadRequested(int slot);
  void clearRequested(int slot);

 public slots:
  // The row-number edit never stays empty: it shows the row number again.
  void RowNumberChange();
  // The credited-credits rule, when the user changes the performance credits or picks a
  // recommendation.
  void CreditsChange();
  void RecommendationSelect();
  // The category box is wide while its list is open and narrow again when the focus leaves it.
  void CategoryDropDown();
  void CategoryExit();

 private:
  void build();
  void buildSlots();
  QLineEdit* addEdit(int index, const QRect& geometry);
  QPlainTextEdit* addMemo(int index, const QRect& geometry);
  QComboBox* addBox(int index, const QRect& geometry, const QStringList& items);
  QPushButton* addButton(int index, const QString& caption, const QRect& geometry);
  QLabel* addHiddenLabel(const QString& name);
  void applyCreditRule();

  const int number_;
  bool offered_ = false;
  QLineEdit* rowNumber_ = nullptr;
  QPlainTextEdit* activity_ = nullptr;
  QComboBox* category_ = nullptr;
  QLineEdit* assignedCredits_ = nullptr;
  QPlainTextEdit* assignment_ = nullptr;
  QLineEdit* period_ = nullptr;
  QPlainTextEdit* evidence_ = nullptr;
  QLineEdit* performanceCredits_ = nullptr;
  QComboBox* recommendation_ = nullptr;
  QLabel* marker_ = nullptr;
  QLabel* holder_ = nullptr;
  std::array<editors::EvidenceSlotRow*, store::kPerformanceSlotCount> slots_{};
  std::array<QLabel*, store::kPerformanceSlotCount> downloadPaths_{};
  std::array<QWidget*, 11> tabStops_{};
};

}  // namespace rows
