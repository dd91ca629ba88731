#pragma once
// Window Form18 ("Kesimpulan dan Cetak"): created at start with every other window; not built yet.

#include "app/pending_forms.h"

class TForm18 : public PendingForm {
  Q_OBJECT
 public:
  explicit TForm18(app::Application& application);
};
