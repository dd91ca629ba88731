#pragma once
// The widget side of the searches for one lecturer's records, shared by the search windows: the
// level's unit boxes, the opener's lists, "Cari Data" into the list grid, the selected-row key
// in the window's hidden edits and the enabling of "Detail Data", and the deferred fill of the
// institution boxes (the main window's Timer6).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "reports/record_search.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace app {
class Application;
}

namespace platform {
class DataGrid;
}

namespace reports {

// Timer6 of the main window: 50 ms after a search window's opener armed it, fills the
// institution boxes of every search window with the institutions the opener read, and gives
// each box its first item as text. It lives on the main window; the first search window that
// registers a box creates it.
class InstitutionListFill : public QTimer {
  Q_OBJECT
 public:
  static InstitutionListFill& of(app::Application& application);

  // Boxes are filled in the order they were added.
  void addBox(QComboBox* box);
  // Keeps the list and starts the timer.
  void arm(const QStringList& institutions);

 public slots:
  void Timer6Timer();

 private:
  explicit InstitutionListFill(QObject* mainWindow);

  QStringList institutions_;
  QList<QPointer<QComboBox>> boxes_;
};

// The controls of a search window that the search drives.
struct SearchControls {
  QLineEdit* name;
  QComboBox* faculty;
  QComboBox* institution;
  QList<QWidget*> facultyRow;      // the faculty box with its caption and colon
  QList<QWidget*> institutionRow;  // the institution box with its caption and colon
  platform::DataGrid* grid;
  QPushButton* detail;             // "Detail Data"
  QLineEdit* keyId;                // the hidden edits of the selected-row key
  QLineEdit* keyYear;
  QLineEdit* keySemester;
};

class RecordSearch : public QObject {
  Q_OBJECT
 public:
  // Shows the unit boxes the level offers, turns typed letters of the name into capitals and
  // hides the list until the first search.
  RecordSearch(app::Application& application, const RecordSearchList& list, const SearchControls& controls,
               QObject* parent);

  // The window's opener: empties the name and the list, disables "Detail Data" and fills the
  // level's unit boxes (the institutions after a delay, through Timer6). A failure to read the
  // lists is reported; the boxes then stay empty.
  void open();
  // "Cari Data": lists the matching records, the first of them selected. A failure is reported
  // and leaves no list.
  void search();
  // The key follows the selected row; "Detail Data" is enabled only while a row is selected.
  void takeSelectedRow();

  SearchFilter filter() const;
  RecordKey selectedKey() const;
  // The selected row of the last search; null when none.
  const store::Row* selectedRow() const;
  const Dataset& rows() const { return rows_; }

 private:
  void forgetList();
  int selectedIndex() const;

  app::Application& app_;
  const RecordSearchList& list_;
  SearchControls c_;
  Dataset rows_;
};

}  // namespace reports
