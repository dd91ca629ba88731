#pragma once
// The list grid of the list windows: a read-only table over the rows a statement returned.
// Columns follow the statement's columns; titles and widths are given by position (a column
// beyond the given titles is titled with its column name), and the first column shows the
// 1-based number of its row instead of its value (a grid can turn that off). A grid with two-level
// titles splits each title at " | ": neighbouring columns with the same upper part share one
// upper title cell, and a title without " | " fills both levels.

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
  void setRowNumbers(bool shown);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QStringList titles_;
  std::vector<store::Row> rows_;
  bool rowNumbers_ = true;
};

// The two levels of a title: the upper part before " | " (empty when the title has none) and
// the lower part after it.
struct TitleLevels {
  QString upper;
  QString lower;
};
TitleLevels titleLevels(const QString& title);

class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr);

  // Shows `rows` with the column names `fields`; titles and widths (pixels) by position.
  void setContents(const QStringList& fields, const std::vector<store::Row>& rows, const QStringList& titles,
                   const QVector<int>& widths);
  void clear();
  // The first column shows its own values instead of the row numbers.
  void hideRowNumbers();
  // Titles are shown on two levels (see above).
  void useTwoLevelTitles();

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
