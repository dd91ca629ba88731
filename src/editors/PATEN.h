#pragma once
// Window Form6 ("KARYA TEKNOLOGI (PATEN)"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm6 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm6(app::Application& application);
};
