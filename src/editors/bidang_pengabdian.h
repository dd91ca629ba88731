#pragma once
// Window Form16 ("Form16"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm16 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm16(app::Application& application);
};
