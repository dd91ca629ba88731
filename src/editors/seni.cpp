/*
 * Art-work form: an OutputForm built from the artWorkForm shape description.
 */
#include "editors/seni.h"

TForm7::TForm7(app::Application& application) : editors::OutputForm(application, store::artWorkForm()) {}
