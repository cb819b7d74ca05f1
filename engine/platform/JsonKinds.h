#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/JsonReader.h"

namespace zx {

/// The closed list of record kinds that "$type" may name for elements of the base class Base
/// (an abstract class whose lists hold several kinds). Game code registers its own kinds; a
/// content file can build nothing else.
template <class Base>
class JsonKinds {
public:
    /// Builds one element from the members of its object.
    using Builder = std::function<std::unique_ptr<Base>(JsonReader& members)>;

    /// Adds a kind under the name written as "$type".
    void Register(std::string typeName, Builder builder) {
        builders_.insert_or_assign(std::move(typeName), std::move(builder));
    }
    /// Whether typeName is on the list.
    bool Has(std::string_view typeName) const {
        return builders_.find(typeName) != builders_.end();
    }

    /// Builds the element that object describes; null, with the reason in error, when it is
    /// not an object, lacks "$type", names a kind not on the list or its members do not read.
    std::unique_ptr<Base> Read(const Json& object, std::string* error = nullptr) const {
        auto fail = [&](std::string reason) -> std::unique_ptr<Base> {
            if (error)
                *error = std::move(reason);
            return nullptr;
        };
        if (!object.is_object())
            return fail("an element is not an object");
        auto type = object.find("$type");
        if (type == object.end() || !type->is_string())
            return fail("an element has no \"$type\"");
        auto it = builders_.find(type->template get_ref<const std::string&>());
        if (it == builders_.end())
            return fail("\"$type\" names a kind that is not allowed here");
        JsonReader members(object);
        std::unique_ptr<Base> element = it->second(members);
        if (!members.ok())
            return fail(members.error());
        if (!element)
            return fail("an element could not be built");
        return element;
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace zx
