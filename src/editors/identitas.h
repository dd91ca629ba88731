#pragma once
// Window Form2 ("IDENTITAS DOSEN"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm2 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm2(app::Application& application);
};
