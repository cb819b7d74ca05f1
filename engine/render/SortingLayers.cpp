/*
 * Maps layer names to ids and ids to drawing places. Two parallel vectors use the id as index and
 * grow together; entries are never removed or moved, so an id stays valid while SetOrder rewrites
 * only the places. IdOf and SetOrder create layers for names they don't know, Find doesn't.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"

namespace zx {

SortingLayers::SortingLayers() : names_{"Default", "SignLayer"}, order_{0, 1} {}

int SortingLayers::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<int>(i);
    return -1;
}

int SortingLayers::IdOf(std::string_view name) {
    if (int id = Find(name); id >= 0)
        return id;
    Log::Warning("Unknown sorting layer " + std::string(name) + ": added on top");
    names_.emplace_back(name);
    order_.push_back(*std::max_element(order_.begin(), order_.end()) + 1);
    return static_cast<int>(names_.size()) - 1;
}

const std::string& SortingLayers::NameOf(int id) const {
    return id >= 0 && id < count() ? names_[id] : names_[0];
}

int SortingLayers::OrderOf(int id) const {
    return id >= 0 && id < count() ? order_[id] : 0;
}

void SortingLayers::SetOrder(const std::vector<std::string>& bottomToTop) {
    std::vector<int> listed;
    for (const auto& n : bottomToTop) {
        int id = Find(n);
        if (id < 0) {
            // The 0 is a placeholder: this id goes into listed, so the last loop overwrites it.
            names_.push_back(n);
            order_.push_back(0);
            id = count() - 1;
        }
        // A repeated name keeps its first position.
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
    }
    std::vector<int> rest(names_.size());
    std::iota(rest.begin(), rest.end(), 0);
    std::erase_if(
        rest, [&](int id) { return std::find(listed.begin(), listed.end(), id) != listed.end(); });
    std::stable_sort(rest.begin(), rest.end(), [&](int x, int y) { return order_[x] < order_[y]; });
    // Places are renumbered from 0 without gaps, unlisted layers first. From the initial state,
    // listing only "Default" gives "SignLayer" 0 and "Default" 1.
    int next = 0;
    for (int id : rest)
        order_[id] = next++;
    for (int id : listed)
        order_[id] = next++;
}

}  // namespace zx
