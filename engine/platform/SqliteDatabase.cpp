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

bool HasContent(const fs::path& p) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    return !ec && size > 0;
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

// Only these say the bytes themselves are bad; every other failure (permissions, locks, a full
// disk, a folder in the way) says nothing about the data.
bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// The file as an SQLite URI, for the query parameters of read-only opening.
std::string FileUri(const std::string& path) {
    std::error_code ec;
    std::string absolute = fs::absolute(path, ec).string();
    if (ec)
        absolute = path;
    std::string uri = "file://";
    for (char c : absolute) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

struct Attempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;  // why it failed
    std::string error;
    bool logUnread = false;  // read without the commits still in the write-ahead log
};

// Opens and checks a database; a writable one is also put in WAL mode with full syncs and given
// the schema. A file that opens read-only when asked for writing fails with SQLITE_READONLY
// before anything is read, so that no journal files are made beside it.
Attempt OpenChecked(const std::string& name, int flags, bool writable, std::string_view schema) {
    Attempt a;
    int rc = sqlite3_open_v2(name.c_str(), &a.db, flags, nullptr);
    auto fail = [&](int code, std::string error) {
        a.code = code;
        a.error = std::move(error);
        sqlite3_close_v2(a.db);
        a.db = nullptr;
        return a;
    };
    auto failed = [&](int code) {
        return fail(code, a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(code));
    };
    if (rc != SQLITE_OK)
        return failed(rc);
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, 1000);
    // A file of no pages is being made now and holds nothing yet: it is laid out (log mode
    // and schema) without waiting for the disk; a crash meanwhile leaves an empty or damaged
    // file, which the next start replaces with an equally empty one.
    bool fresh = false;
    if (writable) {
        if (sqlite3_db_readonly(a.db, "main") == 1)
            return fail(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY));
        sqlite3_stmt* pages = nullptr;
        if (sqlite3_prepare_v2(a.db, "PRAGMA page_count", -1, &pages, nullptr) == SQLITE_OK &&
            sqlite3_step(pages) == SQLITE_ROW)
            fresh = sqlite3_column_int64(pages, 0) == 0;
        sqlite3_finalize(pages);
        if (fresh &&
            sqlite3_exec(a.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
            fresh = false;
        // WAL keeps readers and the writer apart and commits with one sync; where the file
        // system cannot do WAL, SQLite stays in rollback mode, which with full syncs is as
        // durable.
        rc = sqlite3_exec(a.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc);
        if (!fresh) {
            rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                return failed(rc);
        }
    }
    std::string check;
    rc = sqlite3_exec(
        a.db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (!text.empty())
                text += "; ";
            text += values[0] ? values[0] : "";
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    if (check != "ok")
        return fail(SQLITE_CORRUPT, "integrity check failed: " + check);
    if (!schema.empty()) {
        std::string sql(schema);
        rc = sqlite3_exec(a.db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc);
    }
    if (fresh) {
        // The layout is moved out of the log unsynced too, so that closing a file nothing more
        // was written to waits for no disk either.
        rc = sqlite3_exec(a.db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc);
        rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc);
    }
    return a;
}

// Copies the open database src into a new one in memory, closing src.
Attempt CopyIntoMemory(Attempt src, std::string_view schema) {
    Attempt a;
    int pageSize = 0;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(src.db, "PRAGMA page_size", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        pageSize = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    int rc =
        sqlite3_open_v2(":memory:", &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(a.db, 1);
        // An in-memory copy must have the source's page size.
        std::string size = "PRAGMA page_size=" + std::to_string(pageSize);
        sqlite3_exec(a.db, size.c_str(), nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(a.db, "main", src.db, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        } else {
            rc = sqlite3_errcode(a.db);
        }
    }
    if (rc == SQLITE_OK && !schema.empty()) {
        std::string sql(schema);
        rc = sqlite3_exec(a.db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        a.code = rc;
        a.error = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        sqlite3_close_v2(a.db);
        a.db = nullptr;
    }
    sqlite3_close_v2(src.db);
    return a;
}

// Reads the file without leaving anything beside it and copies it into memory.
Attempt ReadIntoMemory(const std::string& path, std::string_view schema) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string uri = FileUri(path);
    const std::string index = path + "-shm";
    bool madeIndex = false;
    Attempt src;
    if (!Exists(index) && !HasContent(path + "-wal")) {
        // Everything is in the main file. Reading it as immutable makes no -shm or -wal, which
        // would carry this process's permissions and keep later sessions read-only.
        src = OpenChecked(uri + "?immutable=1", flags, false, {});
    } else {
        // The log holds commits: read through it.
        const bool hadIndex = Exists(index);
        src = OpenChecked(uri + "?mode=ro", flags, false, {});
        madeIndex = !hadIndex && Exists(index);
        if (!src.db && !IsDamage(src.code) && !IsBusy(src.code)) {
            // A read-only folder where the log's index cannot be made: the main file alone.
            src = OpenChecked(uri + "?immutable=1", flags, false, {});
            src.logUnread = true;
        }
    }
    if (!src.db)
        return src;
    const bool logUnread = src.logUnread;
    Attempt copy = CopyIntoMemory(src, schema);
    copy.logUnread = logUnread;
    std::error_code ec;
    if (madeIndex)
        fs::remove(index, ec);
    return copy;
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

void SqliteDatabase::OpenMemory(std::string_view schema) {
    backing_ = Backing::Memory;
    Attempt a = OpenChecked(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, schema);
    db_ = a.db;
    if (!db_)
        Log::Error(what_ + " could not be made even in memory: " + a.error);
}

void SqliteDatabase::Open(const std::string& path, std::string_view schema, std::string_view what) {
    Close();
    what_ = std::string(what);
    path_ = path;
    movedAside_.clear();
    if (path == ":memory:")
        return OpenMemory(schema);
    const std::string name = what_ + " " + path;
    const std::string inMemory = "keeping this session's values in memory";
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    if (fs::is_directory(path, ec)) {
        // Not data SQLite could judge, and maybe someone's files: leave it.
        Log::Error(name + " is a folder, not a database: left it as it is, " + inMemory);
        return OpenMemory(schema);
    }
    const int writable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Attempt a = OpenChecked(path, writable, true, schema);
    if (a.db) {
        db_ = a.db;
        backing_ = Backing::File;
        return;
    }
    if (!IsDamage(a.code)) {
        if (!Exists(path)) {
            Log::Error(name + " cannot be created (" + a.error + "): " + inMemory);
            return OpenMemory(schema);
        }
        Attempt read = ReadIntoMemory(path, schema);
        if (read.db) {
            db_ = read.db;
            backing_ = Backing::ReadOnlyCopy;
            Log::Error(name + " cannot be opened for writing (" + a.error +
                       "): its values are read" +
                       (read.logUnread ? " (but not its last changes, still in its journal)" : "") +
                       ", and this session's changes are kept in memory only and lost when the "
                       "game closes");
            return;
        }
        if (!IsDamage(read.code)) {
            Log::Error(name + " cannot be read (" + read.error + "): left it as it is, " +
                       inMemory);
            return OpenMemory(schema);
        }
        a = std::move(read);
    }
    std::string aside = MoveAside(path);
    if (aside.empty()) {
        Log::Error(name + " is damaged (" + a.error + ") and cannot be moved aside: " + inMemory);
        return OpenMemory(schema);
    }
    movedAside_ = aside;
    Log::Error(name + " is damaged (" + a.error + "): moved it aside to " + aside +
               " and started a fresh one");
    a = OpenChecked(path, writable, true, schema);
    if (a.db) {
        db_ = a.db;
        backing_ = Backing::File;
        return;
    }
    Log::Error(name + " cannot be created (" + a.error + "): " + inMemory);
    OpenMemory(schema);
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
