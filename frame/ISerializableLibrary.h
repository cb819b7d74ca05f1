#pragma once

#include <string>

namespace Zandrix {

/// A content record that is kept as a JSON file in the content folder.
class ISerializableLibrary {
public:
    virtual ~ISerializableLibrary() = default;

    /// The record's content as compact JSON.
    virtual std::string Serialize() const = 0;
    /// Replaces the record's content with what the text holds; false, with the record left as
    /// it was and a logged warning, when the text does not read as this record.
    virtual bool Deserialize(const std::string& content) = 0;
    /// The record's file name in the content folder.
    virtual std::string SerializedFilename() const = 0;
    /// Content folder + SerializedFilename.
    virtual std::string SerializedPath() const = 0;
    /// The record's name and kind, for messages.
    virtual std::string DisplayText() const = 0;
};

}  // namespace Zandrix
