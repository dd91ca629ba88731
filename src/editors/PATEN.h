#pragma once
// The patent form: a professor output form (see editors/output_form.h).

#include "editors/output_form.h"

class TForm6 : public editors::OutputForm {
  Q_OBJECT
 public:
  explicit TForm6(app::Application& application);
};
