#pragma once
// Window Form12 ("Cek List"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm12 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm12(app::Application& application);
};
