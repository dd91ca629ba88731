// Creates an empty working database file for a new office:
//   kompilasi-newdb <koordinator|universitas|fakultas> <folder> [name]
// writes <folder>/<name>.<extension of the level> (name "kantor" unless given), holding
// "ds.dat" with the empty table xy. An existing file is never replaced.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "store/level.h"
#include "store/new_office.h"

// Checks the arguments, resolves the level and refuses a missing folder, a path that is not a
// folder or an existing target before calling createEmptyWorkingFile. Exit code 2 means too few
// arguments or a std::exception thrown inside the try block, 1 means every refused or failed
// write, and 0 means success, with only the created path printed on stdout.
int main(int argc, char** argv) {
  QCoreApplication qtApp(argc, argv);
  const QStringList args = qtApp.arguments();
  // args[0] is the program path, so fewer than three entries means the level or the folder is
  // missing; a fifth or later entry is ignored.
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: kompilasi-newdb <koordinator|universitas|fakultas> <folder> [name]\n");
    return 2;
  }
  try {
    const store::Level& level = store::levelByName(args[1]);
    const QString name = args.size() > 3 ? args[3] : QStringLiteral("kantor");
    const QString folder = args[2];
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists()) {
      std::fprintf(stderr,
                   "kompilasi-newdb: the folder %s does not exist; create it first (mkdir -p \"%s\") or name an "
                   "existing folder\n",
                   qPrintable(folder), qPrintable(folder));
      return 1;
    }
    if (!folderInfo.isDir()) {
      std::fprintf(stderr, "kompilasi-newdb: %s is not a folder; name the folder the new file goes into\n",
                   qPrintable(folder));
      return 1;
    }
    // With folder "f", no name given and a level extension "ext", the target is f/kantor.ext.
    const QString target = QDir(folder).filePath(name + QLatin1Char('.') + level.workingFileExtension);
    if (QFileInfo::exists(target)) {
      std::fprintf(stderr, "%s exists already; it is left as it is\n", qPrintable(target));
      return 1;
    }
    const store::ArchiveResult r = store::createEmptyWorkingFile(target);
    // The result tests false on failure and then carries its message in error.
    if (!r) {
      std::fprintf(stderr, "kompilasi-newdb: %s cannot be written: %s\n", qPrintable(target), qPrintable(r.error));
      return 1;
    }
    std::printf("%s\n", qPrintable(target));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
