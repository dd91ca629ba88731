#pragma once
// Writes a resource of the program (a report template) into a file.

#include <QString>

namespace app {

// Copies the resource `resource` into `target`, replacing it (a link there as a link, never
// what it points to). False with the error's text when the file cannot be written.
bool writeResource(const QString& resource, const QString& target, QString* error);

}  // namespace app
