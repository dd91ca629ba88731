#pragma once
// Window Form14 ("Form14"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm14 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm14(app::Application& application);
};
