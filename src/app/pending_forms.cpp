#include "app/pending_forms.h"

PendingForm::PendingForm(const QString& objectName, const QString& caption) {
  setObjectName(objectName);
  setWindowTitle(caption);
}
