#pragma once
// Window Form2 ("IDENTITAS DOSEN"): the lecturer identity form. It loads the first lecturer
// identity record each time it is shown and saves it with "Simpan" or when it is closed; the
// save reaches that record's lecturer only. Five evidence file slots and a photo belong to the
// loaded record. The assessor picker fills the two assessors.

#include <QHash>
#include <QWidget>
#include <array>

#include "store/lecturer_identity.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class Application;
}

namespace editors {
class EvidenceSlotRow;
}

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(app::Application& application);
  ~TForm2() override;

  // The assessor picker's choice: name and assessor number of assessor 1 or 2.
  void takeAssessor(int assessor, const QString& name, const QString& number);
  // The record the form works on (no rowid when none is loaded).
  const store::LecturerKey& loadedKey() const { return key_; }

 public slots:
  void FormShow();
  void FormClose();
  void BitBtn4Click();
  void BitBtn5Click();
  void Button1Click();
  void Button2Click();
  void ComboBox1Select();
  void ComboBox1Exit();
  void DateTimePicker1Click();
  void DateTimePicker1Change();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildBody();
  QWidget* buildPhoto(QWidget* parent);
  editors::EvidenceSlotRow* buildSlot(int slot, QWidget* parent);
  QLineEdit* newEdit(const char* name, const QString& column, QWidget* parent);
  QComboBox* newBox(const char* name, const QString& column, const QStringList& items, QWidget* parent);

  void showRecord(const store::LoadedLecturer* loaded);
  void showPhoto(const QByteArray& jpeg);
  void setThresholds(const std::array<QString, 6>& values);
  std::array<QString, 6> thresholds() const;
  QString columnText(const QString& column) const;
  void setColumnText(const QString& column, const QString& text);
  store::LecturerIdentityEdit edit() const;
  // Saves; true when committed (the user is told when nothing could be saved).
  bool save(store::LecturerSaveMode mode);
  void refreshLoginContext(bool withPosition);
  void backToMainWindow();

  void uploadSlot(int slot);
  void downloadSlot(int slot);
  qint64 loadedRow() const;

  app::Application& app_;
  store::LecturerKey key_;
  QHash<QString, QWidget*> controls_;  // the box of each column of the record
  QString lastStatus_;  // the status last chosen or loaded: what leaving the box with typed text restores

  QLineEdit* Edit12 = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Image12 = nullptr;
  QPushButton* BitBtn4 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QLineEdit* Edit26 = nullptr;
  QLineEdit* Edit27 = nullptr;
  std::array<QLabel*, 6> thresholdLabels_{};
  std::array<editors::EvidenceSlotRow*, 5> slots_{};
};
