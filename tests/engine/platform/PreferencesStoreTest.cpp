/*
 * Tests the preferences stores on real files, including damaged and locked ones. A shared set of
 * tests runs against the memory and the SQLite store, and the rest covers what only a file can do:
 * survive reopening, a killed process, missing rights and broken contents. Sessions with reduced
 * rights run in forked children, because giving up root cannot be undone, and report back through
 * a pipe. Files are prepared, locked, used, unlocked and compared in that order, since the
 * comparison needs rights that the locking takes away.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempFolder {
    // Declare the folder before a store that opens a file in it: locals are destroyed in reverse
    // order, so the store closes before the folder is removed.
    std::string path;
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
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
    // The file lies in the maker's own folder, so the maker has to outlive the store it makes.
    std::unique_ptr<zx::PreferencesStore> Make() {
        return std::make_unique<zx::SqlitePreferencesStore>(folder.File("prefs.db"));
    }
};

template <class Store>
class PreferencesStoreContract : public ::testing::Test {
protected:
    // The order of these members matters. The log comes first, so it also captures what the store
    // says while opening, and the maker comes before the store, whose initializer calls it.
    // Destruction runs the other way round, with the store going first.
    zx::LogCapture log;
    StoreMaker<Store> maker;
    std::unique_ptr<zx::PreferencesStore> store = maker.Make();
};

using Stores = ::testing::Types<zx::MemoryPreferencesStore, zx::SqlitePreferencesStore>;
// Each test body below is compiled and run once per store type. The fixture is a dependent base
// there, so its members are reached through this->.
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
    // An empty text is a stored value, not an absent one: HasKey finds it, and the default "x"
    // given further down is not used.
    EXPECT_TRUE(s.SetString("empty", ""));
    // Quotes and multi-byte characters must come back byte for byte. A single quote would end the
    // literal in a statement that had the value pasted into it.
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

// A key holds one value of one kind. Reading it as the other kind gives the caller's default and
// converts nothing, so the text "12" does not become the number 12.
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
    // Deleting an absent key is no error; the log count at the end of the test would show one.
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
        // The inner scope closes this store before the file is opened again, so the values below
        // come from disk and not from a shared connection.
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

TEST(SqlitePreferencesStore, CommitsThroughTheLogWithFullSyncs) {
    TempFolder folder;
    zx::SqlitePreferencesStore s(folder.File("prefs.db"));
    // Both are settings of the store's own connection, so they are read back from it.
    auto pragma = [&](const char* name) {
        // Stays empty when the query fails or gives no row, so the comparisons below then fail.
        std::string value;
        std::string sql = std::string("PRAGMA ") + name;
        // SQLite takes a plain function pointer, so the lambda captures nothing and gets the
        // string through the context argument. Returning 0 lets the query go on; another value
        // would abort it.
        sqlite3_exec(
            s.database().handle(), sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &value, nullptr);
        return value;
    };
    EXPECT_EQ(pragma("journal_mode"), "wal");
    // With the write-ahead log, FULL syncs the log at every commit. NORMAL, which reads as 1,
    // could lose the latest commits when the power fails.
    EXPECT_EQ(pragma("synchronous"), "2");  // FULL
}

// A store holding the player's coins and car.
void Healthy(const std::string& path) {
    // The store closes at the end of the function. When the last connection closes, SQLite folds
    // the log into the file and removes the log and its index, so the file alone holds both
    // values.
    zx::SqlitePreferencesStore s(path);
    s.SetInt("coins", 250);
    s.SetString("currentCar", "zandrix.pv.003.sports");
}
// The same, with the coins committed to the log but not yet folded into the file, as a killed
// process leaves it.
void HealthyWithUnfoldedLog(const std::string& path) {
    {
        // This first store is closed, so the file itself holds 1 while the later 250 exists only
        // in the log. The number a session reads thus tells whether it saw the log.
        zx::SqlitePreferencesStore s(path);
        s.SetInt("coins", 1);
        s.SetString("currentCar", "zandrix.pv.003.sports");
    }
    // The write happens in a child that leaves through _exit, which runs no destructors. Closing
    // the store normally would fold the log and spoil the setup.
    pid_t child = ::fork();
    if (child == 0) {
        zx::Log::SetEchoToStderr(false);
        auto* s = new zx::SqlitePreferencesStore(path);  // never closed
        ::_exit(s->SetInt("coins", 250) ? 0 : 1);
    }
    // Waiting matters: only after the child has ended is the log complete and free of its locks.
    int status = 0;
    ::waitpid(child, &status, 0);
}
// The same without the log's index, so that reading through the log makes one.
void HealthyWithLogOnly(const std::string& path) {
    HealthyWithUnfoldedLog(path);
    fs::remove(path + "-shm");
}
// Files that are no usable store.
void Text(const std::string& path) {
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // function returns.
    std::ofstream(path, std::ios::binary) << "this is not a database at all, just some text\n";
}
void RandomBytesOverPages(const std::string& path) {
    {
        zx::SqlitePreferencesStore s(path);
        // 400 texts of 200 bytes make at least 80000 bytes. The overwritten range, bytes 4096 to
        // 12287, therefore lies inside the file and damages existing pages instead of adding new
        // ones.
        for (int i = 0; i < 400; ++i)
            s.SetString("key" + std::to_string(i), std::string(200, 'x'));
        s.Save();
    }
    // Keep the header, scribble over the pages behind it.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    // The fixed seed gives the same junk in every run, so the kind of damage does not vary.
    std::mt19937 random(12);
    std::string junk(8192, '\0');
    for (char& c : junk)
        c = static_cast<char>(random());
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}
void CutOffHeader(const std::string& path) {
    // These are 15 bytes, while a full SQLite header has 100, so the file starts correctly and
    // then stops.
    std::ofstream(path, std::ios::binary) << "SQLite format 3";
}
void AFolder(const std::string& path) {
    // The path is taken by a folder with something in it. The file inside lets the later
    // comparison notice if its contents were lost.
    fs::create_directory(path);
    std::ofstream(path + "/inside.txt") << "someone's file";
}

// Who runs the store. Root ignores permission bits, so under root the session runs as the
// unprivileged "nobody", and "another owner" is root.
struct Users {
    // The effective user decides here, as it also decides file access. These initializers run
    // before the constructor body, which replaces the ids only under root and only if "nobody"
    // exists; otherwise uid stays 0 and Unusable reports it.
    bool root = ::geteuid() == 0;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    Users() {
        if (const passwd* nobody = root ? ::getpwnam("nobody") : nullptr) {
            uid = nobody->pw_uid;
            gid = nobody->pw_gid;
        }
    }
    // Why the sessions cannot run as planned; empty when they can.
    std::string Unusable() const {
        // Without root the sessions keep the current user, for whom permission bits do count.
        if (!root)
            return {};
        if (uid == 0)
            return "running as root with no unprivileged user to run the store as";
        // Climbs from the temporary folder towards the root, where a path equals its parent and
        // the loop ends. Each folder on the way must have the search bit for others, or "nobody"
        // could not reach files below it even with full rights on them.
        for (fs::path p = fs::temp_directory_path(); p != p.parent_path(); p = p.parent_path()) {
            struct stat info {};
            if (::stat(p.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
                return "\"nobody\" cannot reach the temporary folder " + p.string();
        }
        // Tried in a child, because a process that has given up root cannot take it back. The
        // group changes first, since after setuid the right to change it is gone.
        pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgid(gid) == 0 && ::setuid(uid) == 0 ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit code, so that is ruled out before the code is
        // read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "root here cannot become \"nobody\"";
        return {};
    }
};

// Gives the folder and everything in it to the session's user with ordinary modes.
void Restore(const std::string& folder, const Users& users) {
    std::error_code ec;
    ::chmod(folder.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const std::string p = entry.path().string();
        ::chmod(p.c_str(), entry.is_directory() ? 0755 : 0644);
        // Only root may give files away. lchown changes a link itself and not the file it points
        // to.
        if (users.root)
            ::lchown(p.c_str(), users.uid, users.gid);
    }
    if (users.root)
        ::lchown(folder.c_str(), users.uid, users.gid);
}

// Every name in the folder with a digest of its bytes; the log's index is named only (readers
// use it).
std::map<std::string, size_t> Snapshot(const std::string& folder) {
    std::map<std::string, size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).string();
        bool bytes = entry.is_regular_file() && !name.ends_with("-shm");
        files[name] =
            bytes ? std::hash<std::string>()(zx::ReadFileText(entry.path().string()).value_or("?"))
                  : 0;
    }
    return files;
}

// What one session of the game saw: it reads the coins and the car, buys something for 999
// coins and reads the coins again.
struct Session {
    // The fields have the order in which the child prints them, one line each, with the log
    // messages last. A line that never arrived reads as -1.
    int coins = -1;
    std::string car;
    int coinsAfterWrite = -1;
    int backing = -1;
    int errors = -1;
    std::string said;
};

Session RunSession(const std::string& path, const Users& users) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Supplementary groups go first and the user last, because setuid gives up the right to
        // make the other two changes. Keeping root's groups could leave the session with access
        // that the case means to take away.
        if (users.root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(users.gid) != 0 || ::setuid(users.uid) != 0))
            ::_exit(2);
        // Declared outside the block so that the report outlives the store. The block is needed
        // because _exit runs no destructors: leaving it closes the store before the process ends.
        std::ostringstream out;
        {
            zx::LogCapture log;
            zx::SqlitePreferencesStore s(path);
            // The default -1 separates an absent value from a stored 0.
            out << s.GetInt("coins", -1) << '\n' << s.GetString("currentCar") << '\n';
            s.SetInt("coins", 999);
            s.Save();
            out << s.GetInt("coins", -1) << '\n'
                << static_cast<int>(s.database().backing()) << '\n'
                << log.Count(zx::LogLevel::Error) << '\n';
            for (const auto& entry : log.entries())
                out << entry.message << '\n';
        }
        std::string text = out.str();
        bool sent = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // The loop ends when read returns 0, which happens only once all write ends are closed; that
    // is why the parent closed its own above. The child is waited for after reading, so a report
    // larger than the pipe's buffer cannot leave both processes waiting for each other.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    Session session;
    std::istringstream in(text);
    std::string line;
    // A child that failed early sends too few lines. Filling in "-1" keeps std::stoi from
    // throwing, and the missing 999 then fails the case.
    auto next = [&] { return std::getline(in, line) ? line : std::string("-1"); };
    session.coins = std::stoi(next());
    session.car = next();
    session.coinsAfterWrite = std::stoi(next());
    session.backing = std::stoi(next());
    session.errors = std::stoi(next());
    // Whatever follows the five fixed lines is log text, and it may span several lines.
    session.said.assign(std::istreambuf_iterator<char>(in), {});
    return session;
}

using Backing = zx::SqliteDatabase::Backing;

TEST(SqlitePreferencesStore, OnlyADamagedStoreIsMovedAsideAndAStoreThatCannotBeWrittenIsRead) {
    const Users users;
    // Skipped where permissions could not be tested properly, for instance as root with no other
    // user to switch to.
    if (std::string why = users.Unusable(); !why.empty())
        GTEST_SKIP() << why;
    // Written means the session's changes reached the file, Untouched that names and bytes stay as
    // they were, and MovedAside that the old file survives under another name beside a fresh
    // store.
    enum class Kept { Written, Untouched, MovedAside };
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        // Takes rights away; folder and path as the session sees them.
        void (*lock)(const std::string& folder, const std::string& path, const Users& users);
        // Set for a row whose lock needs chown to another user, which only root can do.
        bool needsAnotherOwner;
        int coins;  // read when the session opens the store; -1 when absent
        Backing backing;
        const char* said;  // the one error; empty for none
        Kept kept;
        // Tells whether the 999 was lasting: a file that could be written, or a fresh one, gives
        // 999 next time, while an untouched one gives its old 250.
        int coinsNextTime;  // once the rights are back; -1 for no next session
    };
    // The lambdas capture nothing, so they convert to the plain function pointers in Case.
    auto none = [](const std::string&, const std::string&, const Users&) {};
    auto readOnlyFile = [](const std::string&, const std::string& path, const Users&) {
        ::chmod(path.c_str(), 0444);
    };
    // Without write permission on the folder no file can be created or renamed in it. That also
    // stops SQLite from making a log and an index beside the database.
    auto readOnlyFolder = [](const std::string& folder, const std::string&, const Users&) {
        ::chmod(folder.c_str(), 0555);
    };
    auto readOnlyFolderAndFiles = [](const std::string& folder, const std::string&, const Users&) {
        for (const auto& entry : fs::directory_iterator(folder))
            ::chmod(entry.path().c_str(), 0444);
        ::chmod(folder.c_str(), 0555);
    };
    auto readOnlyFiles = [](const std::string& folder, const std::string&, const Users&) {
        for (const auto& entry : fs::directory_iterator(folder))
            ::chmod(entry.path().c_str(), 0444);
    };
    // The mode stays 0644 from Restore, so the session can read root's file but not write it.
    auto anotherOwners = [](const std::string&, const std::string& path, const Users&) {
        ::chown(path.c_str(), 0, 0);
    };
    // Under root the file goes to root with mode 0600, which shuts "nobody" out. Otherwise the
    // session owns the file, so even the owner's bits have to go.
    auto unreadable = [](const std::string&, const std::string& path, const Users& who) {
        if (who.root)
            ::chown(path.c_str(), 0, 0);
        ::chmod(path.c_str(), who.root ? 0600 : 0000);
    };
    const char* notWritable = "cannot be opened for writing";
    // To follow a row, take "read-only file": the session reads 250, buys and sees 999, logs one
    // error, and leaves the file alone, so the next session starts from 250 again. For "text
    // instead of a database" nothing is found at first, the text is moved aside, and the 999 lands
    // in a new file that the next session reads.
    const Case cases[] = {
        {"healthy", Healthy, none, false, 250, Backing::File, "", Kept::Written, 999},
        {"read-only file", Healthy, readOnlyFile, false, 250, Backing::ReadOnlyCopy, notWritable,
         Kept::Untouched, 250},
        {"read-only folder", Healthy, readOnlyFolder, false, 250, Backing::ReadOnlyCopy,
         notWritable, Kept::Untouched, 250},
        // The log and its index are there and writable: SQLite needs no new file.
        {"read-only folder, last commit still in the log", HealthyWithUnfoldedLog, readOnlyFolder,
         false, 250, Backing::File, "", Kept::Written, 999},
        {"read-only folder and files, last commit still in the log", HealthyWithUnfoldedLog,
         readOnlyFolderAndFiles, false, 250, Backing::ReadOnlyCopy, notWritable, Kept::Untouched,
         250},
        {"read-only files, last commit in a log without its index", HealthyWithLogOnly,
         readOnlyFiles, false, 250, Backing::ReadOnlyCopy, notWritable, Kept::Untouched, 250},
        // Without its index the log cannot be read here: the file's own values serve.
        {"read-only folder, last commit in a log without its index", HealthyWithLogOnly,
         readOnlyFolder, false, 1, Backing::ReadOnlyCopy, "not its last changes", Kept::Untouched,
         250},
        {"another owner's, readable", Healthy, anotherOwners, true, 250, Backing::ReadOnlyCopy,
         notWritable, Kept::Untouched, 250},
        {"unreadable (another owner's, mode 600)", Healthy, unreadable, false, -1, Backing::Memory,
         "cannot be read", Kept::Untouched, 250},
        {"text instead of a database", Text, none, false, -1, Backing::File, "moved it aside",
         Kept::MovedAside, 999},
        {"random bytes over pages", RandomBytesOverPages, none, false, -1, Backing::File,
         "moved it aside", Kept::MovedAside, 999},
        {"cut-off header", CutOffHeader, none, false, -1, Backing::File, "moved it aside",
         Kept::MovedAside, 999},
        {"text in a read-only folder", Text, readOnlyFolder, false, -1, Backing::Memory,
         "cannot be moved aside", Kept::Untouched, -1},
        {"a folder in its place", AFolder, none, false, -1, Backing::Memory, "is a folder",
         Kept::Untouched, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that cannot be set up is announced and passed over, so the remaining rows still
        // run for an ordinary user.
        if (c.needsAnotherOwner && !users.root) {
            std::printf("[ SKIPPED  ] row \"%s\": only root can give a file to another user\n",
                        c.name);
            continue;
        }
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        c.make(path);
        Restore(folder.path, users);
        // Taken before the lock, because this process may be unable to read the files afterwards.
        const auto before = Snapshot(folder.path);
        c.lock(folder.path, path, users);

        Session session = RunSession(path, users);
        // What is read: the player's values whenever the file can be read.
        EXPECT_EQ(session.coins, c.coins);
        // The setups that store coins also store this car, so the two are found or missing
        // together.
        EXPECT_EQ(session.car, c.coins >= 0 ? "zandrix.pv.003.sports" : "");
        EXPECT_EQ(session.coinsAfterWrite, 999);  // this session's writes are seen
        EXPECT_EQ(session.backing, static_cast<int>(c.backing));
        // What is said: one error naming the file, or none.
        EXPECT_EQ(session.errors, *c.said ? 1 : 0) << session.said;
        // Finding an empty text succeeds at position 0, so rows that expect no error pass here and
        // rely on the count above.
        EXPECT_NE(session.said.find(c.said), std::string::npos) << session.said;
        if (*c.said) {
            EXPECT_NE(session.said.find(path), std::string::npos) << session.said;
        }

        // What is kept.
        Restore(folder.path, users);
        // Read only after the rights are back; a locked file would give the digest of a
        // placeholder and look changed.
        const auto after = Snapshot(folder.path);
        if (c.kept == Kept::Untouched) {
            EXPECT_EQ(after, before);  // nothing moved, nothing left beside it
        } else if (c.kept == Kept::MovedAside) {
            // Must stop the test when the name is missing, because at() in the next line would
            // throw.
            ASSERT_EQ(after.count("prefs.db.broken"), 1u);
            EXPECT_EQ(after.at("prefs.db.broken"), before.at("prefs.db"));
        } else {
            EXPECT_EQ(after.count("prefs.db.broken"), 0u);
        }
        // With the rights restored the store has to work on the file again without an error, so a
        // fallback lasts for one session only.
        if (c.coinsNextTime >= 0) {
            Session next = RunSession(path, users);
            EXPECT_EQ(next.coins, c.coinsNextTime);
            EXPECT_EQ(next.backing, static_cast<int>(Backing::File));
            EXPECT_EQ(next.errors, 0) << next.said;
        }
    }
}

TEST(SqlitePreferencesStore, SecondBrokenFileDoesNotOverwriteTheFirstOneMovedAside) {
    TempFolder folder;
    zx::LogCapture log;
    const std::string path = folder.File("prefs.db");
    Text(path);
    // Declared outside the braces, as the path is needed after the store that reports it has gone.
    std::string first;
    { first = zx::SqlitePreferencesStore(path).database().movedAsidePath(); }
    // Replaces the fresh store that the first opening made, so the second opening meets a broken
    // file while the first one moved aside still exists.
    Text(path);
    zx::SqlitePreferencesStore s(path);
    EXPECT_NE(s.database().movedAsidePath(), first);
    EXPECT_TRUE(zx::FileExists(first));
    EXPECT_TRUE(zx::FileExists(s.database().movedAsidePath()));
}

TEST(SqlitePreferencesStore, WhenNoFileCanBeMadeTheGameStillStartsInMemory) {
    TempFolder folder;
    zx::LogCapture log;
    // A regular file stands where a folder is needed, so the path cannot be made even by root,
    // whom permission bits would not stop.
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
    // The pipe must exist before the fork, so that both processes hold its ends.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        zx::Log::SetEchoToStderr(false);
        zx::SqlitePreferencesStore s(path);
        // The upper bound only has to outlast the kill, which comes after about 300 reports. Kinds
        // alternate: k0 holds the integer 0, k1 the text v1.
        for (int i = 0; i < 1000000; ++i) {
            bool ok = (i % 2 == 0) ? s.SetInt("k" + std::to_string(i), i)
                                   : s.SetString("k" + std::to_string(i), "v" + std::to_string(i));
            // Codes 3 and 4 end the child normally, which the signal check further down turns into
            // a failure.
            if (!ok)
                ::_exit(3);
            // Sent only after the store has reported success. A write this small is atomic on a
            // pipe, so the parent does not see half a number even if the kill falls here.
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::set<int> acked;
    int value = 0;
    // Also ends when the child dies early, because read then returns 0 instead of blocking.
    while (acked.size() < 300 && ::read(fds[0], &value, sizeof value) == sizeof value)
        acked.insert(value);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping the child first means that its end of the pipe is closed, so draining what is left
    // comes to an end instead of waiting for more.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    // Acknowledgements still in the pipe count too.
    while (::read(fds[0], &value, sizeof value) == sizeof value)
        acked.insert(value);
    ::close(fds[0]);
    ASSERT_GE(acked.size(), 300u);

    // Captures from before the opening, since a damaged file would be reported there.
    zx::LogCapture log;
    zx::SqlitePreferencesStore s(path);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);  // not moved aside: intact
    int missing = 0;
    // Only acknowledged writes are checked; one that was committed but not yet reported may be
    // there or not. The fallbacks cannot pass for stored values, as -1 is no loop index and an
    // empty text lacks the leading v.
    for (int i : acked) {
        std::string key = "k" + std::to_string(i);
        bool ok =
            (i % 2 == 0) ? s.GetInt(key, -1) == i : s.GetString(key) == "v" + std::to_string(i);
        missing += ok ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
