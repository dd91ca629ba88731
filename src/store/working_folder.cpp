#include "store/working_folder.h"

#include <QDir>
#include <QFileInfo>

namespace store {

WorkingFolder::WorkingFolder(const QString& root) : root_(QDir::cleanPath(root)) {}

QString WorkingFolder::defaultRoot() {
  const QString fromEnvironment = qEnvironmentVariable("KOMPILASI_WINDATA");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
#ifdef Q_OS_WIN
  return QStringLiteral("C:/windata");
#else
  return QDir::homePath() + QStringLiteral("/windata");
#endif
}

QString WorkingFolder::file(const QString& name) const { return root_ + QLatin1Char('/') + name; }

bool WorkingFolder::lock() {
  if (!QDir().mkpath(root_)) return false;
  lock_ = std::make_unique<QLockFile>(file(QStringLiteral("kompilasi.lock")));
  lock_->setStaleLockTime(0);  // a lock is stale only when its program no longer runs
  if (lock_->tryLock(0)) return true;
  lock_.reset();
  return false;
}

bool WorkingFolder::prepare() {
  QDir(compileFolder()).removeRecursively();
  QDir dir;
  return dir.mkpath(root_) && dir.mkpath(dataFolder()) && dir.mkpath(compileFolder()) &&
         dir.mkpath(compileResultFolder());
}

QString findWorkingFile(const QString& programFolder, const Level& level) {
  QDir dir(programFolder);
  const QString suffix = QLatin1Char('.') + level.workingFileExtension;
  const QFileInfoList files =
      dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files)
    if (f.fileName().endsWith(suffix, Qt::CaseInsensitive) && f.fileName().size() > suffix.size())
      return f.fileName();
  return {};
}

}  // namespace store
