#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zx {

/// One SQLite database file kept open, in write-ahead-log mode with full syncs, so that every
/// committed statement survives the process being killed.
///
/// Only a file SQLite itself finds damaged (not a database, malformed, failing its check) is
/// moved aside (with a logged error) and replaced by a fresh one. Any other failure leaves the
/// file where it is, untouched, because it may hold everything the player owns:
/// - a file that cannot be opened for writing (read-only file or folder, another owner) is read
///   once, without making files beside it, and copied into memory: its values are served, this
///   session's writes stay in memory, and one error says so. In a read-only folder a log left
///   without its index cannot be read; the main file's values serve and the error says so;
/// - a file that cannot be read at all, or a folder where the file should be, is not data
///   SQLite can judge: nothing is moved or deleted, an empty database in memory serves, and one
///   error says why;
/// - when no file can be made (nor a damaged one moved aside), an empty database in memory
///   serves, so the game always starts.
class SqliteDatabase {
public:
    /// Where this session's data lives.
    enum class Backing {
        File,          ///< the file at path(), read and written
        ReadOnlyCopy,  ///< the file's values copied into memory; writes stay there
        Memory,        ///< an empty database in memory
    };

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
    /// The file asked for; ":memory:" when none was.
    const std::string& path() const { return path_; }
    /// Where this session's data lives.
    Backing backing() const { return backing_; }
    /// Whether writes stay in memory (no file is written).
    bool inMemory() const { return backing_ != Backing::File; }
    /// Where the last damaged file was moved to; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    /// The name used in log lines.
    const std::string& what() const { return what_; }

private:
    void OpenMemory(std::string_view schema);

    sqlite3* db_ = nullptr;
    std::string path_;
    Backing backing_ = Backing::Memory;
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
