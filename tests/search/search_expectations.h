#pragma once
// What the search tests compare the windows with: the list statement as the office always ran
// it, its rows, and the items of a box.

#include <QList>
#include <QString>
#include <QStringList>

#include "store/level.h"

class QComboBox;

namespace searchx {

inline const QString kAll = QStringLiteral("Tampilkan Semua");

QStringList items(const QComboBox* box);

// The list statement of the level with the typed values pasted between double quotes (the
// generated names and units hold none). With "Tampilkan Semua" at the coordinator level the
// faculty test falls away.
QString listStatement(const QString& recordType, const QString& columns, store::LevelId level,
                      const QString& faculty, const QString& institution, const QString& name);

// The rows of `sql`, the first column showing the row's number as the grid does.
QList<QStringList> rowsOf(const QString& database, const QString& sql);

// The rows without their numbers, each joined to one text, sorted.
QStringList sortedWithoutNumbers(QList<QStringList> rows);

}  // namespace searchx
