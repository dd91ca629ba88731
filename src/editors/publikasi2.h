#pragma once
// Window Form8 ("PUBLIKASI ILMIAH PROFESOR"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm8 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm8(app::Application& application);
};
