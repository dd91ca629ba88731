#pragma once
// Window Form7 ("KARYA SENI MONOMENTAL"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm7 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm7(app::Application& application);
};
