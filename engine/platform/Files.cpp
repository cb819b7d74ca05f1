/*
 * Reads files whole and replaces them by writing a temporary file and renaming it over the target.
 * Both public writers share WriteThroughTemporary and differ only in whether they sync the file
 * and its folder. The temporary's name carries the writer's process id, and
 * RemoveDeadWritersTemporaries reads it back to tell a leftover from a write still going on. A
 * change to the name pattern must therefore be made in both places.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace zx {
namespace {

namespace fs = std::filesystem;

// write may take only part of the content or be interrupted by a signal, so this loops until
// nothing is left. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Syncs a folder so that a rename inside it is itself on storage.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The writer's process id in a temporary file's name "NAME.tmpPID-N", or 0 when the name is
// not one.
pid_t TemporaryWriter(std::string_view name) {
    // Searches from the end, since the target's own name may contain ".tmp" as well. For
    // "a.json.tmp123-4" rest is "123-4", dash is 3 and the result is 123.
    const size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0)
        return 0;
    std::string_view rest = name.substr(tmp + 4);
    const size_t dash = rest.find('-');
    // Both numbers must be present, and at most 9 digits before the dash keep the id within range
    // of the conversion below.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size() || dash > 9)
        return 0;
    const auto digits = [](std::string_view text) {
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

}  // namespace

int RemoveDeadWritersTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // An error, such as a missing folder, ends the loop, and the count so far is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t writer = TemporaryWriter(it->path().filename().native());
        // A process that still exists may be writing (EPERM: it exists, not ours to signal).
        std::error_code removeEc;
        // Signal 0 sends nothing and only asks whether the process exists. An id of 0 must be
        // ruled out first, as kill would then address the caller's own process group.
        // symlink_status does not follow links, so a link with a matching name stays.
        if (writer <= 0 || it->symlink_status(removeEc).type() != fs::file_type::regular ||
            ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        // False without an error means that the file was already gone; it is neither counted nor
        // logged.
        if (fs::remove(it->path(), removeEc))
            ++removed;
        else if (removeEc)
            Log::Error("Could not remove the leftover " + it->path().string() + ": " +
                       removeEc.message());
    }
    return removed;
}

std::optional<std::string> ReadFileText(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // Tests in and not out: copying an empty file sets the fail state on out, yet an empty file
    // must give an empty text, not nothing.
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool CreateFolders(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    fs::create_directories(path, ec);
    // Looks at the folder itself, because create_directories also returns false when the folder
    // already exists.
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("Could not create folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

namespace {

bool WriteThroughTemporary(const std::string& path, std::string_view content, bool sync) {
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    fs::path folder = target.parent_path();
    if (!folder.empty() && !CreateFolders(folder.string()))
        return false;
    // The process id separates programs and the counter separates writes within one, so no two
    // running writers share a temporary. It lies beside the target because rename cannot cross
    // file systems.
    std::string temp =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    // The content must reach storage before the rename; otherwise a crash could leave the new name
    // on incomplete data.
    bool ok = WriteAll(fd, content) && (!sync || ::fsync(fd) == 0);
    // Kept now, since close and unlink may change errno before it is logged.
    int err = errno;
    // close stands on the left so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Could not write " + path + ": " + std::strerror(err));
        return false;
    }
    // The rename is a change to the folder, so it needs a sync of its own, after the rename.
    if (sync)
        SyncFolder(folder);
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view content) {
    return WriteThroughTemporary(path, content, true);
}

bool WriteFileUnsynced(const std::string& path, std::string_view content) {
    return WriteThroughTemporary(path, content, false);
}

}  // namespace zx
