#pragma once
// The main window: login panel, office identity panel, header and main menu.

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/database_preparation.h"
#include "app/login_context.h"
#include "store/connection.h"
#include "store/office_identity.h"
#include "store/query.h"
#include "store/seen_file.h"
#include "store/working_archive.h"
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
  // The manual packing buttons of the group `UTAMA` (never shown).
  class QPushButton* Button8 = nullptr;
  class QPushButton* Button9 = nullptr;
  // The file name of the save dialog `SaveDialog1`, which the settings window's export and the
  // manual packing share: the name last chosen in it; empty until one is chosen.
  QString SaveDialog1FileName;

  // The login name of the run (the text of the name box).
  QString loginName() const;

  // The login context, shown in the hidden controls of this window.
  app::LoginContext loginContext() const;
  void setLoginContext(const app::LoginContext& context);
  // Whether the working database file beside the program was changed by someone else since this
  // run unpacked or last wrote it: such a file is never overwritten.
  bool workingFileChanged() const;
  // This run has just written the working database file itself (an export onto it).
  void rememberWorkingFile();
  // The working database file beside the program (empty when none was found at start-up).
  QString workingFile() const;
  // What packing onto `target` asks just before it replaces the file: when `target` is the
  // working file, that nobody else changed it meanwhile.
  std::function<store::ArchiveResult()> replaceGuard(const QString& target) const;
  // Tells the user that the working file was changed by someone else and was not overwritten.
  void reportWorkingFileChanged();
  QString workingFileChangedText() const;
  // The value of the level's exit stamp: the office name in the header (university level) or the
  // own faculty (faculty level); nothing is stamped at the coordinator level.
  QString exitStampValue() const;
  // The record type on which the row editors work (the hidden `Edit13`).
  QString currentRecordType() const;
  void setCurrentRecordType(const QString& type);
  // The preparation of the database that precedes the offering of the login names.
  app::DatabasePreparation& databasePreparation() { return preparation_; }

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
  // Hidden controls: the ways into the lecturer-level editors and the manual packing. No
  // control calls sLabelFX1Click; the buttons are never shown.
  void sLabelFX1Click();
  void BitBtn5Click();
  void BitBtn8Click();
  void BitBtn9Click();
  void BitBtn10Click();
  void Button4Click();
  void Button8Click();
  void Button9Click();

 private:
  void connectHiddenControls();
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
  store::ArchiveResult unpackWorkingFile(std::optional<quint64>* digest);
  QString notLoadedMessage() const;
  // The idle exit.
  void holdIdleExit();
  void resumeIdleExitFromStart();
  void startIdleExit();
  void userEntersLoginPanel();
  bool workingFileReplaceable();
  QString notReplaceableMessage(const store::ArchiveResult& refused) const;
  // Opening the database and logging in.
  void setLoginControlsEnabled(bool enabled);
  void openDatabase();
  void offerLoginNames();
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
  SaveOutcome saveAndPack(store::ArchiveResult* failure);
  QString saveFailedMessage(SaveOutcome outcome, const store::ArchiveResult& failure) const;

  app::Application& app_;
  std::unique_ptr<Ui::TForm1> ui_;
  store::Row firstUserRow_;  // the first row with a user, read when the database opens
  QByteArray logo_;          // the logo of the identity panel, JPEG bytes
  QString lastChosenType_;   // the institution type last chosen in the type box
  // The working database file as it was unpacked (or last written); asking whether it changed
  // may take its new identity on a disk that makes identities up.
  mutable store::SeenFile workingFileSeen_;
  store::ArchiveResult unpacked_;      // how the unpacking at start-up went
  QElapsedTimer sinceStart_;           // the time since the start-up began
  bool userEnteredLoginPanel_ = false;  // a press or the focus of the user reached the login panel
  QWidget* boxPressedWhileWaiting_ = nullptr;  // the login box last pressed before the names came
  app::DatabasePreparation preparation_;
};
