// The player's store in a temporary folder, driven by a byte sequence read as typed writes,
// reads, deletes and re-opens; every read is checked against a plain map of what was written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferencesStore.h"

namespace {

// Prints the reason and aborts, so a failed check ends the process on the spot. The clean-up at
// the end of the target does not run then, and the store's folder stays behind.
[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}

/// Reads the input from the front; past its end every read is 0 or empty.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Builds the value from four bytes, highest first: 00 00 01 02 gives 258 and FF FF FF FF gives
    // -1. An input that ends early supplies zeros for the low bytes, so a lone 01 gives 16777216.
    int Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return static_cast<int>(v);
    }
    // The first byte sets the length, modulo most + 1: with most = 16 a byte of 20 asks for 3
    // characters. The string is built from a pointer and a length, so a NUL inside does not cut it
    // short.
    std::string Text(size_t most) {
        const size_t n = std::min<size_t>(Byte() % (most + 1), size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    /// Mostly one of a few keys, so that writes meet; sometimes any text (NUL, bad UTF-8).
    std::string Key() {
        const uint8_t b = Byte();
        // Seven in eight byte values pick one of k0 to k7 (13 gives k5); the rest take free text,
        // which may be the empty key.
        if (b < 224)
            return "k" + std::to_string(b % 8);
        return Text(40);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

using Value = std::variant<int, std::string>;

// The process id keeps runs side by side out of each other's store. Within one process the name
// stays the same, so each input has to clear the folder before it opens the store.
std::string Folder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    return (base / ("zandrix-fuzz-store-" + std::to_string(getpid()))).string();
}

// Reads one key in three ways. A key that is missing or holds the other type must give back the
// caller's default, so an integer read as text comes out as "?". HasKey is needed as well: it
// tells a stored -7 or "?" from a missing key.
void CheckKey(const zx::PreferencesStore& store, const std::map<std::string, Value>& model,
              const std::string& key) {
    const auto it = model.find(key);
    if (store.HasKey(key) != (it != model.end()))
        Finding("HasKey disagrees for a key of " + std::to_string(key.size()) + " bytes");
    const int wantInt = it != model.end() && std::holds_alternative<int>(it->second)
                            ? std::get<int>(it->second)
                            : -7;
    if (store.GetInt(key, -7) != wantInt)
        Finding("GetInt disagrees");
    const std::string wantText =
        it != model.end() && std::holds_alternative<std::string>(it->second)
            ? std::get<std::string>(it->second)
            : std::string("?");
    if (store.GetString(key, "?") != wantText)
        Finding("GetString disagrees");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (zx::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string folder = Folder();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/prefs.db";

    auto store = std::make_unique<zx::SqlitePreferencesStore>(path);
    std::map<std::string, Value> model;
    Bytes in(data, size);
    // An operation cut off by the end of the input still runs, with zeros and empty text for what
    // is missing.
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.Byte() % 8) {
            case 0: {
                const std::string key = in.Key();
                const int v = in.Int();
                if (!store->SetInt(key, v))
                    Finding("SetInt refused");
                model[key] = v;
                break;
            }
            case 1: {
                const std::string key = in.Key();
                std::string v = in.Text(64);
                if (!store->SetString(key, v))
                    Finding("SetString refused");
                model[key] = std::move(v);
                break;
            }
            case 2: {
                std::vector<std::pair<std::string, std::string>> entries;
                for (int n = in.Byte() % 4; n > 0; --n) {
                    std::string key = in.Key();
                    // The key has its own statement above: as two arguments of one call, key and
                    // text could be taken from the input in either order.
                    entries.emplace_back(key, in.Text(16));
                }
                if (!store->SetStrings(entries))
                    Finding("SetStrings refused");
                // Applied in order, so of two entries with the same key the store must hold the
                // later one.
                for (const auto& [k, v] : entries)
                    model[k] = v;
                break;
            }
            case 3: {
                const std::string key = in.Key();
                store->DeleteKey(key);
                model.erase(key);
                break;
            }
            case 4:
                if (in.Byte() % 8 == 0) {
                    store->DeleteAll();
                    model.clear();
                }
                break;
            // Saves and then re-opens; case 6 re-opens without the save. The model is left alone
            // in both, so writes must survive either way.
            case 5:
                store->Save();
                [[fallthrough]];
            case 6:
                // A re-open reads what the last session committed.
                store.reset();
                // The reset comes first because a plain assignment would construct the new store
                // while the old one was still open on the same file.
                store = std::make_unique<zx::SqlitePreferencesStore>(path);
                if (!store->database().movedAsidePath().empty())
                    Finding("a store it wrote itself was found damaged");
                break;
            default:
                CheckKey(*store, model, in.Key());
                break;
        }
    }
    // Covers the keys that no step happened to read, so a write that spoiled another key shows
    // here.
    for (const auto& [key, value] : model)
        CheckKey(*store, model, key);
    store.reset();
    std::filesystem::remove_all(folder, ec);
    return 0;
}
