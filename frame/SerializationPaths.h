#pragma once

#include <string>

namespace Zandrix {

/// Where content files are saved.
class SerializationPaths {
public:
    /// The content folder: the app-data folder followed by "/zandrix-content/". A file's path
    /// is this text followed by its name.
    static std::string PersistentPath();
};

}  // namespace Zandrix
