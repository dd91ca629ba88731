#pragma once
// What Qt and the system keep for a user (the file dialogs' history, caches) goes, for a
// benchmark and the programs it launches, into a home of its own, removed when the benchmark
// ends: the home of whoever runs it stays as it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace bench {

// Called at the start of main, before Qt starts.
inline void useOwnHome() {
  static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kompilasi-bench-home-XXXXXX"));
  if (!home.isValid()) return;
  const QByteArray path = QFile::encodeName(home.path());
  qputenv("HOME", path);
  qputenv("XDG_CONFIG_HOME", path + "/.config");
  qputenv("XDG_CACHE_HOME", path + "/.cache");
  qputenv("XDG_DATA_HOME", path + "/.local/share");
  qputenv("XDG_STATE_HOME", path + "/.local/state");
}

}  // namespace bench
