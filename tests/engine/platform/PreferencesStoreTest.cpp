#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zx-prefs-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// The same behaviour is asked of both stores.
template <class Store>
struct StoreMaker;
template <>
struct StoreMaker<zx::MemoryPreferencesStore> {
    TempFolder folder;
    std::unique_ptr<zx::PreferencesStore> Make() {
        return std::make_unique<zx::MemoryPreferencesStore>();
    }
};
template <>
struct StoreMaker<zx::SqlitePreferencesStore> {
    TempFolder folder;
    std::unique_ptr<zx::PreferencesStore> Make() {
        return std::make_unique<zx::SqlitePreferencesStore>(folder.File("prefs.db"));
    }
};

template <class Store>
class PreferencesStoreContract : public ::testing::Test {
protected:
    zx::LogCapture log;
    StoreMaker<Store> maker;
    std::unique_ptr<zx::PreferencesStore> store = maker.Make();
};

using Stores = ::testing::Types<zx::MemoryPreferencesStore, zx::SqlitePreferencesStore>;
TYPED_TEST_SUITE(PreferencesStoreContract, Stores);

TYPED_TEST(PreferencesStoreContract, AbsentKeysReadTheirDefaults) {
    auto& s = *this->store;
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_EQ(s.GetInt("coins"), 0);
    EXPECT_EQ(s.GetInt("coins", 7), 7);
    EXPECT_EQ(s.GetString("currentCar"), "");
    EXPECT_EQ(s.GetString("currentCar", "none"), "none");
}

TYPED_TEST(PreferencesStoreContract, KeepsIntegersAndTextsByKey) {
    auto& s = *this->store;
    EXPECT_TRUE(s.SetInt("coins", -5));
    EXPECT_TRUE(s.SetInt("max", 2147483647));
    EXPECT_TRUE(s.SetString("currentCar", "zandrix.pv.001.sedan"));
    EXPECT_TRUE(s.SetString("empty", ""));
    EXPECT_TRUE(s.SetString("AttemptsAtJob7", "\xc3\xa9t\xc3\xa9 'quoted' \"double\""));
    EXPECT_EQ(s.GetInt("coins"), -5);
    EXPECT_EQ(s.GetInt("max"), 2147483647);
    EXPECT_EQ(s.GetString("currentCar"), "zandrix.pv.001.sedan");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_EQ(s.GetString("AttemptsAtJob7"), "\xc3\xa9t\xc3\xa9 'quoted' \"double\"");
    // Keys are exact: no case folding, no trimming.
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_FALSE(s.HasKey("coins "));
}

TYPED_TEST(PreferencesStoreContract, AWriteOfTheOtherKindReplacesTheValue) {
    auto& s = *this->store;
    s.SetInt("k", 3);
    EXPECT_EQ(s.GetString("k", "default"), "default");  // an integer is not a text
    s.SetString("k", "12");
    EXPECT_EQ(s.GetInt("k", -1), -1);  // "12" is a text, not an integer
    EXPECT_EQ(s.GetString("k"), "12");
    s.SetInt("k", 4);
    EXPECT_EQ(s.GetInt("k"), 4);
}

TYPED_TEST(PreferencesStoreContract, DeletesOneKeyOrAll) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.SetInt("c", 3);
    s.DeleteKey("a");
    s.DeleteKey("missing");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("a", 9);  // still usable
    s.Save();
    EXPECT_EQ(s.GetInt("a"), 9);
    EXPECT_EQ(this->log.Count(zx::LogLevel::Error), 0);
}

TEST(SqlitePreferencesStore, KeepsEveryWriteAcrossReopeningWithOrWithoutSave) {
    TempFolder folder;
    zx::LogCapture log;
    const std::string path = folder.File("sub/dir/prefs.db");  // folders are made
    {
        zx::SqlitePreferencesStore s(path);
        s.SetInt("coins", 250);
        s.SetString("lastScene", "start");
        s.SetInt("deleted", 1);
        s.DeleteKey("deleted");
        s.Save();
        s.SetInt("afterSave", 5);  // never saved: committed is enough
    }
    zx::SqlitePreferencesStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 250);
    EXPECT_EQ(again.GetString("lastScene"), "start");
    EXPECT_FALSE(again.HasKey("deleted"));
    EXPECT_EQ(again.GetInt("afterSave"), 5);
    EXPECT_FALSE(again.database().inMemory());
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

// Writes a file that is no usable store at path.
void Garbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "this is not a database at all, just some text\n";
}
void CorruptPages(const std::string& path) {
    {
        zx::SqlitePreferencesStore s(path);
        for (int i = 0; i < 400; ++i)
            s.SetString("key" + std::to_string(i), std::string(200, 'x'));
        s.Save();
    }
    // Keep the header, scribble over the pages behind it.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    std::string junk(8192, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}
void TruncatedHeader(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "SQLite format 3";
}

TEST(SqlitePreferencesStore, AFileThatCannotBeReadIsMovedAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        void (*make)(const std::string&);
    };
    for (const Case& c : {Case{"text file", Garbage}, Case{"scribbled pages", CorruptPages},
                          Case{"cut-off header", TruncatedHeader}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        c.make(path);
        std::string before = *zx::ReadFileText(path);
        zx::LogCapture log;
        {
            zx::SqlitePreferencesStore s(path);
            EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "moved it aside"));
            EXPECT_FALSE(s.database().inMemory());
            ASSERT_FALSE(s.database().movedAsidePath().empty());
            // The broken file is kept for a look, unchanged.
            EXPECT_EQ(zx::ReadFileText(s.database().movedAsidePath()), before);
            EXPECT_FALSE(s.HasKey("key1"));
            EXPECT_TRUE(s.SetInt("coins", 3));
        }
        log.Clear();
        zx::SqlitePreferencesStore again(path);
        EXPECT_EQ(again.GetInt("coins"), 3);
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
    }
}

TEST(SqlitePreferencesStore, SecondBrokenFileDoesNotOverwriteTheFirstOneMovedAside) {
    TempFolder folder;
    zx::LogCapture log;
    const std::string path = folder.File("prefs.db");
    Garbage(path);
    std::string first;
    { first = zx::SqlitePreferencesStore(path).database().movedAsidePath(); }
    Garbage(path);
    zx::SqlitePreferencesStore s(path);
    EXPECT_NE(s.database().movedAsidePath(), first);
    EXPECT_TRUE(zx::FileExists(first));
    EXPECT_TRUE(zx::FileExists(s.database().movedAsidePath()));
}

TEST(SqlitePreferencesStore, WhenNoFileCanBeMadeTheGameStillStartsInMemory) {
    TempFolder folder;
    zx::LogCapture log;
    std::ofstream(folder.File("blocker")) << "a file where a folder should be";
    zx::SqlitePreferencesStore s(folder.File("blocker/prefs.db"));
    EXPECT_TRUE(s.database().inMemory());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "in memory"));
    EXPECT_TRUE(s.SetInt("coins", 1));
    EXPECT_EQ(s.GetInt("coins"), 1);
}

// The child writes a burst and reports each write through the pipe once SetInt/SetString has
// returned; it is killed mid-burst. Every reported write must be there after reopening.
TEST(SqlitePreferencesStore, EveryAcknowledgedWriteSurvivesSigkill) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        zx::Log::SetEchoToStderr(false);
        zx::SqlitePreferencesStore s(path);
        for (int i = 0; i < 1000000; ++i) {
            bool ok = (i % 2 == 0) ? s.SetInt("k" + std::to_string(i), i)
                                   : s.SetString("k" + std::to_string(i), "v" + std::to_string(i));
            if (!ok)
                ::_exit(3);
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::set<int> acked;
    int value = 0;
    while (acked.size() < 300 && ::read(fds[0], &value, sizeof value) == sizeof value)
        acked.insert(value);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    // Acknowledgements still in the pipe count too.
    while (::read(fds[0], &value, sizeof value) == sizeof value)
        acked.insert(value);
    ::close(fds[0]);
    ASSERT_GE(acked.size(), 300u);

    zx::LogCapture log;
    zx::SqlitePreferencesStore s(path);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);  // not moved aside: intact
    int missing = 0;
    for (int i : acked) {
        std::string key = "k" + std::to_string(i);
        bool ok =
            (i % 2 == 0) ? s.GetInt(key, -1) == i : s.GetString(key) == "v" + std::to_string(i);
        missing += ok ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
