/*
 * A modal dialog that keeps its own copy of a prepared report and shows one page of it at a time
 * through PageView. Every control (navigation, zoom, search, relayout) ends in showPage, which
 * clamps the index, works out the search highlight, hands the page to the view and refreshes the
 * buttons. The search state foundPage_/foundItem_ indexes into report_'s pages and items, so it is
 * cleared whenever the text changes, a search fails or the report is laid out again. Printing and
 * PDF export paint report_ as it stands.
 */
#include "reports/engine/preview_window.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "reports/engine/layout.h"
#include "reports/engine/paint.h"

namespace reports {

// One page at a zoom, painted white on the window's background.
class PageView : public QWidget {
 public:
  explicit PageView(QWidget* parent) : QWidget(parent) {}

  // The view keeps a raw pointer into the report's pages, so whoever replaces those pages must
  // call this again before the next repaint.
  void setPage(const PreparedPage* page, double zoom, const std::vector<QRectF>& highlight) {
    page_ = page;
    zoom_ = zoom;
    highlight_ = highlight;
    // With no page, the view keeps an A4 portrait size so the scroll area still has a white sheet
    // to show.
    const QSizeF mm = page ? page->size : QSizeF(210, 297);
    // Pixels are millimetres times dots per millimetre times zoom: 210 mm at 96 dpi and 100% gives
    // int(793.7) = 793, and at 50% gives 396.
    setFixedSize(int(mm.width() * logicalDpiX() / 25.4 * zoom), int(mm.height() * logicalDpiY() / 25.4 * zoom));
    update();
  }

  // Where a millimetre point of the page is on the widget.
  QPoint toWidget(const QPointF& mm) const { return (mm * logicalDpiX() / 25.4 * zoom_).toPoint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The white sheet is filled before the null check, so an empty report still shows a blank
    // page.
    painter.fillRect(rect(), Qt::white);
    if (!page_) return;
    // Scaling by the zoom first lets paintPage and the highlight below work at 100% size.
    painter.scale(zoom_, zoom_);
    paintPage(*page_, painter);
    // Highlights are stored in millimetres and turned into pixels here, then laid
    // semi-transparently over the painted text.
    const double perMm = logicalDpiX() / 25.4;
    for (const QRectF& mm : highlight_)
      painter.fillRect(QRectF(mm.topLeft() * perMm, mm.size() * perMm), QColor(255, 200, 0, 110));
  }

 private:
  // Points into the dialog's report_; null when the report has no pages.
  const PreparedPage* page_ = nullptr;
  std::vector<QRectF> highlight_;  // millimetres
  double zoom_ = 1;
};

namespace {
// A text-only tool button owned by parent, which deletes it.
QToolButton* button(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}
}  // namespace

// The zoom combo, find box and view must all exist before the closing showPage(0), because
// showPage reads each of them.
PreviewWindow::PreviewWindow(const PreparedReport& report, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), report_(report), dialogs_(dialogs) {
  setObjectName(QStringLiteral("PreviewWindow"));
  setWindowTitle(QStringLiteral("Preview"));
  setModal(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  auto* printButton = button(QStringLiteral("Cetak"), this);
  auto* pdfButton = button(QStringLiteral("Ekspor PDF"), this);
  pdfButton->setObjectName(QStringLiteral("pdfButton"));
  first_ = button(QStringLiteral("|<"), this);
  previous_ = button(QStringLiteral("<"), this);
  next_ = button(QStringLiteral(">"), this);
  last_ = button(QStringLiteral(">|"), this);
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  zoom_ = new QComboBox(this);
  // Each entry carries its factor as item data: "50%" holds 0.5, and showPage reads it back with
  // currentData().
  for (int percent : {50, 75, 100, 125, 150, 200}) zoom_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
  // Index 2 is 100%. It is set before currentIndexChanged is connected, so zoomChanged does not
  // run while view_ is still unset.
  zoom_->setCurrentIndex(2);
  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName(QStringLiteral("findEdit"));
  findEdit_->setPlaceholderText(QStringLiteral("Cari teks"));
  findEdit_->setClearButtonEnabled(true);
  auto* findButton = button(QStringLiteral("Cari"), this);
  findButton->setObjectName(QStringLiteral("findButton"));
  pageSetup_ = button(QStringLiteral("Atur Halaman"), this);
  pageSetup_->setObjectName(QStringLiteral("pageSetupButton"));
  // Disabled when the report has no relayout function; pageSetup also checks this itself.
  pageSetup_->setEnabled(bool(report_.relayout));
  auto* closeButton = button(QStringLiteral("Tutup"), this);

  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{printButton, pdfButton, first_, previous_, pageLabel_, next_, last_,
                                                    zoom_, findEdit_, findButton, pageSetup_})
    bar->addWidget(w);
  bar->addStretch();
  bar->addWidget(closeButton);

  view_ = new PageView(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(view_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_);

  connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
  connect(pdfButton, &QToolButton::clicked, this, &PreviewWindow::exportToPdf);
  connect(first_, &QToolButton::clicked, this, &PreviewWindow::firstPage);
  connect(previous_, &QToolButton::clicked, this, &PreviewWindow::previousPage);
  connect(next_, &QToolButton::clicked, this, &PreviewWindow::nextPage);
  connect(last_, &QToolButton::clicked, this, &PreviewWindow::lastPage);
  connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
  connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewWindow::zoomChanged);
  connect(findButton, &QToolButton::clicked, this, &PreviewWindow::findNext);
  connect(pageSetup_, &QToolButton::clicked, this, &PreviewWindow::pageSetup);
  connect(findEdit_, &QLineEdit::returnPressed, this, &PreviewWindow::findNext);
  // textEdited fires only for the user's typing, not for programmatic setText.
  connect(findEdit_, &QLineEdit::textEdited, this, [this] {
    // A new text is searched from the first page.
    foundPage_ = foundItem_ = -1;
    // Redrawing the current page drops the old highlight, because foundText() is now null.
    showPage(page_);
  });
  showPage(0);
}

void PreviewWindow::showPage(int index) {
  // Every navigation slot relies on this clamp: with 5 pages, 7 becomes 4 and -1 becomes 0. An
  // empty report gives 0 and a null page.
  page_ = std::clamp(index, 0, std::max(0, report_.pageCount() - 1));
  std::vector<QRectF> highlight;
  // The highlight is drawn only while the found item lies on the page being shown.
  if (const TextItem* found = foundText(); found && foundPage_ == page_)
    highlight = foundTextAreas(*found, findEdit_->text());
  view_->setPage(report_.pages.empty() ? nullptr : &report_.pages[size_t(page_)], zoom_->currentData().toDouble(),
                 highlight);
  updateControls();
}

const TextItem* PreviewWindow::foundText() const {
  // Both indices are checked again because report_ can be replaced after a search.
  if (foundPage_ < 0 || foundPage_ >= report_.pageCount()) return nullptr;
  const std::vector<DrawItem>& items = report_.pages[size_t(foundPage_)].items;
  if (foundItem_ < 0 || foundItem_ >= int(items.size())) return nullptr;
  // Null when the indexed item is a picture or a line.
  return std::get_if<TextItem>(&items[size_t(foundItem_)]);
}

bool PreviewWindow::findNext() {
  const QString query = findEdit_->text();
  // An empty query neither moves the search nor reports a miss.
  if (query.isEmpty()) return false;
  // Every item of every page in order, starting after the last find and going round once.
  std::vector<std::pair<int, int>> places;
  // Items of every kind are listed so that the stored item index lines up with a position in this
  // list.
  for (int p = 0; p < report_.pageCount(); ++p)
    for (int i = 0; i < int(report_.pages[size_t(p)].items.size()); ++i) places.emplace_back(p, i);
  const auto last = std::find(places.begin(), places.end(), std::make_pair(foundPage_, foundItem_));
  // When there was no previous hit, (-1, -1) is not in the list and the search starts at the first
  // place.
  const size_t start = last == places.end() ? 0 : size_t(last - places.begin()) + 1;
  for (size_t k = 0; k < places.size(); ++k) {
    // The modulo makes one pass round every place: with 3 places and the last hit at position 1,
    // it visits 2, 0 and then 1, so a single match is found again.
    const auto [p, i] = places[(start + k) % places.size()];
    const auto* text = std::get_if<TextItem>(&report_.pages[size_t(p)].items[size_t(i)]);
    if (!text || !showsText(*text, query)) continue;
    foundPage_ = p;
    foundItem_ = i;
    showPage(p);
    // The view is scrolled to the centre of the first area, with 50 pixels of margin on each side.
    const QRectF area = foundTextAreas(*text, query).front();
    const QPoint centre = view_->toWidget(area.center());
    scroll_->ensureVisible(centre.x(), centre.y(), 50, 50);
    return true;
  }
  // A miss clears the previous hit and redraws so its highlight goes away. An empty report also
  // ends here, because its list of places is empty.
  foundPage_ = foundItem_ = -1;
  showPage(page_);
  // An information message that names the query.
  dialogs_.typed(QStringLiteral("Teks \"%1\" tidak ditemukan").arg(query), platform::Icon::Information);
  return false;
}

void PreviewWindow::firstPage() { showPage(0); }
// On the first page this passes -1, which showPage clamps to 0; nextPage on the last page is
// clamped the same way.
void PreviewWindow::previousPage() { showPage(page_ - 1); }
void PreviewWindow::nextPage() { showPage(page_ + 1); }
void PreviewWindow::lastPage() { showPage(report_.pageCount() - 1); }
void PreviewWindow::zoomChanged() { showPage(page_); }

void PreviewWindow::updateControls() {
  const int count = report_.pageCount();
  // The page is counted from one; an empty report shows 0 of 0.
  pageLabel_->setText(QStringLiteral("Halaman %1 dari %2").arg(count ? page_ + 1 : 0).arg(count));
  first_->setEnabled(page_ > 0);
  previous_->setEnabled(page_ > 0);
  // With 3 pages and page_ at 2, 3 < 3 is false, so both forward buttons are disabled.
  next_->setEnabled(page_ + 1 < count);
  last_->setEnabled(page_ + 1 < count);
}

void PreviewWindow::pageSetup() {
  if (!report_.relayout) return;
  // The dialog starts from the setup the current pages were laid out on and edits this copy;
  // cancelling leaves report_ untouched.
  PageSetup setup = report_.setup;
  if (!dialogs_.pageSetup(setup)) return;
  // If relayout throws, report_ is kept as it was and the error is shown with the exception
  // attached.
  try {
    report_ = report_.relayout(setup);
  } catch (const std::exception& e) {
    dialogs_.error(QStringLiteral("Ukuran kertas dan margin itu tidak dapat dipakai. Pilih ukuran kertas atau margin lain."), e);
    return;
  }
  // The old page and item indices mean nothing in the new layout, so the search is reset and the
  // first page is shown.
  foundPage_ = foundItem_ = -1;
  showPage(0);
}

void PreviewWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  // Full-page mode puts the painter's origin at the paper's corner rather than the printable
  // area's, which matches the page coordinates.
  printer.setFullPage(true);
  printer.setDocName(report_.name);
  if (!dialogs_.choosePrinter(printer)) return;
  if (!paintReport(report_, printer))
    dialogs_.error(QStringLiteral("Laporan tidak dapat dicetak"));
}

void PreviewWindow::exportToPdf() {
  const QString path =
      dialogs_.saveFileOfType(QStringLiteral("PDF (*.pdf)"), dialogs_.officeFolder(), QStringLiteral(".pdf"));
  // An empty path means the save dialog was cancelled.
  if (path.isEmpty()) return;
  QString error;
  // The error message gives the path with the platform's separators, plus the detail exportPdf
  // wrote.
  if (!exportPdf(report_, path, &error))
    dialogs_.error(platform::withDetail(QStringLiteral("PDF tidak dapat disimpan ke %1. Pilih folder lain atau periksa "
                                                       "ruang kosong disk, lalu coba lagi.")
                                            .arg(QDir::toNativeSeparators(path)),
                                        error));
}

}  // namespace reports
