/*
 * Lists the entries of one folder that match a name pattern, sorted by name without regard to
 * case, as name and path pairs. The level overload passes the level's submission pattern as the
 * mask, and names() keeps only the names, in the same order.
 */
#include "compile/submission_files.h"

#include <QDir>
#include <QFileInfo>

namespace compile {

std::vector<SubmissionFile> listSubmissionFiles(const QString& folder, const QString& mask) {
  std::vector<SubmissionFile> files;
  if (folder.isEmpty()) return files;
  const QDir dir(folder);
  const QFileInfoList entries =
      dir.entryInfoList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries)
    if (!entry.fileName().startsWith(QLatin1String("._")))
      files.push_back({entry.completeBaseName(), entry.filePath()});
  return files;
}

std::vector<SubmissionFile> listSubmissionFiles(const QString& folder, const store::Level& level) {
  return listSubmissionFiles(folder, level.submissionPattern());
}

QStringList names(const std::vector<SubmissionFile>& files) {
  QStringList list;
  for (const SubmissionFile& f : files) list << f.name;
  return list;
}

}  // namespace compile
