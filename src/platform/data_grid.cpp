#include "platform/data_grid.h"

#include <QHeaderView>

namespace platform {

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

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(titles_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  if (index.column() == 0) return QString::number(index.row() + 1);
  const store::Row& row = rows_[size_t(index.row())];
  return size_t(index.column()) < row.size() ? row[size_t(index.column())].toString() : QString();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section < titles_.size() ? titles_[section] : QVariant();
  return section + 1;
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->hide();
  QFont cells(QStringLiteral("Times New Roman"));
  cells.setPointSize(11);
  setFont(cells);
  QFont titles = cells;
  titles.setBold(true);
  horizontalHeader()->setFont(titles);
}

void DataGrid::setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles,
                           const QVector<int>& widths) {
  model_->setContents(fields, rows, titles);
  for (int c = 0; c < widths.size() && c < model_->columnCount(); ++c) setColumnWidth(c, widths[c]);
}

void DataGrid::clear() { model_->clear(); }

int DataGrid::rowCount() const { return model_->rowCount(); }

QString DataGrid::cellText(int row, int column) const {
  return model_->data(model_->index(row, column)).toString();
}

QString DataGrid::title(int column) const { return model_->headerData(column, Qt::Horizontal).toString(); }

void DataGrid::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  emit mousePressed();
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  emit keyReleased();
}

}  // namespace platform
