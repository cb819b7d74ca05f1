#pragma once

#include "frame/ISerializableLibrary.h"

namespace Zandrix {

/// The file operations every keeper of content files shares.
struct ContentFiles {
    /// A file named the record's SerializedFilename exists in the content folder.
    static bool HasSaved(const ISerializableLibrary& library);
    /// Creates the content folder when missing and writes the record's pretty-printed JSON to
    /// it, replacing any file there (through a temporary file, so a crash leaves the old or the
    /// new file whole). False, with a logged error, when the text cannot be laid out or written.
    static bool Save(const ISerializableLibrary& library);
};

}  // namespace Zandrix
