#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// The named sorting layers, bottom to top. A layer's id never changes once given; its place
/// in the drawing order can (SetOrder).
class SortingLayers {
public:
    /// "Default" (id 0) below "SignLayer" (id 1).
    SortingLayers();

    /// The id of a layer; an unknown name becomes a new layer on top, with one warning.
    int IdOf(std::string_view name);
    /// The id of a layer, or -1 when unknown.
    int Find(std::string_view name) const;
    /// The name of a layer id ("Default" for an unknown id).
    const std::string& NameOf(int id) const;
    /// Place in the drawing order: higher draws over lower.
    int OrderOf(int id) const;
    /// Puts the named layers in this order, bottom to top; unnamed layers keep their ids and
    /// go below, in their former order.
    void SetOrder(const std::vector<std::string>& bottomToTop);
    int count() const { return static_cast<int>(names_.size()); }

private:
    std::vector<std::string> names_;  // by id
    std::vector<int> order_;          // by id
};

}  // namespace zx
