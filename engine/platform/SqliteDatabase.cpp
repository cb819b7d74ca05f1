#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace zx {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the file and its journal aside under a name that is not yet taken; returns the new
// name of the main file, or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::string base = path + ".broken";
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n)
        target = base + std::to_string(n);
    std::error_code ec;
    if (!Exists(path))
        return {};
    fs::rename(path, target, ec);
    if (ec)
        return {};
    for (const char* suffix : {"-wal", "-journal"}) {
        if (Exists(path + suffix))
            fs::rename(path + suffix, target + suffix, ec);
    }
    // The shared-memory index is rebuilt from the log; a stale one must not meet a fresh file.
    fs::remove(path + "-shm", ec);
    return target;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDatabase::TryOpen(const std::string& path, std::string_view schema, std::string& error,
                             bool& busy) {
    busy = false;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    // WAL keeps readers and the writer apart and commits with one sync; where the file system
    // cannot do WAL, SQLite stays in rollback mode, which with full syncs is as durable.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    std::string check;
    rc = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (!text.empty())
                text += "; ";
            text += values[0] ? values[0] : "";
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    if (check != "ok") {
        error = "integrity check failed: " + check;
        sqlite3_close_v2(db);
        return false;
    }
    std::string sql(schema);
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    db_ = db;
    path_ = path;
    return true;
}

void SqliteDatabase::Open(const std::string& path, std::string_view schema, std::string_view what) {
    Close();
    what_ = std::string(what);
    movedAside_.clear();
    std::string error;
    bool busy = false;
    if (path != ":memory:") {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, ec);
        if (TryOpen(path, schema, error, busy))
            return;
        if (busy) {
            // Another process holds it: never move a healthy file away from under it.
            Log::Error(what_ + " " + path + " is in use by another process (" + error +
                       "): keeping this session's values in memory");
        } else {
            std::string aside = MoveAside(path);
            if (!aside.empty()) {
                movedAside_ = aside;
                Log::Error(what_ + " " + path + " could not be opened (" + error +
                           "): moved it aside to " + aside + " and started a fresh one");
                if (TryOpen(path, schema, error, busy))
                    return;
            }
            Log::Error(what_ + " " + path + " cannot be created (" + error +
                       "): keeping this session's values in memory");
        }
    }
    if (!TryOpen(":memory:", schema, error, busy)) {
        Log::Error(what_ + " could not be made even in memory: " + error);
    }
}

bool SqliteDatabase::Exec(std::string_view sql) {
    if (!db_)
        return false;
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::Error(what_ + " failed: " + (message ? message : sqlite3_errstr(rc)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteDatabase::Checkpoint() {
    if (!db_ || inMemory())
        return db_ != nullptr;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error(what_ + " could not be saved: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

SqliteStatement::SqliteStatement(const SqliteDatabase& db, std::string_view sql) {
    if (!db.handle())
        return;
    int rc = sqlite3_prepare_v3(db.handle(), sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error(db.what() + " statement failed: " + sqlite3_errmsg(db.handle()));
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
    if (this != &o) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

void SqliteStatement::Bind(int index, std::string_view text) {
    if (stmt_)
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, int64_t value) {
    if (stmt_)
        sqlite3_bind_int64(stmt_, index, value);
}

bool SqliteStatement::StepRow() {
    return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW;
}

bool SqliteStatement::Run(std::string_view what) {
    if (!stmt_)
        return false;
    int rc = sqlite3_step(stmt_);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string(what) + " failed: " + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
        Reset();
        return false;
    }
    Reset();
    return true;
}

bool SqliteStatement::IsInteger(int column) const {
    return stmt_ && sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::IsText(int column) const {
    return stmt_ && sqlite3_column_type(stmt_, column) == SQLITE_TEXT;
}

int64_t SqliteStatement::Int(int column) const {
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string SqliteStatement::Text(int column) const {
    if (!stmt_)
        return {};
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
}

void SqliteStatement::Reset() {
    if (!stmt_)
        return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

}  // namespace zx
