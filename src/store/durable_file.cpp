#include "store/durable_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "store/safe_remove.h"

namespace store {
namespace {

bool failWith(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

QString systemError(const QString& path) {
  return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

bool flushFile(const QString& path, QString* error) {
#ifdef Q_OS_WIN
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) return failWith(error, f.errorString());
  if (_commit(f.handle()) != 0) return failWith(error, systemError(path));
  return true;
#else
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failWith(error, systemError(path));
  const bool synced = ::fsync(fd) == 0;
  const QString failure = synced ? QString() : systemError(path);
  ::close(fd);
  return synced || failWith(error, failure);
#endif
}

bool flushFolder(const QString& folder, QString* error) {
#ifdef Q_OS_WIN
  // NTFS records renames in its own journal; a folder cannot be flushed like a file there.
  Q_UNUSED(folder);
  Q_UNUSED(error);
  return true;
#else
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failWith(error, systemError(folder));
  // Some file systems cannot flush a folder (EINVAL): their renames are as durable as they get.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const QString failure = synced ? QString() : systemError(folder);
  ::close(fd);
  return synced || failWith(error, failure);
#endif
}

bool renameOver(const QString& source, const QString& target, QString* error) {
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), ec);
  return !ec || failWith(error, QString::fromStdString(ec.message()));
}

bool replaceDurably(const QString& source, const QString& target, QString* error) {
  const QString folder = QFileInfo(target).absolutePath();
  if (!flushFile(source, error) || !flushFolder(folder, error)) return false;
  return renameOver(source, target, error) && flushFolder(folder, error);
}

bool linkAside(const QString& file, const QString& aside) {
  std::error_code ec;
  std::filesystem::create_hard_link(QFile::encodeName(file).toStdString(), QFile::encodeName(aside).toStdString(), ec);
  return !ec;
}

void removeScratchDatabase(const QString& database) {
  // The names are the program's: whatever stands there goes, a folder too, a link as the link.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    removeEntryWithoutFollowingLinks(database + QLatin1String(suffix));
}

QString journalThatIsNoFile(const QString& database) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString journal = database + QLatin1String(suffix);
    const QFileInfo found(journal);
    // A dangling link says nothing is there, and SQLite passes it over.
    if (found.exists() && (found.isSymLink() || !found.isFile())) return journal;
  }
  return {};
}

}  // namespace store
