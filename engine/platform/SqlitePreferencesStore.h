#pragma once

#include <string>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqliteDatabase.h"

namespace zx {

/// The preferences store in an SQLite file. Each write is its own committed transaction,
/// synced to storage before it returns, so an acknowledged write survives a crash or a kill.
/// Only a file SQLite finds damaged is moved aside for a fresh one; a healthy file that cannot be
/// written is read, and this session's writes are kept in memory (see SqliteDatabase).
class SqlitePreferencesStore final : public PreferencesStore {
public:
    /// Opens (or creates) the store at path; ":memory:" keeps it in memory.
    explicit SqlitePreferencesStore(const std::string& path);

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    /// One transaction, synced once, for all the entries.
    bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    /// The database behind the store (its backing, whether a damaged file was moved aside).
    const SqliteDatabase& database() const { return db_; }

private:
    SqliteDatabase db_;
    // Prepared once; reading rewinds them, hence mutable.
    mutable SqliteStatement get_;
    SqliteStatement set_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
};

}  // namespace zx
