#pragma once
// Window Form4 ("PROSIDING INTERNASIONAL"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm4 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm4(app::Application& application);
};
