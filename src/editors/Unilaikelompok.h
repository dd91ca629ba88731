#pragma once
// Window Rnilaikelompok ("Rnilaikelompok"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TRnilaikelompok : public PendingForm {
  Q_OBJECT
 public:
  explicit TRnilaikelompok(app::Application& application);
};
