/*
 * Builds the patent form as an output form over the store's patent description.
 */
#include "editors/PATEN.h"

TForm6::TForm6(app::Application& application) : editors::OutputForm(application, store::patentForm()) {}
