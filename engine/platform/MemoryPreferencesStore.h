#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferencesStore.h"

namespace zx {

/// A preferences store that lives in memory only; for tests.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { ++saveCount; }

    /// Number of Save calls, so tests can see that the game asked for one.
    int saveCount = 0;
    /// Number of keys held.
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace zx
