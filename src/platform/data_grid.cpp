/*
 * Two parts work together here. GridModel keeps its own copy of the column titles and the rows;
 * each change resets the model, so the views drop whatever they showed before. DataGrid puts that
 * model into a read-only table in which one whole row is selected at a time, and it sets column
 * widths by position once the contents are in place. useTwoLevelTitles swaps in TwoLevelHeader,
 * which uses titleLevels to split each title for drawing. Presses and key releases are passed to
 * the table first, then announced as signals.
 */
#include "platform/data_grid.h"

#include <QFontMetrics>

#include <QHeaderView>
#include <QPainter>

namespace platform {
namespace {

// titleLevels splits only at the first occurrence of this separator.
const QString kLevelSeparator = QStringLiteral(" | ");

// A horizontal header drawing each title on two levels, the upper part spanning the
// neighbouring columns that share it.
class TwoLevelHeader : public QHeaderView {
 public:
  explicit TwoLevelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  // Double height, so that each of the two levels gets the height of a one-line header.
  QSize sectionSizeFromContents(int logicalIndex) const override {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(2 * size.height());
    return size;
  }

  // In a group of neighbours, each section draws the whole shared upper cell across the group.
  // Example: with titles "Nilai | UTS", "Nilai | UAS", "Nama", section 1 walks back to first = 0
  // and keeps last = 1, so "Nilai" spans both columns. "Nama" has no upper part and fills the full
  // height.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const TitleLevels levels = titleLevels(title(logicalIndex));
    if (levels.upper.isEmpty()) {
      paintCell(painter, rect, levels.lower, logicalIndex);
      return;
    }
    // The lower cell takes what is left over, so an odd height of 41 gives an upper cell of 20 and
    // a lower cell of 21.
    const int half = rect.height() / 2;
    int first = logicalIndex;
    while (first > 0 && titleLevels(title(first - 1)).upper == levels.upper) --first;
    int last = logicalIndex;
    while (last + 1 < count() && titleLevels(title(last + 1)).upper == levels.upper) ++last;
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    paintCell(painter, QRect(left, rect.top(), right - left, half), levels.upper, logicalIndex);
    paintCell(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), levels.lower,
              logicalIndex);
  }

 private:
  QString title(int section) const { return model()->headerData(section, orientation()).toString(); }

  // Save and restore keep the clip to this cell from leaking into the painting of the next
  // section.
  void paintCell(QPainter* painter, const QRect& rect, const QString& text, int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
  }
};

}  // namespace

// Example: "A | B | C" gives upper "A" and lower "B | C". A title without the separator gives an
// empty upper part and the whole title as the lower part.
TitleLevels titleLevels(const QString& title) {
  const int at = title.indexOf(kLevelSeparator);
  if (at < 0) return {QString(), title};
  return {title.left(at), title.mid(at + kLevelSeparator.size())};
}

// Titles start as the field names and are replaced position by position. With fields a, b, c and
// titles X, Y the result is X, Y, c. Titles beyond the number of fields are ignored.
void GridModel::setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles) {
  beginResetModel();
  titles_ = fields;
  for (int c = 0; c < titles_.size() && c < titles.size(); ++c) titles_[c] = titles[c];
  rows_ = rows;
  endResetModel();
}

void GridModel::clear() {
  beginResetModel();
  titles_.clear();
  rows_.clear();
  endResetModel();
}

// A full reset, because the text of the first column changes in every row.
void GridModel::setRowNumbers(bool shown) {
  beginResetModel();
  rowNumbers_ = shown;
  endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(titles_.size()); }

// Only the display role has data. With row numbers shown, row 0 shows "1" in place of its first
// value. A row shorter than the column count shows empty text in its missing cells.
QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  if (index.column() == 0 && rowNumbers_) return QString::number(index.row() + 1);
  const store::Row& row = rows_[size_t(index.row())];
  return size_t(index.column()) < row.size() ? row[size_t(index.column())].displayText() : QString();
}

// The vertical header shows section + 1; DataGrid hides it anyway.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section < titles_.size() ? titles_[section] : QVariant();
  return section + 1;
}

// The grid is the model's parent, so the model goes when the grid goes.
DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->hide();
  // Columns given a width of one pixel are kept out of sight; the header must not widen them.
  horizontalHeader()->setMinimumSectionSize(1);
  QFont cells(QStringLiteral("Times New Roman"));
  cells.setPointSize(11);
  setFont(cells);
  QFont titles = cells;
  titles.setBold(true);
  horizontalHeader()->setFont(titles);
  // Rows as high as their text needs, so that a list window shows as many as it can.
  verticalHeader()->setDefaultSectionSize(QFontMetrics(cells).height() + 6);
}

// Widths are set after the model reset, so they apply to the new columns. Extra widths are
// ignored, and columns without a width keep the header's default.
void DataGrid::setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles,
                           const QVector<int>& widths) {
  model_->setContents(fields, rows, titles);
  for (int c = 0; c < widths.size() && c < model_->columnCount(); ++c) setColumnWidth(c, widths[c]);
}

void DataGrid::clear() { model_->clear(); }

void DataGrid::hideRowNumbers() { model_->setRowNumbers(false); }

// The bold font is read before the old header is replaced. The minimum of one pixel is set again
// because the new header starts with its own default minimum, which would widen the hidden
// columns.
void DataGrid::useTwoLevelTitles() {
  const QFont titles = horizontalHeader()->font();
  auto* header = new TwoLevelHeader(this);
  setHorizontalHeader(header);
  header->setFont(titles);
  header->setMinimumSectionSize(1);
}

int DataGrid::rowCount() const { return model_->rowCount(); }

// The text goes through data(), so column 0 gives the row number while numbers are shown.
QString DataGrid::cellText(int row, int column) const {
  return model_->data(model_->index(row, column)).toString();
}

QString DataGrid::title(int column) const { return model_->headerData(column, Qt::Horizontal).toString(); }

// The table handles the press first, so the selection made by the press is in place when
// mousePressed reaches its receivers.
void DataGrid::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  emit mousePressed();
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  emit keyReleased();
}

}  // namespace platform
