#pragma once
// The list grid of the list windows: a read-only table over the rows a statement returned.
// Columns follow the statement's columns; titles and widths are given by position (a column
// beyond the given titles is titled with its column name), and the first column shows the
// 1-based number of its row instead of its value.

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <vector>

#include "store/query.h"

namespace platform {

class GridModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles);
  void clear();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QStringList titles_;
  std::vector<store::Row> rows_;
};

class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr);

  // Shows `rows` with the column names `fields`; titles and widths (pixels) by position.
  void setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles,
                   const QVector<int>& widths);
  void clear();

  int rowCount() const;
  // The text a cell shows.
  QString cellText(int row, int column) const;
  QString title(int column) const;

 signals:
  void mousePressed();
  void keyReleased();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  GridModel* model_;
};

}  // namespace platform
