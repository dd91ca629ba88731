#include "store/trigger_guard.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QFile>
#include <vector>

namespace store {
namespace {

// SQLite's authorizer: its last argument names the trigger or view from inside which an action
// is asked for, and is NULL for the statement's own actions.
int refuseFromTrigger(void*, int, const char*, const char*, const char*, const char* triggerOrView) {
  return triggerOrView ? SQLITE_DENY : SQLITE_OK;
}

std::string quotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

QString text(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// A schema row SQLite loads whatever its type says: one that says trigger, or that says none of
// the words SQLite writes, has been written by hand.
QString schemaRowProblem(SQLite::Database& db, const std::string& schema) {
  SQLite::Statement st(db, "SELECT coalesce(name, ''), coalesce(type, '') FROM " + quotedName(schema) +
                               ".sqlite_master WHERE type IS NULL OR type NOT IN ('table', 'index', 'view')");
  if (!st.executeStep()) return {};
  const QString name = text(st.getColumn(0).getString());
  const std::string type = st.getColumn(1).getString();
  if (type == "trigger") return QStringLiteral("berisi trigger %1").arg(name);
  return QStringLiteral("entri skema %1 bertipe \"%2\", yang tidak pernah ditulis SQLite").arg(name, text(type));
}

struct Relation {
  std::string name;
  bool view = false;
};

// The tables and views SQLite loaded for `schema`, but its own schema table, which no statement
// may change.
std::vector<Relation> relations(SQLite::Database& db, const std::string& schema) {
  SQLite::Statement st(db,
                       "SELECT name, type FROM pragma_table_list WHERE schema = ? AND type IN ('table', 'view') "
                       "AND name NOT IN ('sqlite_schema', 'sqlite_temp_schema')");
  st.bind(1, schema);
  std::vector<Relation> found;
  while (st.executeStep()) found.push_back({st.getColumn(0).getString(), st.getColumn(1).getString() == "view"});
  return found;
}

// The columns an UPDATE can set (generated ones cannot).
std::vector<std::string> settableColumns(SQLite::Database& db, const std::string& schema, const std::string& name) {
  SQLite::Statement st(db, "SELECT name FROM pragma_table_xinfo(?, ?) WHERE hidden = 0");
  st.bind(1, name);
  st.bind(2, schema);
  std::vector<std::string> columns;
  while (st.executeStep()) columns.push_back(st.getColumn(0).getString());
  return columns;
}

// The statements that would fire every trigger SQLite knows on `relation`: an UPDATE of a
// column list fires only triggers naming one of its columns, so it sets them all.
std::vector<std::string> writesTo(SQLite::Database& db, const std::string& schema, const std::string& relation) {
  const std::string target = quotedName(schema) + '.' + quotedName(relation);
  std::string sets;
  for (const std::string& column : settableColumns(db, schema, relation))
    sets += (sets.empty() ? "" : ", ") + quotedName(column) + " = " + quotedName(column);
  std::vector<std::string> statements = {"INSERT INTO " + target + " DEFAULT VALUES", "DELETE FROM " + target};
  if (!sets.empty()) statements.push_back("UPDATE " + target + " SET " + sets);
  return statements;
}

bool prepares(sqlite3* handle, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

// An INSERT into `target` that names `columns` and leaves every other column to its DEFAULT.
std::string insertNaming(const std::string& target, const std::vector<std::string>& columns) {
  if (columns.empty()) return "INSERT INTO " + target + " DEFAULT VALUES";
  std::string names, values;
  for (const std::string& column : columns) {
    names += (names.empty() ? "" : ", ") + quotedName(column);
    values += values.empty() ? "NULL" : ", NULL";
  }
  return "INSERT INTO " + target + " (" + names + ") VALUES (" + values + ")";
}

// What makes a write to the table `relation` fail to prepare, when no trigger did: SQLite
// compiles into an INSERT the DEFAULT of every column it leaves out, and refuses one that calls a
// function it does not trust from a file's schema (or does not know). Such a column is found by
// leaving out one column at a time.
QString unwritableTableProblem(SQLite::Database& db, const std::string& schema, const std::string& relation) {
  sqlite3* handle = db.getHandle();
  const std::string target = quotedName(schema) + '.' + quotedName(relation);
  const std::vector<std::string> columns = settableColumns(db, schema, relation);
  if (prepares(handle, insertNaming(target, columns))) {
    for (size_t i = 0; i < columns.size(); ++i) {
      std::vector<std::string> others = columns;
      others.erase(others.begin() + long(i));
      if (!prepares(handle, insertNaming(target, others)))
        return QStringLiteral("nilai bawaan (DEFAULT) kolom %1 pada tabel %2 di dalamnya memanggil fungsi yang "
                              "tidak diizinkan program ini")
            .arg(text(columns[i]), text(relation));
    }
  }
  return QStringLiteral("tabel %1 di dalamnya tidak dapat ditulis oleh program ini").arg(text(relation));
}

}  // namespace

void refuseTriggeredStatements(SQLite::Database& db) {
  sqlite3_set_authorizer(db.getHandle(), &refuseFromTrigger, nullptr);
}

void distrustSchema(SQLite::Database& db) {
  sqlite3* handle = db.getHandle();
  for (const auto& [option, name] : {std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, "trusted_schema"},
                                     std::pair{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, "fts3_tokenizer"}}) {
    // SQLite says what the option holds after the call: it must be off, whatever was returned.
    int now = -1;
    const int rc = sqlite3_db_config(handle, option, 0, &now);
    if (rc != SQLITE_OK || now != 0)
      throw SQLite::Exception(std::string("SQLite did not turn off ") + name, rc != SQLITE_OK ? rc : SQLITE_ERROR);
  }
}

SQLite::Database openDatabase(const QString& path, int flags) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), flags);
  refuseTriggeredStatements(db);
  distrustSchema(db);
  return db;
}

QString triggerProblem(SQLite::Database& db, const std::string& schema) {
  refuseTriggeredStatements(db);
  sqlite3* handle = db.getHandle();
  for (const Relation& relation : relations(db, schema)) {
    for (const std::string& sql : writesTo(db, schema, relation.name)) {
      sqlite3_stmt* statement = nullptr;
      const int rc = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) & 0xff;
      sqlite3_finalize(statement);
      // A trigger's body was refused; a write to a view prepares only with a trigger in its place.
      if (rc == SQLITE_AUTH || (rc == SQLITE_OK && relation.view))
        return QStringLiteral("berisi trigger pada %1").arg(text(relation.name));
      // Any write to a table of a sound schema prepares; one that does not cannot be shown to fire
      // no trigger, and the table refuses the program's writes anyway.
      if (rc != SQLITE_OK && !relation.view) return unwritableTableProblem(db, schema, relation.name);
    }
  }
  return schemaRowProblem(db, schema);
}

}  // namespace store
