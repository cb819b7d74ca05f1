/*
 * Checks file reading and writing, the clean-up of temporary files left by ended processes, and
 * the choice of the application's folders. Each case works in its own TempFolder on the real file
 * system, so results are judged by what is on disk afterwards. Most cases also hold a LogCapture,
 * because whether a failure is logged or passed over quietly is part of the expected behaviour.
 * The clean-up case relies on process ids: one from a child that has ended and one from the test
 * itself.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Files.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with all its content when the test leaves scope, also when
// an ASSERT returns early.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zx-files-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, so it needs the
        // string's own writable buffer.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Counts direct entries only, folders included, without going into them. Tests use it to
    // notice stray temporary files.
    size_t Entries(const std::string& sub = "") const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(path + "/" + sub))
            ++n;
        return n;
    }
};

TEST(Files, AtomicWriteMakesFoldersReplacesWholeAndLeavesNoTemporaryFile) {
    // The unsynced writer differs only in not waiting for storage.
    for (auto write : {&zx::WriteFileAtomic, &zx::WriteFileUnsynced}) {
        SCOPED_TRACE(write == &zx::WriteFileAtomic ? "synced" : "unsynced");
        TempFolder folder;
        zx::LogCapture log;
        const std::string path = folder.File("zandrix-content/settings.json");
        ASSERT_TRUE(write(path, "first, rather long content"));
        // The second text is shorter on purpose: writing over the old bytes without replacing the
        // file would leave the end of the first text behind.
        ASSERT_TRUE(write(path, "second"));
        EXPECT_EQ(zx::ReadFileText(path), "second");
        EXPECT_EQ(folder.Entries("zandrix-content"), 1u);
        // Bytes pass unchanged, NUL and non-ASCII included.
        std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
        // The string was built with an explicit length of 10, since a plain literal would end at
        // the NUL and lose the last two bytes.
        ASSERT_TRUE(write(path, binary));
        EXPECT_EQ(zx::ReadFileText(path), binary);
        EXPECT_TRUE(write(path, ""));
        // An empty file reads as an empty string, which differs from the empty optional that a
        // missing file gives.
        EXPECT_EQ(zx::ReadFileText(path), "");
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
    }
}

TEST(Files, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    TempFolder folder;
    zx::LogCapture log;
    const std::string path = folder.File("settings.json");
    ASSERT_TRUE(zx::WriteFileAtomic(path, "good"));
    fs::create_directory(folder.File("settings.json.dir"));
    // The target is a folder: the rename fails.
    EXPECT_FALSE(zx::WriteFileAtomic(folder.File("settings.json.dir"), "bad"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not write"));
    // A folder in the way of the path's folder.
    EXPECT_FALSE(zx::WriteFileAtomic(folder.File("settings.json/inner.json"), "bad"));
    EXPECT_EQ(zx::ReadFileText(path), "good");
    // The two entries are settings.json and the folder settings.json.dir.
    EXPECT_EQ(folder.Entries(), 2u);  // no temporary file left behind
}

// The id of a process that has ended.
pid_t DeadProcess() {
    const pid_t child = ::fork();
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the test program.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now; until then it would remain as a zombie and its id
    // would still be in use.
    return child;
}

TEST(Files, OnlyTheTemporaryFilesOfDeadWritersAreRemoved) {
    TempFolder folder;
    const std::string dead = std::to_string(DeadProcess());
    const std::string alive = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A name qualifies only in the form file name, ".tmp", process id, "-", number, with nothing
    // after it, and only if that process is gone. The near misses each break one part: no number,
    // no dash, a letter before the id, a further suffix, or no file name in front. The last id is
    // too large for 64 bits and must be refused, not cut down to some other id.
    const Case cases[] = {
        {"settings.json.tmp" + dead + "-0", true},
        {"job-library.json.tmp" + dead + "-17", true},
        {"settings.json.tmp" + alive + "-3", false},  // a write in flight
        {"settings.json.tmp1-0", false},              // the first process lives on
        {"settings.json", false},
        {"settings.json.bad", false},
        {"settings.json.tmp", false},
        {"settings.json.tmp" + dead, false},
        {"settings.json.tmp" + dead + "-", false},
        {"settings.json.tmp-" + dead, false},
        {"settings.json.tmp" + dead + "-1.bad", false},
        {"settings.json.tmpx" + dead + "-1", false},
        {".tmp" + dead + "-1", false},
        {"settings.json.tmp99999999999999999999-1", false},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(zx::WriteFileAtomic(folder.File(c.name), "{}"));
    // A folder of that name is not a temporary file.
    fs::create_directory(folder.File("heatlevel-library.json.tmp" + dead + "-2"));

    // Capturing starts after the files are made, so the final check speaks for the clean-up alone.
    zx::LogCapture log;
    EXPECT_EQ(zx::RemoveDeadWritersTemporaries(folder.path), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder.File("heatlevel-library.json.tmp" + dead + "-2")));
    EXPECT_EQ(zx::RemoveDeadWritersTemporaries(folder.File("missing")), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST(Files, ReadingAMissingFileOrAFolderGivesNothingQuietly) {
    TempFolder folder;
    zx::LogCapture log;
    EXPECT_FALSE(zx::ReadFileText(folder.File("missing.json")));
    EXPECT_FALSE(zx::ReadFileText(folder.path));
    EXPECT_FALSE(zx::FileExists(folder.path));
    EXPECT_FALSE(zx::FileExists(folder.File("missing.json")));
    EXPECT_TRUE(log.entries().empty());
}

TEST(AppPaths, TheDataDirSettingIsUsedAndMadeAndBothFoldersEndWithASeparator) {
    TempFolder folder;
    const std::string data = folder.File("data/dir");
    // Neither level of data/dir exists yet, so Resolve has to create both.
    zx::AppPaths paths = zx::AppPaths::Resolve(data, folder.File("built-in"));
    EXPECT_EQ(paths.dataFolder(), data + "/");
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(paths.builtInFolder(), folder.File("built-in/"));
    EXPECT_EQ(paths.DataPath("preferences.db"), data + "/preferences.db");
    EXPECT_EQ(paths.BuiltInPath("settings.json"), folder.File("built-in/settings.json"));
    // A trailing separator is not doubled.
    EXPECT_EQ(zx::AppPaths(data + "/", "x/").dataFolder(), data + "/");
}

TEST(AppPaths, BuiltInFilesDefaultToTheContentFolderBesideTheProgram) {
    TempFolder folder;
    zx::AppPaths paths = zx::AppPaths::Resolve(folder.path, "");
    // /proc/self/exe is Linux's link to the running program; resolving it gives an expected folder
    // that does not depend on the working directory.
    std::string program = fs::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(paths.builtInFolder(), program + "/content/");
}

}  // namespace
