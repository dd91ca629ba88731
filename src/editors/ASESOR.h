#pragma once
// Window Form10 ("IDENTITAS ASESOR"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm10 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm10(app::Application& application);
};
