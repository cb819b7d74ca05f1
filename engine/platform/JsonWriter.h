#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// Writes compact JSON (no whitespace) in the layout of the game's content files: members in
/// the order written, floats always with a decimal point, strings escaped as the files expect.
/// Commas are placed by the writer. Lay the result out with JsonHelper::FormatJson.
class JsonWriter {
public:
    /// Opens an object.
    JsonWriter& BeginObject();
    /// Opens an object of a kind other than the declared one: "$type" comes first, naming the
    /// kind (one of the closed list the reader accepts, see JsonKinds).
    JsonWriter& BeginObject(std::string_view typeName);
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// Names the next value inside an object.
    JsonWriter& Key(std::string_view name);

    JsonWriter& Value(int value);
    JsonWriter& Value(int64_t value);
    /// Shortest text that reads back as the same float, with ".0" added to whole values.
    JsonWriter& Value(float value);
    JsonWriter& Value(double value);
    JsonWriter& Value(bool value);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    JsonWriter& Null();
    /// Key then value.
    template <class T>
    JsonWriter& Member(std::string_view name, const T& value) {
        Key(name);
        return Value(value);
    }

    /// The text written so far.
    const std::string& text() const { return out_; }

    /// A float as the files write it: "2.0", "0.1", "-1.5e-07"; NaN and infinities, which JSON
    /// cannot hold, as null.
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    /// A string quoted and escaped: \" \\ \b \t \n \f \r, bell as \u0007, NUL as \u0000, the
    /// other control characters and everything above code 127 as \u and four lower-case hex
    /// digits (UTF-16 units).
    static std::string QuotedText(std::string_view text);

private:
    void BeforeValue();

    std::string out_;
    std::vector<int> counts_;  // values written in each open container
    bool afterKey_ = false;
};

}  // namespace zx
