#pragma once
// The submission files of a folder: the working database files of the level below, gathered by
// the compiling office in one folder.

#include <QString>
#include <QStringList>
#include <vector>

#include "store/level.h"

namespace compile {

struct SubmissionFile {
  QString name;  // the entry's name without its last extension, as the window lists it
  QString path;  // the entry itself
};

// Every entry of `folder` that matches `mask` ("*.ext1"; compared without regard to case, as
// the file system of the offices does), in name order. No attribute test is made: a folder
// whose name matches is listed like a file (and later refused). Names beginning with "._" are
// passed over, as the start passes them over: a Mac leaves such a file of its own beside every
// file of a USB stick it opened. An empty or missing folder lists nothing.
std::vector<SubmissionFile> listSubmissionFiles(const QString& folder, const QString& mask);
std::vector<SubmissionFile> listSubmissionFiles(const QString& folder, const store::Level& level);

QStringList names(const std::vector<SubmissionFile>& files);

}  // namespace compile
