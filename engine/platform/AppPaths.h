#pragma once

#include <string>
#include <string_view>

namespace zx {

/// The two folders the game reads and writes: the app-data folder (the player's own files) and
/// the built-in files folder (read-only content shipped beside the program). Both texts end
/// with a separator, so a file's path is the folder followed by its name.
class AppPaths {
public:
    AppPaths() = default;
    /// Takes the folders as given (a separator is added when missing).
    AppPaths(std::string dataFolder, std::string builtInFolder);

    /// dataDir empty: SDL's preference folder for "Zandrix"/"Zandrix"; builtInDir empty: the
    /// folder "content" beside the program. The app-data folder is created when missing.
    static AppPaths Resolve(std::string_view dataDir, std::string_view builtInDir);

    /// The app-data folder, ending with '/'.
    const std::string& dataFolder() const { return dataFolder_; }
    /// The built-in files folder, ending with '/'.
    const std::string& builtInFolder() const { return builtInFolder_; }
    /// A file in the app-data folder.
    std::string DataPath(std::string_view name) const { return dataFolder_ + std::string(name); }
    /// A file in the built-in files folder.
    std::string BuiltInPath(std::string_view name) const {
        return builtInFolder_ + std::string(name);
    }

private:
    std::string dataFolder_;
    std::string builtInFolder_;
};

}  // namespace zx
