#pragma once
// One evidence file slot of an editor window: a caption, the stored name, and the upload,
// download and clear icons. Every editor builds its slots from this class; the object names of
// the controls follow the numbering of the window that holds them. The download icon is shown
// exactly while a name is stored.

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

// Object names of the controls of one slot; an empty name leaves that control out.
struct EvidenceSlotNames {
  QString nameEdit;  // holds the stored name
  QString upload;
  QString download;
  QString clear;
  QString caption;  // label with the document kind or the slot's caption
};

class EvidenceSlotRow : public QWidget {
  Q_OBJECT
 public:
  explicit EvidenceSlotRow(const EvidenceSlotNames& names, const QString& caption = QString(),
                           QWidget* parent = nullptr);

  QString storedName() const;
  // Shows the name; the download icon is visible while it is not empty.
  void setStoredName(const QString& name);
  void setCaption(const QString& caption);
  // A slot that only offers its file: upload and clear are disabled.
  void setReadOnly(bool readOnly);
  // Shows or hides the three icons together (kinds whose layout has no such slot).
  void setIconsVisible(bool visible);

  QLineEdit* nameEdit() const { return name_; }
  QLabel* captionLabel() const { return caption_; }
  QPushButton* uploadButton() const { return upload_; }
  QPushButton* downloadButton() const { return download_; }
  QPushButton* clearButton() const { return clear_; }

 signals:
  void uploadRequested();
  void downloadRequested();
  void clearRequested();

 private:
  void updateDownloadIcon();

  QLabel* caption_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* upload_ = nullptr;
  QPushButton* download_ = nullptr;
  QPushButton* clear_ = nullptr;
  bool iconsVisible_ = true;
};

}  // namespace editors
