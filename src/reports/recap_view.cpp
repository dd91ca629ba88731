/*
 * Drives the recap windows the concrete views share. setUpControls binds the widgets once;
 * openFromMenu reads the office identity, writes the logo file and fills the unit box, while a
 * single-shot timer defers the subclass's own lists; Button2Click runs the subclass's search and
 * shows its rows. The last search is kept together with the box texts it ran for, and any box
 * change that differs from them drops the search, hides the grid and resets "Cetak". Printing
 * hands the listed rows and a freshly read report header to the report host under the dataset
 * names the templates read.
 */
#include "reports/recap_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "platform/controls.h"
#include "platform/data_grid.h"
#include "reports/cetak.h"

namespace reports {
namespace {
const QString kLogoFile = QStringLiteral("pt.jpg");
}

RecapView::RecapView(app::Application& application, const QString& recordType, const QString& listDataset,
                     const QString& timerName)
    : app_(application), recordType_(recordType), listDataset_(listDataset), deferredFill_(new QTimer(this)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  deferredFill_->setObjectName(timerName);
  // 50 ms single-shot: the deferred lists are filled once, from the event loop, after openFromMenu
  // has shown the window.
  deferredFill_->setInterval(50);
  deferredFill_->setSingleShot(true);
}

RecapView::~RecapView() {
  // Closing the window moves the focus out of a box, which may report a choice: not to this
  // window any more.
  for (QComboBox* box : controls_.filterBoxes) box->disconnect(this);
}

void RecapView::setUpControls(const RecapControls& controls) {
  controls_ = controls;
  const RecapLevel& setup = recapLevel(app_.level().id);
  controls_.unitCaption->setText(setup.unitCaption);
  for (QWidget* w : {static_cast<QWidget*>(controls_.unitCaption), static_cast<QWidget*>(controls_.unitColon),
                     static_cast<QWidget*>(controls_.unitBox)})
    w->setVisible(setup.unitBoxShown);
  controls_.grid->hide();
  // Always levels start with "Cetak" enabled; ByTheList levels start with it disabled.
  controls_.print->setEnabled(printAlwaysEnabled());

  for (QComboBox* box : controls_.filterBoxes) {
    // A search stores the boxes' texts in the office identity record as print parameters.
    platform::acceptOnlyCp1252(box);
    // Both signals are connected, so choosing an item and typing text each reach filterChanged.
    connect(box, &QComboBox::activated, this, &RecapView::filterChanged);
    connect(box, &QComboBox::editTextChanged, this, &RecapView::filterChanged);
  }
  connect(controls_.back, &QPushButton::clicked, this, &RecapView::Button1Click);
  connect(controls_.search, &QPushButton::clicked, this, &RecapView::Button2Click);
  connect(controls_.print, &QPushButton::clicked, this, &RecapView::Button3Click);
  connect(controls_.grid, &platform::DataGrid::mousePressed, this, &RecapView::DBGridEh1MouseDown);
  connect(controls_.grid, &platform::DataGrid::keyReleased, this, &RecapView::DBGridEh1KeyUp);
}

// ---- Opening ----------------------------------------------------------------------------

void RecapView::openFromMenu() {
  // Forgetting first means a reopened window never shows or prints the search from its previous
  // opening.
  forgetSearch();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    const OfficeIdentity identity = readOfficeIdentity(connection, app_.level());
    controls_.institutionType->setText(identity.institutionType);
    controls_.institutionName->setText(identity.institutionName);
    writeLogo(identity.logo);
    fillLists();
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Data rekap tidak dapat dimuat"), e), e);
  }
  // Runs even after a failed load. With the unit box shown, the first item is "Tampilkan Semua";
  // otherwise it is the first unit, and an empty box gives empty text. The change reaches
  // filterChanged, which finds no search to keep.
  controls_.unitBox->setEditText(controls_.unitBox->count() > 0 ? controls_.unitBox->itemText(0) : QString());
  show();
}

void RecapView::writeLogo(const QByteArray& logo) {
  const QString path = app_.programFile(kLogoFile);
  // The main window keeps the path for the report host's "Kembali", which deletes the picture.
  if (auto* label37 = app_.form1()->findChild<QLabel*>(QStringLiteral("Label37"))) label37->setText(path);
  try {
    writeLogoFile(logo, path);
  } catch (const std::exception&) {
    // A program folder that cannot be written to only costs the print its logo.
  }
}

void RecapView::fillLists() {
  store::Connection& connection = app_.form1()->ZConnection1;
  // Both reads happen before any box is emptied, so a failing read throws out to openFromMenu with
  // the boxes still holding their old items.
  const QStringList units = readUnits(connection, app_.level(), recordType_);
  readDeferredLists(connection);
  controls_.unitBox->clear();
  controls_.unitBox->setEditText(QString());
  clearDeferredLists();
  if (recapLevel(app_.level().id).unitBoxShown) controls_.unitBox->addItem(kAllUnits);
  // Started before the units are added; its handler only runs from the event loop, after
  // openFromMenu has returned.
  deferredFill_->start();
  controls_.unitBox->addItems(units);
}

void RecapView::fillDeferredLists() {
  // Stopping first leaves the timer idle, whatever called the handler.
  deferredFill_->stop();
  showDeferredLists();
}

// ---- Searching and printing -------------------------------------------------------------

QStringList RecapView::filterTexts() const {
  QStringList texts;
  for (const QComboBox* box : controls_.filterBoxes) texts << box->currentText();
  return texts;
}

void RecapView::filterChanged() {
  // Choosing the item a box already shows changes nothing.
  if (search_ && filterTexts() == searchedFilter_) return;
  forgetSearch();
}

void RecapView::forgetSearch() {
  search_.reset();
  controls_.grid->clear();
  controls_.grid->hide();
  // Under ByTheList this disables "Cetak" again until the list of a new search is clicked.
  controls_.print->setEnabled(printAlwaysEnabled());
}

bool RecapView::printAlwaysEnabled() const {
  return recapLevel(app_.level().id).printEnabling == PrintEnabling::Always;
}

void RecapView::Button2Click() {
  // Taken before the search, but filterChanged compares them only while search_ holds a result, so
  // they matter only after a successful search.
  searchedFilter_ = filterTexts();
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    search_ = search(connection);
  } catch (const std::exception& e) {
    // A failed search leaves no list and resets "Cetak", as a changed filter does.
    forgetSearch();
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Pencarian gagal"), e), e);
    return;
  }
  controls_.grid->setContents(search_->rows.fields, search_->rows.rows, search_->grid.titles, search_->grid.widths);
  controls_.grid->show();
  // Under ByTheList "Cetak" stays disabled after a search until DBGridEh1MouseDown enables it.
  controls_.print->setEnabled(printAlwaysEnabled());
}

void RecapView::DBGridEh1MouseDown() {
  // A click or key before any search, or after a filter change, leaves "Cetak" as it is.
  if (search_) controls_.print->setEnabled(true);
}

void RecapView::DBGridEh1KeyUp() { DBGridEh1MouseDown(); }

void RecapView::Button3Click() {
  // Nothing is listed before the first search and after a box changed.
  const bool nothingListed = !search_ || search_->rows.isEmpty();
  // Example: a search that found zero rows shows this message, unless the level has
  // printsEmptyRecap, in which case it goes on to print the empty list.
  if (nothingListed && !app_.level().printsEmptyRecap) {
    app_.dialogs().information(QStringLiteral("Tidak ada data yang ditemukan"));
    return;
  }
  // Reached only at a printsEmptyRecap level with no search: there is nothing to print and no
  // message.
  if (!search_) return;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    TForm17& host = *app_.form17();
    host.dataset(listDataset_) = search_->rows;
    // The header is read again on each print, so it carries the print parameters the last search
    // stored.
    host.dataset(QStringLiteral("frxDBDataset3")) = readReportHeader(connection, app_.level());
    host.templatePrint(app_.workingFolder().file(search_->list.templateName));
  } catch (const std::exception& e) {
    app_.dialogs().error(app::printFailure(), e);
  }
}

void RecapView::Button1Click() {
  // The window is only hidden, so its controls survive; the next openFromMenu forgets the old
  // search.
  app_.form1()->show();
  hide();
}


}  // namespace reports
