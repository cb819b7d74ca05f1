#pragma once

#include "frame/ISerializableLibrary.h"

namespace Zandrix {

/// The keeper of content files: saves records to the content folder and loads them back.
class ISerializableManager {
public:
    virtual ~ISerializableManager() = default;

    /// A file named the record's SerializedFilename exists in the content folder.
    virtual bool HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const = 0;
    /// Writes the record, pretty-printed, to the content folder (created when missing),
    /// replacing any file there; false when it could not be written.
    virtual bool SaveSerialization(const ISerializableLibrary& serializableLibrary) = 0;
    /// Reads the saved copy into the record; false when there is none or it does not read.
    virtual bool LoadSerialization(ISerializableLibrary& serializableLibrary) = 0;
};

}  // namespace Zandrix
