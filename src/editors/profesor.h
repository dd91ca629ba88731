#pragma once
// The conclusion menu "Kesimpulan dan Cetak Laporan": the lecturer picks the lecturer
// conclusion of the current academic year and semester (shown in the conclusion detail view)
// or the professor's special obligations (shown in the professor obligation editor in
// assessor-checklist mode). Its hidden `Edit1` holds the path of the photo file "ft.jpg".

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class Application;
}

class TForm18 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm18(app::Application& application);

  // The photo file beside the program once `Edit1` names it; empty while `Edit1` holds its
  // design text. The windows that delete the photo delete this file and no other.
  QString photoFile() const;
  // Puts the program folder's "ft.jpg" into `Edit1`.
  void setPhotoFile();

 public slots:
  void ComboBox1Select();
  void BitBtn3Click();  // "Cetak": the lecturer conclusion
  void BitBtn1Click();  // "Cetak": the special obligations
  void BitBtn2Click();  // "Kembali"
  void FormClose();

 protected:
  void closeEvent(class QCloseEvent* event) override;

 private:
  app::Application& app_;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit1;
};
