#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zx {

/// One SQLite database file kept open, in write-ahead-log mode with full syncs, so that every
/// committed statement survives the process being killed. A file that cannot be opened, read or
/// checked is moved aside (with a logged error) and a fresh one is made; when even that fails an
/// in-memory database serves, so the game always starts.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Opens the file at path (":memory:" for none) and runs schema (SQL statements) on it.
    /// what names the database in log lines ("Preferences store").
    void Open(const std::string& path, std::string_view schema, std::string_view what);
    /// Runs SQL without results; logs and returns false on failure.
    bool Exec(std::string_view sql);
    /// Folds the write-ahead log into the main file.
    bool Checkpoint();
    /// Closes the database.
    void Close();

    sqlite3* handle() const { return db_; }
    /// The file in use; ":memory:" when in memory.
    const std::string& path() const { return path_; }
    bool inMemory() const { return path_ == ":memory:"; }
    /// Where the last unreadable file was moved to; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    /// The name used in log lines.
    const std::string& what() const { return what_; }

private:
    bool TryOpen(const std::string& path, std::string_view schema, std::string& error, bool& busy);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAside_;
    std::string what_;
};

/// A prepared statement, reset after each use.
class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Prepares sql on db; an invalid statement is logged and stays empty.
    SqliteStatement(const SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
    SqliteStatement& operator=(SqliteStatement&& o) noexcept;

    bool valid() const { return stmt_ != nullptr; }
    /// Binds parameter index (from 1).
    void Bind(int index, std::string_view text);
    void Bind(int index, int64_t value);
    /// Steps once: true while a row is available.
    bool StepRow();
    /// Runs to completion; false (logged) on an error.
    bool Run(std::string_view what);
    /// Column of the current row, from 0.
    bool IsInteger(int column) const;
    bool IsText(int column) const;
    int64_t Int(int column) const;
    std::string Text(int column) const;
    /// Clears the bindings and rewinds.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zx
