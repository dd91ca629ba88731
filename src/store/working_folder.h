#pragma once
// The working folder of a run ("C:\windata" on Windows, $HOME/windata elsewhere;
// KOMPILASI_WINDATA overrides it) and the working database file beside the program.

#include <QLockFile>
#include <QString>
#include <memory>

#include "store/level.h"

namespace store {

class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& root);
  static QString defaultRoot();

  QString root() const { return root_; }
  QString file(const QString& name) const;
  QString database() const { return file(QStringLiteral("ds.dat")); }
  QString dataFolder() const { return file(QStringLiteral("data")); }
  QString compileFolder() const { return file(QStringLiteral("kompi")); }
  QString compileResultFolder() const { return file(QStringLiteral("kompi/hasil")); }

  // Takes the lock that keeps a second running program (of any level) out of this folder.
  // Creates the folder itself when missing. False when another program holds the lock.
  bool lock();
  void unlock() { lock_.reset(); }

  // Empties the compilation scratch folder and creates the folders of a run.
  bool prepare();

 private:
  QString root_;
  std::unique_ptr<QLockFile> lock_;
};

// The working database file of `level` in `programFolder`: the first file, in name order,
// whose extension is the level's, compared without regard to case. Empty when there is none.
QString findWorkingFile(const QString& programFolder, const Level& level);

}  // namespace store
