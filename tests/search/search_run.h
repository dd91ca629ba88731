#pragma once
// A program of one level on an office database, its database open, with one of the two searches
// (the individual report search or the special-obligation search) and the detail views at hand.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "app/UTAMA2.h"
#include "platform/data_grid.h"
#include "reports/KESIMPULAN.h"
#include "reports/KESIMPULAN_WAJIB.h"
#include "reports/buku.h"
#include "reports/publikasi.h"
#include "support/app_harness.h"

// Which search the run drives.
enum class Search { Individual, Obligation };

class SearchRun {
 public:
  SearchRun(store::LevelId level, const std::function<void(fixtures::OfficeDatabase&, const QString& scratch)>& fill,
            Search which = Search::Individual)
      : harness(level), which_(which) {
    fixtures::OfficeDatabase db = harness.newDatabase();
    fill(db, scratch.path());
    harness.placeWorkingFile(db);
    if (!harness.start()) throw std::runtime_error("the program did not start");
    harness.openDatabaseNow();
    harness.dialogs.clear();
  }

  TForm3& search() { return *harness.app().form3(); }
  TForm9& detail() { return *harness.app().form9(); }
  TForm5& obligationSearch() { return *harness.app().form5(); }
  TForm20& obligationView() { return *harness.app().form20(); }
  // The window of the search the run drives.
  QWidget& window() {
    if (which_ == Search::Obligation) return obligationSearch();
    return search();
  }
  template <class T>
  T* control(const char* name) {
    return window().findChild<T*>(QLatin1String(name));
  }
  QString detailText(const QString& label) { return detail().findChild<QLabel*>(label)->text(); }
  QString viewText(const QString& label) { return obligationView().findChild<QLabel*>(label)->text(); }
  QLineEdit* name() { return control<QLineEdit>("Edit1"); }
  QComboBox* faculties() { return control<QComboBox>("ComboBox1"); }
  QComboBox* institutions() { return control<QComboBox>("ComboBox2"); }
  platform::DataGrid* grid() { return control<platform::DataGrid>("DBGridEh1"); }
  QPushButton* detailData() { return control<QPushButton>("Button3"); }
  QStringList key() {
    return {control<QLineEdit>("Edit2")->text(), control<QLineEdit>("Edit3")->text(), control<QLineEdit>("Edit4")->text()};
  }
  QTimer* timer6() { return harness.mainWindow()->findChild<QTimer*>(QStringLiteral("Timer6")); }

  // Opens the search from the main menu and waits for the deferred institution list.
  void open() {
    if (which_ == Search::Obligation) harness.form1().BitBtn7Click();
    else harness.form1().BitBtn6Click();
    if (QTimer* t = timer6()) QTRY_VERIFY(!t->isActive());
  }

  void find(const QString& faculty, const QString& institution, const QString& name) {
    if (faculties()->isVisible()) faculties()->setEditText(faculty);
    if (institutions()->isVisible()) institutions()->setEditText(institution);
    this->name()->setText(name);
    control<QPushButton>("Button2")->click();
  }

  void clickRow(int row) {
    const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // The rows of the grid, every cell as it shows.
  QList<QStringList> shownRows() {
    QList<QStringList> rows;
    for (int r = 0; r < grid()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid()->model()->columnCount(); ++c) cells << grid()->cellText(r, c);
      rows << cells;
    }
    return rows;
  }

  QTemporaryDir scratch;
  AppHarness harness;

 private:
  Search which_;
};
