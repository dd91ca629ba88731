#pragma once
// Window Form11 ("Form11"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm11 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm11(app::Application& application);
};
