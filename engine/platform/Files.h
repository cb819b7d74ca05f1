#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zx {

/// The whole content of a file, or nothing when it cannot be read. Logs nothing: the caller
/// knows whether a missing file is an error.
std::optional<std::string> ReadFileText(const std::string& path);

/// Writes content to path through a temporary file in the same folder that is synced to
/// storage and then renamed over path, so a reader (or the next start after a crash) sees
/// either the old file or the new one whole. Creates missing folders. Logs an error and
/// returns false on failure, leaving any earlier file as it was.
bool WriteFileAtomic(const std::string& path, std::string_view content);

/// Like WriteFileAtomic without waiting for storage, for a copy that can be made again (a
/// built-in file installed at a first start): a crash soon after may leave the file missing
/// or unreadable, which its reader replaces with the built-in again.
bool WriteFileUnsynced(const std::string& path, std::string_view content);
/// Removes from folder the temporary files of WriteFileAtomic ("NAME.tmpPID-N") whose writing
/// process is gone, as a kill during a write leaves them; a living writer's and every other
/// file stay. Returns how many were removed; a missing folder has none.
int RemoveDeadWritersTemporaries(const std::string& folder);

/// Whether a regular file exists at path.
bool FileExists(const std::string& path);

/// Creates a folder and its missing parents; logs an error and returns false on failure.
bool CreateFolders(const std::string& path);

}  // namespace zx
