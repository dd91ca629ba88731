/*
 * Widget side of the lecturer-record searches. RecordSearch shows the level's filter rows, fills
 * them on open and runs searchRecords into the grid. Each selection change copies the selected
 * row's key into hidden edits and enables "Detail Data" only while a row is selected. Institution
 * boxes are filled later by one timer, InstitutionListFill, which lives on the main window and is
 * shared by every search window that registers a box; open arms it with the institutions it read.
 */
#include "reports/record_search_window.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "platform/controls.h"
#include "platform/data_grid.h"

namespace reports {
namespace {

constexpr int kDeferredFill = 50;

void fillBox(QComboBox* box, const QStringList& items) {
  box->clear();
  box->addItems(items);
  // The first item becomes the text (empty for an empty list), so the box never keeps text typed
  // before.
  box->setEditText(items.isEmpty() ? QString() : items.first());
}

}  // namespace

// ---- Timer6 -----------------------------------------------------------------------------

InstitutionListFill::InstitutionListFill(QObject* mainWindow) : QTimer(mainWindow) {
  setObjectName(QStringLiteral("Timer6"));
  setInterval(kDeferredFill);
  setSingleShot(true);
  connect(this, &QTimer::timeout, this, &InstitutionListFill::Timer6Timer);
}

InstitutionListFill& InstitutionListFill::of(app::Application& application) {
  TForm1* mainWindow = application.form1();
  // Looking up a direct child named Timer6 lets every search window share one timer. The first
  // call creates it as a child of the main window, which owns it.
  if (auto* fill = mainWindow->findChild<InstitutionListFill*>(QStringLiteral("Timer6"), Qt::FindDirectChildrenOnly))
    return *fill;
  return *new InstitutionListFill(mainWindow);
}

void InstitutionListFill::addBox(QComboBox* box) { boxes_ << box; }

void InstitutionListFill::arm(const QStringList& institutions) {
  institutions_ = institutions;
  start();
}

void InstitutionListFill::Timer6Timer() {
  stop();
  // A QPointer turns null once its box is destroyed, so boxes of windows that are gone are
  // skipped.
  for (const QPointer<QComboBox>& box : boxes_)
    if (box) fillBox(box, institutions_);
}

// ---- The search -------------------------------------------------------------------------

RecordSearch::RecordSearch(app::Application& application, const RecordSearchList& list, const SearchControls& controls,
                           QObject* parent)
    : QObject(parent), app_(application), list_(list), c_(controls) {
  const store::SearchFilters& shown = app_.level().searchFilters;
  for (QWidget* w : c_.facultyRow) w->setVisible(shown.faculty);
  for (QWidget* w : c_.institutionRow) w->setVisible(shown.institution);
  // Only levels with searchInstitutionTimer register the box; at other levels Timer6 never fills
  // it.
  if (app_.level().searchInstitutionTimer) InstitutionListFill::of(app_).addBox(c_.institution);
  platform::makeUpperCase(c_.name);
  // The boxes' texts are looked up in table xy, and the institution is stored there.
  platform::acceptOnlyCp1252(c_.name);
  platform::acceptOnlyCp1252(c_.faculty);
  platform::acceptOnlyCp1252(c_.institution);
  connect(c_.grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordSearch::takeSelectedRow);
  // The grid becomes hidden, so takeSelectedRow clears the key edits and disables "Detail Data".
  forgetList();
}

void RecordSearch::open() {
  forgetList();
  c_.name->clear();
  const store::Level& level = app_.level();
  QStringList faculties;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    if (level.searchInstitutionTimer)
      InstitutionListFill::of(app_).arm(readDistinct(connection, QStringLiteral("pt"), list_.recordType));
    if (level.searchFilters.faculty) faculties = readDistinct(connection, QStringLiteral("fakultas"), list_.recordType);
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Daftar pilihan tidak dapat dimuat"), e), e);
  }
  // Also runs after a failure, and at levels without a faculty box, leaving the box empty.
  fillBox(c_.faculty, faculties);
}

void RecordSearch::search() {
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    rows_ = searchRecords(connection, app_.level(), list_, filter());
  } catch (const std::exception& e) {
    forgetList();
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Pencarian gagal"), e), e);
    return;
  }
  const GridTitles grid = searchTitles(list_, app_.level());
  c_.grid->setContents(rows_.fields, rows_.rows, grid.titles, grid.widths);
  c_.grid->show();
  if (!rows_.isEmpty()) c_.grid->selectRow(0);
  // selectRow(0) reaches takeSelectedRow through selectionChanged; the direct call also sets the
  // key and "Detail Data" when no row is selected, as with an empty result.
  takeSelectedRow();
}

void RecordSearch::takeSelectedRow() {
  const RecordKey key = keyOfRow(list_, rows_, selectedIndex());
  c_.keyId->setText(key.id);
  c_.keyYear->setText(key.year);
  c_.keySemester->setText(key.semester);
  c_.detail->setEnabled(selectedIndex() >= 0);
}

int RecordSearch::selectedIndex() const {
  // A hidden grid means there is no list, so any selection left in it counts as none.
  if (c_.grid->isHidden()) return -1;
  const QModelIndexList selected = c_.grid->selectionModel()->selectedRows();
  if (selected.isEmpty()) return -1;
  const int row = selected.first().row();
  // A selected row beyond rows_ counts as no selection.
  return row < rows_.rowCount() ? row : -1;
}

SearchFilter RecordSearch::filter() const {
  return {c_.faculty->currentText(), c_.institution->currentText(), c_.name->text()};
}

RecordKey RecordSearch::selectedKey() const {
  return {c_.keyId->text(), c_.keyYear->text(), c_.keySemester->text()};
}

const store::Row* RecordSearch::selectedRow() const {
  const int row = selectedIndex();
  // The pointer points into rows_ and stays valid only until the next search or forgetList
  // replaces them.
  return row < 0 ? nullptr : &rows_.rows[size_t(row)];
}

void RecordSearch::forgetList() {
  // rows_ is emptied before takeSelectedRow, so the key is read from the cleared list.
  rows_ = {};
  c_.grid->clear();
  c_.grid->hide();
  takeSelectedRow();
}


}  // namespace reports
