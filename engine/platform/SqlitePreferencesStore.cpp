/*
 * Keeps key and value preferences in one SQLite table through four statements prepared once by the
 * constructor. Reads bind a key, step to at most one row, copy the value out and rewind; writes
 * bind and run to completion. The key is the primary key, so writing an existing one replaces its
 * value and kind.
 */
#include "engine/platform/SqlitePreferencesStore.h"

#include <limits>

namespace zx {
namespace {

// Values keep the kind they were written with: the column has no declared type.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::string& path) {
    db_.Open(path, kSchema, "Preferences store");
    // Prepared only after Open has run the schema, since SQLite cannot prepare a statement on a
    // table that does not exist.
    get_ = SqliteStatement(db_, "SELECT value FROM prefs WHERE key = ?1");
    set_ = SqliteStatement(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    delete_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = SqliteStatement(db_, "DELETE FROM prefs");
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    get_.Bind(1, key);
    bool found = get_.StepRow();
    // A SELECT left on its row would keep its read transaction open and hinder the checkpoint in
    // Save.
    get_.Reset();
    return found;
}

int SqlitePreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    get_.Bind(1, key);
    int result = defaultValue;
    if (get_.StepRow() && get_.IsInteger(0)) {
        int64_t v = get_.Int(0);
        // A stored 3000000000 does not fit a 32-bit int, so the default is returned rather than a
        // wrapped number.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            result = static_cast<int>(v);
    }
    get_.Reset();
    return result;
}

std::string SqlitePreferencesStore::GetString(std::string_view key,
                                              std::string_view defaultValue) const {
    get_.Bind(1, key);
    std::string result(defaultValue);
    if (get_.StepRow() && get_.IsText(0))
        result = get_.Text(0);
    get_.Reset();
    return result;
}

bool SqlitePreferencesStore::SetInt(std::string_view key, int value) {
    set_.Bind(1, key);
    set_.Bind(2, int64_t{value});
    return set_.Run("Preferences store write");
}

bool SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    set_.Bind(1, key);
    set_.Bind(2, value);
    return set_.Run("Preferences store write");
}

bool SqlitePreferencesStore::SetStrings(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    // Takes the write lock up front, so a locked database is refused before any entry is written.
    if (!db_.Exec("BEGIN IMMEDIATE"))
        return false;
    for (const auto& [key, value] : entries) {
        set_.Bind(1, key);
        set_.Bind(2, value);
        if (!set_.Run("Preferences store write")) {
            db_.Exec("ROLLBACK");
            return false;
        }
    }
    if (db_.Exec("COMMIT"))
        return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    db_.Exec("ROLLBACK");
    return false;
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    delete_.Bind(1, key);
    delete_.Run("Preferences store delete");
}

void SqlitePreferencesStore::DeleteAll() {
    deleteAll_.Run("Preferences store delete");
}

void SqlitePreferencesStore::Save() {
    db_.Checkpoint();
}

}  // namespace zx
