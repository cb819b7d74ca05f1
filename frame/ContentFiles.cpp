#include "frame/ContentFiles.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "frame/JsonHelper.h"
#include "frame/SerializationPaths.h"

namespace Zandrix {

bool ContentFiles::HasSaved(const ISerializableLibrary& library) {
    return zx::FileExists(SerializationPaths::PersistentPath() + library.SerializedFilename());
}

bool ContentFiles::Save(const ISerializableLibrary& library) {
    const std::string folder = SerializationPaths::PersistentPath();
    if (!zx::CreateFolders(folder))
        return false;
    std::string error;
    std::optional<std::string> text = JsonHelper::FormatJson(library.Serialize(), &error);
    if (!text) {
        zx::Log::Error("Could not lay out " + library.DisplayText() + ": " + error);
        return false;
    }
    return zx::WriteFileAtomic(folder + library.SerializedFilename(), *text);
}

}  // namespace Zandrix
