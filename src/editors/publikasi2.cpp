/*
 * Journal publication form: an OutputForm built from the journalPublicationForm shape.
 */
#include "editors/publikasi2.h"

TForm8::TForm8(app::Application& application) : editors::OutputForm(application, store::journalPublicationForm()) {}
