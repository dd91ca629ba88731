/*
 * Builds the conclusion menu window: an editable choice between two conclusion kinds, and two
 * "Cetak" buttons in one grid cell, with the choice deciding which one shows. The
 * lecturer-conclusion button checks whether the login's conclusion record exists and notes that in
 * hidden labels. It then opens the conclusion view, and afterwards adds an empty record if none
 * was found. The other button opens the checklist mode for the login position's special
 * obligations. "Kembali" deletes the photo only when Edit1 names it.
 */
#include "editors/profesor.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/UTAMA2.h"
#include "app/application.h"
#include "app/failure_text.h"
#include "editors/bidang_pengabdian.h"
#include "reports/KESIMPULAN.h"
#include "store/lecturer_conclusion.h"
#include "store/xy_table.h"

namespace {

const QString kLecturerConclusion = QStringLiteral("Kesimpulan Kinerja Dosen");
const QString kSpecialObligations = QStringLiteral("Kesimpulan Kewajiban Khusus");

// Names the widget and returns it, so creating, naming and placing a widget fit in one expression.
template <class T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

TForm18::TForm18(app::Application& application) : app_(application) {
  setObjectName(QStringLiteral("Form18"));
  setWindowTitle(QStringLiteral("Kesimpulan dan Cetak Laporan"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QGridLayout(this);
  layout->addWidget(named(new QLabel(QStringLiteral("Pilih jenis kesimpulan dan laporan"), this), "Label1"), 0, 0, 1, 2);
  ComboBox1 = named(new QComboBox(this), "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({kLecturerConclusion, kSpecialObligations});
  layout->addWidget(ComboBox1, 1, 0, 1, 2);
  BitBtn2 = named(new QPushButton(QStringLiteral("Kembali"), this), "BitBtn2");
  BitBtn3 = named(new QPushButton(QStringLiteral("Cetak"), this), "BitBtn3");
  BitBtn1 = named(new QPushButton(QStringLiteral("Cetak"), this), "BitBtn1");
  layout->setRowStretch(2, 1);  // the prompt and the choice at the top, the buttons at the bottom
  layout->addWidget(BitBtn2, 3, 0);
  layout->addWidget(BitBtn3, 3, 1);
  layout->addWidget(BitBtn1, 3, 1);  // the same place as BitBtn3; one of them shows
  BitBtn1->hide();
  Label2 = named(new QLabel(this), "Label2");
  Label3 = named(new QLabel(this), "Label3");
  Label4 = named(new QLabel(this), "Label4");
  // Edit1 starts with its design text, so photoFile() stays empty until setPhotoFile() runs.
  Edit1 = named(new QLineEdit(QStringLiteral("Edit1"), this), "Edit1");
  for (QWidget* hidden : std::initializer_list<QWidget*>{Label2, Label3, Label4, Edit1}) hidden->hide();
  setFixedSize(291, 142);

  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &TForm18::ComboBox1Select);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm18::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm18::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm18::BitBtn2Click);
}

QString TForm18::photoFile() const {
  const QString ownPhoto = app_.programFile(QStringLiteral("ft.jpg"));
  // Matching the exact path means any other text in Edit1 never leads BitBtn2Click to delete a
  // file.
  return Edit1->text() == ownPhoto ? ownPhoto : QString();
}

void TForm18::setPhotoFile() { Edit1->setText(app_.programFile(QStringLiteral("ft.jpg"))); }

// The box is editable, so text matching neither kind leaves the button visibility unchanged.
void TForm18::ComboBox1Select() {
  const QString kind = ComboBox1->currentText();
  if (kind == kLecturerConclusion) {
    BitBtn3->show();
    BitBtn1->hide();
  } else if (kind == kSpecialObligations) {
    BitBtn1->show();
    BitBtn3->hide();
  }
}

void TForm18::BitBtn3Click() {
  // Cleared first, so a label left from an earlier click cannot make the check after the view
  // opens skip adding the record.
  for (QLabel* l : {Label2, Label3, Label4}) l->clear();
  const app::LoginContext context = app_.form1()->loginContext();
  const store::ConclusionKey key{context.lecturerId, context.year, context.semester};
  try {
    store::Connection& connection = app_.form1()->ZConnection1;
    connection.connect();
    // A non-empty Label2 is the only marker that the record exists; it is read again once the view
    // has opened.
    if (store::lecturerConclusionExists(connection, key)) {
      Label2->setText(xy::type::kConclusion);
      Label3->setText(key.year);
      Label4->setText(key.semester);
    }
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Kesimpulan dosen tidak dapat dibaca"), e), e);
    return;
  }
  // The view loads the login lecturer's own record through its own loading.
  if (!app_.form9()->showConclusion({key.lecturerId, key.year, key.semester}, QString())) return;
  hide();
  // Example: no record for this year and semester leaves Label2 empty, so an empty conclusion is
  // added after the view shows.
  if (!Label2->text().isEmpty()) return;
  try {
    store::addEmptyLecturerConclusion(app_.form1()->ZConnection1, key);
  } catch (const std::exception&) {
    // An empty conclusion record that cannot be added is not worth a message.
  }
}

void TForm18::BitBtn1Click() {
  // Example: position "abc" gives the type "KEWAJIBAN KHUSUS ABC".
  const QString type = QStringLiteral("KEWAJIBAN KHUSUS ") + app_.form1()->loginContext().position.toUpper();
  // The checklist mode sets the record type and hides this menu.
  try {
    app_.form16()->showChecklistMode(TForm16::ChecklistOpener::ConclusionMenu, type, type);
  } catch (const std::exception& e) {
    app_.dialogs().error(app::databaseFailure(QStringLiteral("Daftar wajib khusus tidak dapat dibuka"), e), e);
  }
}

void TForm18::BitBtn2Click() {
  // Deletes only the file photoFile() confirms, and nothing when Edit1 still holds its design
  // text.
  if (const QString photo = photoFile(); !photo.isEmpty()) QFile::remove(photo);
  app_.form1()->show();
  hide();
}

// Unlike "Kembali", closing the window leaves the photo file in place.
void TForm18::FormClose() {
  app_.form1()->show();
  hide();
}

