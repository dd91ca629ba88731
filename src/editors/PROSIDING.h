#pragma once
// The international proceedings form: a professor output form (see editors/output_form.h).

#include "editors/output_form.h"

class TForm4 : public editors::OutputForm {
  Q_OBJECT
 public:
  explicit TForm4(app::Application& application);
};
