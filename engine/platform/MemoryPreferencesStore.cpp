/*
 * Keeps integers and texts in one map, each key holding a single value of either kind. A write
 * replaces whatever was there, and a read of the other kind gets the default, just as for an
 * absent key.
 */
#include "engine/platform/MemoryPreferencesStore.h"

namespace zx {

bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int MemoryPreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Null when the key holds a text, where std::get would throw.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPreferencesStore::GetString(std::string_view key,
                                              std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Both are copied, so the caller's views need not outlive the call.
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    // Looked up first because erasing directly by string_view needs C++23.
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

void MemoryPreferencesStore::DeleteAll() {
    values_.clear();
}

}  // namespace zx
