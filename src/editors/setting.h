#pragma once
// The settings window: Clear Data, import and export of the working database file, the change
// of the login password and the way to the office identity panel. Reached only through the
// main window's hidden button "10".

#include <QWidget>
#include <memory>

namespace Ui {
class TForm11;
}

namespace app {
class Application;
}

namespace store {
struct ArchiveResult;
}

class TForm11 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm11(app::Application& application);
  ~TForm11() override;

  Ui::TForm11& ui() { return *ui_; }

  // What the main window's hidden button "10" does for this window: names the login, empties
  // the password boxes and shows it; the main window stays visible.
  void openFor(const QString& loginName);

 public slots:
  void Button1Click();  // Clear Data
  void Image4Click();   // Impor Data
  void Image1Click();   // Ekspor Data
  void BitBtn1Click();  // Ubah Password Login
  void BitBtn2Click();  // Ubah Data Perguruan Tinggi

 private:
  bool exportTo(const QString& archive);
  QString importFailedMessage(const store::ArchiveResult& refused) const;

  app::Application& app_;
  std::unique_ptr<Ui::TForm11> ui_;
};
