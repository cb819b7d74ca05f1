/*
 * Drops trailing slashes from the app-data folder before appending, so "/data//" gives
 * "/data/zandrix-content/" with single separators.
 */
#include "frame/SerializationPaths.h"

#include "engine/services/Services.h"

namespace Zandrix {

std::string SerializationPaths::PersistentPath() {
    std::string folder = zx::Services::Current().paths().dataFolder();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/zandrix-content/";
}

}  // namespace Zandrix
