#pragma once
// What the recap windows share: the opening from the main menu (the office logo beside the
// program, the unit list, the deferred fill of the window's own filter lists), "Cari Data",
// the list, "Cetak" through the report host and "Kembali". A window names its controls and
// says what its deferred lists hold and how it searches.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "reports/recap.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class Application;
}

namespace platform {
class DataGrid;
}

namespace reports {

// The controls of a recap window that the shared behaviour works on.
struct RecapControls {
  QLabel* institutionType;        // hidden: the office's institution type
  QLineEdit* institutionName;     // hidden: the office's name
  QLabel* unitCaption;
  QLabel* unitColon;
  QComboBox* unitBox;
  QList<QComboBox*> filterBoxes;  // every box a search reads, the unit box included
  platform::DataGrid* grid;
  QPushButton* back;              // "Kembali"
  QPushButton* search;            // "Cari Data"
  QPushButton* print;             // "Cetak"
};

class RecapView : public QWidget {
  Q_OBJECT
 public:
  ~RecapView() override;

 public slots:
  // The main menu's button: writes the office logo beside the program, fills the unit list,
  // arms the deferred fill of the other lists and shows the window. The caller hides the main
  // window.
  void openFromMenu();
  void Button2Click();  // "Cari Data"
  void Button3Click();  // "Cetak"
  void Button1Click();  // "Kembali"
  void DBGridEh1MouseDown();
  void DBGridEh1KeyUp();

 protected:
  // `recordType`: the records listed; `listDataset`: the report dataset the templates read the
  // list from; `timerName`: the name of the timer of the deferred fill.
  RecapView(app::Application& application, const QString& recordType, const QString& listDataset,
            const QString& timerName);

  // Takes the window's controls, once its layout is set up.
  void setUpControls(const RecapControls& controls);

  app::Application& application() { return app_; }
  QTimer* deferredFillTimer() const { return deferredFill_; }
  // The timer's handler: fills the deferred lists once the window shows.
  void fillDeferredLists();

  // Reads, at opening, what the deferred fill will add.
  virtual void readDeferredLists(store::Connection& connection) = 0;
  // Empties the boxes the deferred fill fills.
  virtual void clearDeferredLists() = 0;
  // Adds what was read and preselects the first item.
  virtual void showDeferredLists() = 0;
  // Stores the print parameters of the window's filter and lists its records.
  virtual RecapSearch search(store::Connection& connection) = 0;

 private:
  // A changed filter hides the list until the next search; "Cetak" waits for it where the level
  // enables it through the list.
  void filterChanged();
  bool printAlwaysEnabled() const;
  QStringList filterTexts() const;
  void forgetSearch();
  void writeLogo(const QByteArray& logo);
  void fillLists();

  app::Application& app_;
  QString recordType_;
  QString listDataset_;
  QTimer* deferredFill_;
  RecapControls controls_{};
  std::optional<RecapSearch> search_;  // what the last search listed
  QStringList searchedFilter_;         // and the box texts it listed them for
};

}  // namespace reports
