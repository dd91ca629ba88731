/*
 * Builds and drives the Form14 window: a coloured header of column captions, a scroll area holding
 * one PerformanceRowPanel per row number, and a footer with the back button. Each panel's signals
 * go to a TForm14 method. That method reads the period from the main window's login context and
 * refuses it through performancePeriodProblem. Otherwise it calls the store functions on
 * ZConnection1 and updates the panel. Each panel's offered flag decides whether it shows: FormShow
 * offers stored rows, saveRow offers the saved row and the next, deleteRow withdraws a row, and
 * showRows applies the flags.
 */
#include "rows/bidang_pendidikan.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/evidence_actions.h"
#include "editors/evidence_slot_row.h"
#include "rows/performance_row_panel.h"
#include "store/connection.h"

namespace {

struct HeaderCell {
  const char* name;
  const char* caption;
  QRect geometry;
};

// Geometries are in header coordinates. The two-level captions share the x range from 283 to about
// 572: BEBAN KERJA sits at y 16, with BUKTI PENUGASAN and SKS below it at y 41.
const HeaderCell kHeaderCells[] = {
    {"sPanel4", "NO", {3, 16, 33, 50}},
    {"sPanel5", "JENIS KEGIATAN", {35, 16, 249, 50}},
    {"sPanel6", "BEBAN KERJA", {283, 16, 289, 25}},
    {"sPanel8", "BUKTI PENUGASAN", {283, 41, 240, 25}},
    {"sPanel7", "SKS", {523, 41, 50, 25}},
    {"sPanel9", "MASA PENUGASAN", {571, 16, 113, 49}},
    {"sPanel10", "KINERJA", {683, 16, 233, 25}},
    {"sPanel11", "BUKTI DOKUMEN", {683, 40, 185, 25}},
    {"sPanel12", "SKS", {867, 40, 50, 25}},
    {"sPanel13", "REKOMENDASI", {915, 16, 113, 49}},
};

// A QFrame that fills its background with the palette's Window colour, so its child controls draw
// over that colour.
QWidget* colouredPanel(const QString& name, const QColor& colour, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, colour);
  panel->setPalette(p);
  return panel;
}

// The messages the shared evidence actions show from this editor; any text not set here keeps what
// EvidenceTexts gives it.
editors::EvidenceTexts evidenceTexts() {
  editors::EvidenceTexts texts;
  texts.nothingStored = QStringLiteral("Download file gagal, tidak ada file yang tersimpan");
  texts.cleared = QStringLiteral("File terhapus");
  texts.cancelled = QStringLiteral("Upload gagal");
  return texts;
}

// The stored row `number` of the period, for the file actions of a row; none is added here.
editors::RowLocator storedRow(const store::PerformancePeriod& period, int number) {
  // The period is copied into the lambda, so the locator stays usable after this call returns. A
  // rowid of 0 means no stored row and becomes PerformanceError; no row is ever added here.
  return [period, number](store::Connection& connection) {
    const qint64 rowid = store::findPerformanceRow(connection, period, number);
    if (rowid == 0) throw store::PerformanceError(QStringLiteral("Data baris %1 belum tersimpan").arg(number));
    return rowid;
  };
}

}  // namespace

TForm14::TForm14(app::Application& application) : app_(application) {
  setObjectName(QStringLiteral("Form14"));
  setWindowTitle(QStringLiteral("Form14"));
  // A title bar without the window-system close and minimise buttons, so the window is left
  // through Kembali.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(1065, 510);
  move(149, 155);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QWidget* header = colouredPanel(QStringLiteral("Panel1"), QColor(0, 102, 204), this);
  header->setFixedHeight(73);
  buildHeader(header);
  layout->addWidget(header);

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("sScrollBox1"));
  scrollBox_->setWidgetResizable(true);
  scrollBox_->setFocusPolicy(Qt::NoFocus);  // Tab passes through to the rows' controls
  auto* content = new QWidget(scrollBox_);
  content->setAutoFillBackground(true);
  content->setPalette(QPalette(Qt::white));
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(15);
  content->setFont(font);
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  // Panel k is stored at index k-1, the mapping that row(k) and FormShow's indexing rely on.
  for (int k = 1; k <= store::kPerformanceRowCount; ++k) {
    auto* panel = new rows::PerformanceRowPanel(k, content);
    stack->addWidget(panel);
    rows_[size_t(k - 1)] = panel;
    connectRow(*panel);
  }
  // The stretch keeps the panels at the top when hidden rows leave the content shorter than the
  // view.
  stack->addStretch();
  scrollBox_->setWidget(content);
  layout->addWidget(scrollBox_, 1);

  QWidget* footer = colouredPanel(QStringLiteral("Panel2"), QColor(185, 209, 234), this);
  footer->setFixedHeight(50);
  buildFooter(footer);
  layout->addWidget(footer);
  // The tab chain ends at BitBtn34, which is found by name, so it must run after buildFooter.
  chainTabOrder();
  showRows();
}

// Tab goes through each row's controls in their order, from a row's "Hapus" to the next row's
// number, and from the last row to "Kembali"; rows that are hidden are passed over.
void TForm14::chainTabOrder() {
  QWidget* previous = nullptr;
  auto chain = [&previous](QWidget* next) {
    // The first stop has no predecessor; each later stop is linked after the one before it.
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (rows::PerformanceRowPanel* panel : rows_)
    for (QWidget* stop : panel->tabStops()) chain(stop);
  chain(findChild<QPushButton*>(QStringLiteral("BitBtn34")));
}

void TForm14::buildHeader(QWidget* header) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  font.setBold(true);
  for (const HeaderCell& cell : kHeaderCells) {
    auto* label = new QLabel(QString::fromLatin1(cell.caption), header);
    label->setObjectName(QString::fromLatin1(cell.name));
    label->setGeometry(cell.geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white"));
  }
}

void TForm14::buildFooter(QWidget* footer) {
  auto* back = new QPushButton(QStringLiteral("Kembali"), footer);
  back->setObjectName(QStringLiteral("BitBtn34"));
  back->setGeometry(8, 16, 75, 25);
  connect(back, &QPushButton::clicked, this, &TForm14::BitBtn34Click);
}

void TForm14::connectRow(rows::PerformanceRowPanel& panel) {
  rows::PerformanceRowPanel* p = &panel;
  connect(p, &rows::PerformanceRowPanel::saveRequested, this, [this, p] { saveRow(*p); });
  connect(p, &rows::PerformanceRowPanel::deleteRequested, this, [this, p] { deleteRow(*p); });
  connect(p, &rows::PerformanceRowPanel::uploadRequested, this, [this, p](int s) { uploadInto(*p, s); });
  connect(p, &rows::PerformanceRowPanel::downloadRequested, this, [this, p](int s) { downloadFrom(*p, s); });
  connect(p, &rows::PerformanceRowPanel::clearRequested, this, [this, p](int s) { clearSlot(*p, s); });
}

void TForm14::openEditor() {
  // show() on an already visible window sends no show event, so the rows are reloaded here. A
  // hidden window reloads through showEvent.
  if (isVisible()) FormShow();
  show();
  raise();
  activateWindow();
  // The main window is hidden while the editor is open; FormClose shows it again.
  app_.form1()->hide();
}

void TForm14::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring from minimised.
  // Reloading on them would empty the panels and lose unsaved edits.
  if (!event->spontaneous()) FormShow();
}

store::PerformancePeriod TForm14::period() const {
  const app::LoginContext context = app_.form1()->loginContext();
  // The period is read fresh for each action, so a change of login context or record type in the
  // main window applies to the next save, delete or file action.
  return {app_.form1()->currentRecordType(), context.year, context.semester, context.lecturerId};
}

bool TForm14::refusePeriod(const store::PerformancePeriod& period) {
  const QString problem = store::performancePeriodProblem(period);
  if (problem.isEmpty()) return false;
  app_.dialogs().error(problem);
  return true;
}


// A row is offered while it is stored or right after the row above it was saved; row 1 always.
void TForm14::showRows() {
  for (rows::PerformanceRowPanel* panel : rows_) panel->setVisible(panel->isOffered());
}

void TForm14::FormShow() {
  // Every panel is emptied and withdrawn first, so rows of an earlier period do not linger when
  // the period is refused or loading fails.
  for (rows::PerformanceRowPanel* panel : rows_) {
    panel->showEmpty();
    panel->setOffered(false);
  }
  const store::PerformancePeriod current = period();
  if (!refusePeriod(current)) {
    try {
      store::Connection& connection = app_.form1()->ZConnection1;
      connection.connect();
      const auto stored = store::loadPerformanceRows(connection, current);
      // Entry i belongs to row i+1. An empty entry leaves that panel empty and not offered; stored
      // must not hold more entries than rows_.
      for (size_t i = 0; i < stored.size(); ++i) {
        if (!stored[i]) continue;
        rows_[i]->showStored(*stored[i]);
        rows_[i]->setOffered(true);
      }
    } catch (const std::exception& e) {
      app_.dialogs().error(app::databaseFailure(QStringLiteral("Data kinerja tidak dapat dimuat"), e), e);
    }
  }
  // Runs on every path, so the panels withdrawn above are hidden even after a refusal or a
  // failure.
  showRows();
  scrollBox_->ensureVisible(0, 0);
}

void TForm14::saveRow(rows::PerformanceRowPanel& panel) {
  const store::PerformancePeriod current = period();
  if (refusePeriod(current)) return;
  store::SaveOutcome outcome;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    outcome = store::savePerformanceRow(connection, current, panel.number(), panel.fields());
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Baris tidak dapat disimpan"), e), e);
    return;
  }
  // The panel shows the credits as the store wrote them, which may differ from what was typed.
  panel.showSaved(outcome.written);
  panel.setOffered(true);
  // Saving row k offers row k+1, so saving row 3 reveals row 4. The last row has no successor to
  // offer.
  if (panel.number() < store::kPerformanceRowCount) row(panel.number() + 1).setOffered(true);
  showRows();
  app_.dialogs().information(QStringLiteral("Data telah tersimpan"));
}

void TForm14::deleteRow(rows::PerformanceRowPanel& panel) {
  const store::PerformancePeriod current = period();
  if (refusePeriod(current)) return;
  int removed = 0;
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    removed = store::deletePerformanceRow(connection, current, panel.number());
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Baris tidak dapat dihapus"), e), e);
    return;
  }
  // The delete removed every stored copy of the row; a row that was never stored is withdrawn
  // all the same.
  panel.showDeleted();
  panel.setOffered(false);
  showRows();
  // removed counts the rows deleted. When it is 0, the error is shown after the panel has already
  // been cleared.
  if (removed == 0)
    app_.dialogs().error(QStringLiteral("Data baris %1 belum tersimpan; tidak ada yang dihapus").arg(panel.number()));
  else
    app_.dialogs().information(QStringLiteral("Data telah terhapus"));
}

void TForm14::uploadInto(rows::PerformanceRowPanel& panel, int slot) {
  const store::PerformancePeriod current = period();
  if (refusePeriod(current)) return;
  bool inserted = false;
  const int number = panel.number();
  // The first file of a row that is not stored yet adds the row, inside the upload's transaction.
  const editors::RowLocator locate = [&](store::Connection& connection) {
    qint64 rowid = store::findPerformanceRow(connection, current, number);
    if (rowid == 0) {
      rowid = store::insertPerformanceRow(connection, current, number);
      inserted = true;
    }
    return rowid;
  };
  // The panel is marked stored only when the upload succeeded and this call inserted the row; a
  // row found existing needs no change of mark.
  if (editors::uploadIntoSlot(app_, panel.slot(slot), store::performanceSlots()[size_t(slot)], locate, evidenceTexts()) &&
      inserted)
    panel.setStored(true);
}

void TForm14::downloadFrom(rows::PerformanceRowPanel& panel, int slot) {
  const store::PerformancePeriod current = period();
  if (refusePeriod(current)) return;
  QString written;
  // Download and clear locate the row through storedRow, which never adds one.
  if (editors::downloadFromSlot(app_, panel.slot(slot), store::performanceSlots()[size_t(slot)],
                                storedRow(current, panel.number()), evidenceTexts(), &written))
    panel.setDownloadPath(slot, written);
}

void TForm14::clearSlot(rows::PerformanceRowPanel& panel, int slot) {
  const store::PerformancePeriod current = period();
  if (refusePeriod(current)) return;
  editors::clearSlot(app_, panel.slot(slot), store::performanceSlots()[size_t(slot)],
                     storedRow(current, panel.number()), evidenceTexts());
}

void TForm14::BitBtn34Click() { FormClose(); }

// Only hides the window; the panels keep their contents until the next show reloads them.
void TForm14::FormClose() {
  app_.form1()->show();
  hide();
}
