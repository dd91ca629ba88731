#pragma once
// The main window: login panel, office identity panel, header and main menu.

#include <QByteArray>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "store/connection.h"
#include "store/office_identity.h"
#include "store/query.h"
#include "store/working_folder.h"

namespace Ui {
class TForm1;
}

namespace app {
class Application;
}

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(app::Application& application);
  ~TForm1() override;

  Ui::TForm1& ui() { return *ui_; }
  // The main connection of the run.
  store::Connection ZConnection1;
  QTimer* Timer1;
  QTimer* Timer2;
  QTimer* Timer5;

  // The login name of the run (the text of the name box).
  QString loginName() const;

 public slots:
  // Start-up and the ways of ending without saving.
  void FormCreate();
  void Timer2Timer();
  void Timer5Timer();
  void Button10Click();
  void ComboBox2Change();
  void ComboBox2Enter();
  void Edit9Enter();
  // First user and login.
  void Button6Click();
  void Timer1Timer();
  void Button5Click();
  // Office identity.
  void BitBtn1Click();
  void ComboBox1Select();
  void ComboBox1Exit();
  void Button2Click();
  void Button3Click();
  // Menu buttons that open the other windows, and save-and-exit.
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void Button1Click();

 private:
  // Window layouts.
  void showPanels(std::initializer_list<QWidget*> shown, const QSize& size);
  void showLoginPanel();
  void prepareLoginPanel();
  void showIdentityPanel();
  void showMainMenu();
  void setLoginButtons(bool loginState);
  void applyLevelToIdentityPanel();
  // Start-up steps.
  void writeTemplates();
  bool loadWorkingFile();
  // Opening the database and logging in.
  void readLoginContext();
  void fillLoginNames();
  void failDatabaseOpening();
  void completeLogin();
  void showHeader(const store::Row& identity);
  // Office identity.
  void loadIdentityPanel();
  store::OfficeIdentity identityFromPanel() const;
  bool requiredIdentityFieldsFilled() const;
  void applyInstitutionType(const QString& type);
  void showLogo(const QByteArray& jpeg, class QLabel* picture);
  // Menu.
  void openWindow(QWidget* window);
  void setMenuButtonsEnabled(bool enabled);
  // Save-and-exit.
  enum class SaveOutcome { Saved, Failed, WorkingFileChanged };
  SaveOutcome saveAndPack();
  bool workingFileChanged() const;

  app::Application& app_;
  std::unique_ptr<Ui::TForm1> ui_;
  store::Row firstUserRow_;  // the first row with a user, read when the database opens
  QByteArray logo_;          // the logo of the identity panel, JPEG bytes
  QString lastChosenType_;   // the institution type last chosen in the type box
  store::FileStamp workingFileStamp_;  // the working database file as it was unpacked
};
