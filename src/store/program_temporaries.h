#pragma once
// The files the program writes for a moment beside a file of the office's (the working file, the
// target of a pack or an export): hidden, and named after that file and the program
// (".kantor.ext1.kompilasi-baru"), so that no user would choose such a name. A start and "7"
// remove these names and no other: every other file beside the program or beside a target is the
// user's, whatever it is called. Whatever stands at such a name (a file, a folder, a link) is the
// program's and goes before the name is used; a link there goes as a link, never what it points
// to. None ends in a level's extension, so no start takes one for a working file.

#include <QString>
#include <QStringList>

namespace store {

enum class ProgramTemporary {
  NewArchive,    // a pack's new archive, renamed over its target once checked
  ReplacedFile,  // the working file "7" replaced, kept under a second name until the run ends
  ImportCopy,    // the copy of an imported file, renamed over the working file once checked
  WriteCheck,    // the names of an earlier build's write check at start, removed when found
  WriteCheckRenamed,
};

// The program's temporary of `kind` beside `file`, in the same folder.
QString programTemporary(const QString& file, ProgramTemporary kind);

// Removes whatever stands at the program's temporary of `kind` beside `file` (a folder with all in
// it, a link as the link), and nothing else. False when something there could not be removed:
// that entry (the temporary or one inside it) in `failedEntry`, why in errno.
bool removeProgramTemporary(const QString& file, ProgramTemporary kind, QString* failedEntry = nullptr);

// The name patterns of every temporary the program writes beside a file (hidden files: list them
// with QDir::Hidden).
QStringList programTemporaryPatterns();

// The lock beside `file` that keeps a second run off it (".kantor.ext1.kompilasi-kunci"), named as
// the temporaries are. It is none of programTemporaryPatterns(), which a start removes: another
// run may hold it, and the lock itself says whether one does.
QString programLock(const QString& file);
// The name pattern of such locks and of the files a run writes to put one in place.
QString programLockPattern();

}  // namespace store
