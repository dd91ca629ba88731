#pragma once
// The journal publication form: a professor output form (see editors/output_form.h).

#include "editors/output_form.h"

class TForm8 : public editors::OutputForm {
  Q_OBJECT
 public:
  explicit TForm8(app::Application& application);
};
