#pragma once
// Windows whose behaviour has not been built yet: each exists from start-up, with its name,
// so that the program unit can create every window in its order.

#include <QWidget>

namespace app {
class Application;
}

// A window not built yet: its caption and a "Kembali" button back to the main window.
class PendingForm : public QWidget {
 public:
  PendingForm(app::Application& application, const QString& objectName, const QString& caption);
};

#define KOMPILASI_PENDING_FORM(Class, Object, Caption) \
  class Class : public PendingForm {                  \
   public:                                            \
    explicit Class(app::Application& a) : PendingForm(a, QStringLiteral(Object), QStringLiteral(Caption)) {} \
  };

KOMPILASI_PENDING_FORM(TForm2, "Form2", "IDENTITAS DOSEN")
KOMPILASI_PENDING_FORM(TForm4, "Form4", "PROSIDING INTERNASIONAL")
KOMPILASI_PENDING_FORM(TForm6, "Form6", "KARYA TEKNOLOGI (PATEN)")
KOMPILASI_PENDING_FORM(TForm7, "Form7", "KARYA SENI MONOMENTAL")
KOMPILASI_PENDING_FORM(TForm8, "Form8", "PUBLIKASI ILMIAH PROFESOR")
KOMPILASI_PENDING_FORM(TForm10, "Form10", "IDENTITAS ASESOR")
KOMPILASI_PENDING_FORM(TForm11, "Form11", "Form11")
KOMPILASI_PENDING_FORM(TForm12, "Form12", "Cek List")
KOMPILASI_PENDING_FORM(TForm14, "Form14", "Form14")
KOMPILASI_PENDING_FORM(TForm16, "Form16", "Form16")
KOMPILASI_PENDING_FORM(TRnilaikelompok, "Rnilaikelompok", "Rnilaikelompok")
KOMPILASI_PENDING_FORM(TForm18, "Form18", "Kesimpulan dan Cetak")

#undef KOMPILASI_PENDING_FORM
