#include "compile/submission_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFileInfo>

#include "compile/merge.h"

namespace compile {

std::vector<SubmissionFile> listSubmissionFiles(const QString& folder, const QString& mask) {
  std::vector<SubmissionFile> files;
  if (folder.isEmpty()) return files;
  const QDir dir(folder);
  const QFileInfoList entries =
      dir.entryInfoList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries) files.push_back({entry.completeBaseName(), entry.filePath()});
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

QString submissionTableProblem(SQLite::Database& db, const std::string& schema) {
  const std::string master = schema + ".sqlite_master";
  {
    SQLite::Statement st(db, "SELECT type, coalesce(sql, '') FROM " + master + " WHERE name = 'xy' COLLATE NOCASE");
    int tables = 0;
    while (st.executeStep()) {
      const std::string type = st.getColumn(0).getString();
      QString sql = QString::fromUtf8(st.getColumn(1).getString().c_str()).simplified();
      if (type != "table") return QStringLiteral("xy is a %1, not a table").arg(QString::fromStdString(type));
      if (sql.startsWith(QStringLiteral("create virtual"), Qt::CaseInsensitive))
        return QStringLiteral("xy is a virtual table");
      ++tables;
    }
    if (tables != 1) return QStringLiteral("the file holds no table xy");
  }
  {
    SQLite::Statement st(db, "SELECT count(*) FROM " + master + " WHERE type = 'trigger'");
    if (st.executeStep() && st.getColumn(0).getInt() != 0) return QStringLiteral("the file holds triggers");
  }
  QStringList present;
  {
    SQLite::Statement st(db, "SELECT name, hidden FROM pragma_table_xinfo('xy', ?)");
    st.bind(1, schema);
    while (st.executeStep()) {
      if (st.getColumn(1).getInt() != 0)
        return QStringLiteral("xy has a generated or hidden column %1").arg(QString::fromUtf8(st.getColumn(0).getText()));
      present << QString::fromUtf8(st.getColumn(0).getText()).toLower();
    }
  }
  QStringList missing;
  for (const QString& column : requiredColumns())
    if (!present.contains(column)) missing << column;
  if (!missing.isEmpty()) return QStringLiteral("xy lacks the columns %1").arg(missing.join(QStringLiteral(", ")));
  return {};
}

}  // namespace compile
