#pragma once
// The art-work form: a professor output form (see editors/output_form.h).

#include "editors/output_form.h"

class TForm7 : public editors::OutputForm {
  Q_OBJECT
 public:
  explicit TForm7(app::Application& application);
};
