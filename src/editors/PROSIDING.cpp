/*
 * Builds the proceedings form as an output form over the store's proceedings description.
 */
#include "editors/PROSIDING.h"

TForm4::TForm4(app::Application& application) : editors::OutputForm(application, store::proceedingsForm()) {}
