#pragma once
// No trigger of an office's database or a submission file ever acts. SQLite loads a trigger from
// every schema row whose text it reads as CREATE TRIGGER, whatever the row's type column says, so
// the program asks SQLite what it loaded (triggerProblem) and refuses such files; as a second
// wall, its connections refuse every statement that would act from inside a trigger.

#include <QString>
#include <string>

namespace SQLite {
class Database;
}

namespace store {

// Makes `db` refuse to prepare any statement that would act from inside a trigger or a view.
// SQLite compiles the body of a trigger into each statement that may fire it; there the body is
// denied, and the statement fails ("not authorized") before anything runs. The program's own
// statements read tables only: no view, and no common table expression (SQLite compiles its body
// under its name, as it does a view's).
void refuseTriggeredStatements(SQLite::Database& db);

// Makes `db` distrust the schema of every file it reads: a function that SQLite does not know
// to be harmless fails where a view, an index, a default or a CHECK of the file calls it
// (trusted_schema off), and the FTS3 tokenizer function neither registers nor hands out a
// tokenizer, whoever calls it. Throws when SQLite does not turn either off.
void distrustSchema(SQLite::Database& db);

// Opens the SQLite database `path` with SQLiteCpp's `flags`, refusing triggered statements and
// distrusting the schema from the start. Every connection on an office's database or a submission
// file, and every other SQLite file from outside, is opened here. Throws when SQLite cannot open
// it or cannot distrust its schema.
SQLite::Database openDatabase(const QString& path, int flags);

// Why the database `schema` ("main", or the name a file is attached under) of `db` may hold a
// trigger; empty when it holds none. SQLite itself is asked: an INSERT, an UPDATE of every column
// and a DELETE are prepared, never run, on every table and view of the schema while `db` refuses
// triggered statements; a trigger SQLite loaded on any of them, under whatever schema row, makes
// that prepare fail. A schema row that says "trigger", or whose type is none of the four words
// SQLite writes, is refused too, and so is a table that no write to even prepares (a DEFAULT
// calling a function SQLite does not trust from a file), which is named as what was found. Leaves
// `db` refusing triggered statements; throws when the schema cannot be read.
QString triggerProblem(SQLite::Database& db, const std::string& schema);

}  // namespace store
