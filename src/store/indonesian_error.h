#pragma once
// An error the program words itself, in Indonesian, for the user: its text is the whole message
// a handler shows. Any other error's text is the system's own (SQLite, the file system, a
// library) and only follows the handler's own Indonesian sentence as a detail line
// (platform::Dialogs::error).

#include <QString>
#include <stdexcept>

namespace store {

class IndonesianError : public std::runtime_error {
 public:
  explicit IndonesianError(const QString& text) : std::runtime_error(text.toStdString()) {}
  using std::runtime_error::runtime_error;
};

}  // namespace store
