#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx {

/// The player's key-value store of integers and texts. Every write reaches the store at once;
/// a key holds either an integer or a text, and a write of the other kind replaces it.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    /// Whether the key holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// The integer under the key; defaultValue when the key is absent or holds a text.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    /// The text under the key; defaultValue when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    /// Writes an integer; true once it is committed.
    virtual bool SetInt(std::string_view key, int value) = 0;
    /// Writes a text; true once it is committed.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    /// Writes several texts as one committed transaction where the store has them (all or, on
    /// a failure, none); true once all are committed. This one writes them one by one.
    virtual bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
        bool ok = true;
        for (const auto& [key, value] : entries)
            ok = SetString(key, value) && ok;
        return ok;
    }
    /// Removes one key (a no-op when absent).
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Flushes everything to storage (writes are already durable; this folds the journal in).
    virtual void Save() = 0;
};

}  // namespace zx
