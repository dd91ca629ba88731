#pragma once
// The lecturer report form "LAPORAN KINERJA DOSEN": an identity block, the lecturer's education
// activities and the two declarations. The program never previews or prints it; it is kept as
// the description of its bands, whose title band height the main window's hidden button sets.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "reports/engine/dataset.h"

namespace app {
class Application;
}

class TRnilaikelompok {
 public:
  struct Band {
    QString name;
    int height;        // pixels
    QStringList items;  // captions and fields, top to bottom
  };

  explicit TRnilaikelompok(app::Application& application);

  const std::vector<Band>& bands() const { return bands_; }
  const Band* band(const QString& name) const;
  // The title band `QRBand1`: 176 as designed; 1550 shows its lower items.
  void setTitleBandHeight(int height);
  int titleBandHeight() const { return band(QStringLiteral("QRBand1"))->height; }

  // The datasets the form reads: the office or lecturer record of the header, and the
  // education, research, community-service and supporting performance rows of the period.
  reports::Dataset header;
  std::array<reports::Dataset, 4> performanceRows;

 private:
  std::vector<Band> bands_;
};
