#pragma once
// Real disks and folders in the states the program must meet: a small disk filled up on demand,
// and a folder the program cannot remove. Both need what the system lets the test do: mounting
// (root on Linux) or, for a user whom permissions bind, a folder closed to writing.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

// A folder whose own small disk is filled up on demand: a real full disk, where the system lets the
// test make one (root on Linux).
struct SmallDisk {
  QTemporaryDir dir;
  bool mounted = false;
  explicit SmallDisk(const char* size = "2m") {
#ifdef Q_OS_LINUX
    mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                                          (QByteArray("size=") + size).constData()) == 0;
#endif
  }
  ~SmallDisk() {
#ifdef Q_OS_LINUX
    if (mounted) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
#endif
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // Writes a filler file until the disk has no room left.
  void fill() const {
    QFile filler(dir.filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  // Gives the disk its room back.
  void empty() const { QFile::remove(dir.filePath("filler")); }
};

// A folder at `path`, holding a file, that no program of this user can remove while this lives:
// for root a disk of its own mounted there (a mount point is never removed), for anyone else a
// folder closed to writing. `made` is false where the system allows neither; `entry` is what a
// removal stops at (the folder itself, or the file it keeps).
struct UnremovableFolder {
  QString path;
  QString entry;
  bool made = false;
  bool mounted = false;
  explicit UnremovableFolder(const QString& at) : path(at) {
    if (!QDir().mkpath(path)) return;
#ifdef Q_OS_LINUX
    if (::geteuid() == 0) {
      mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=64k") == 0;
      made = mounted && writeFile();
      entry = path;
      return;
    }
#endif
    made = writeFile() && QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner) && !stillWritable();
    entry = QDir(path).filePath(QStringLiteral("isi"));
  }
  ~UnremovableFolder() { release(); }
  UnremovableFolder(const UnremovableFolder&) = delete;
  UnremovableFolder& operator=(const UnremovableFolder&) = delete;
  // Lets the folder be removed again.
  void release() {
#ifdef Q_OS_LINUX
    if (mounted) ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
#endif
    mounted = false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

 private:
  bool writeFile() const {
    QFile file(QDir(path).filePath(QStringLiteral("isi")));
    return file.open(QIODevice::WriteOnly) && file.write("isi") == 3;
  }
  bool stillWritable() const {
    QFile probe(QDir(path).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.remove();
    return true;
  }
};
