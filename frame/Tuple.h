#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"

namespace Zandrix {

namespace tuple_detail {
// Hash of one item; an absent item (null pointer, empty optional) hashes to 0.
template <class T>
uint32_t ItemHash(const T& item) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return item ? static_cast<uint32_t>(std::hash<T>{}(item)) : 0u;
    } else if constexpr (requires {
                             item.has_value();
                             *item;
                         }) {
        return item ? ItemHash(*item) : 0u;
    } else if constexpr (requires {
                             item.get();
                             item == nullptr;
                         }) {
        return item ? static_cast<uint32_t>(std::hash<T>{}(item)) : 0u;
    } else {
        return static_cast<uint32_t>(std::hash<T>{}(item));
    }
}
}  // namespace tuple_detail

/// An immutable tuple of two to four items (Tuple<> holds the Create and Unpack helpers).
/// Items compare with their own ==, so two absent items (null pointers, empty optionals) are
/// equal and an absent and a present one are not.
template <class... Ts>
class Tuple {
    static_assert(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4, "a tuple holds two to four items");

public:
    explicit Tuple(Ts... items) : items_(std::move(items)...) {}

    const auto& Item1() const { return std::get<0>(items_); }
    const auto& Item2() const { return std::get<1>(items_); }
    const auto& Item3() const requires(sizeof...(Ts) >= 3) { return std::get<2>(items_); }
    const auto& Item4() const requires(sizeof...(Ts) >= 4) { return std::get<3>(items_); }

    /// Calls action with the items in order.
    template <class F>
    void Unpack(F&& action) const {
        std::apply(std::forward<F>(action), items_);
    }

    bool operator==(const Tuple& other) const { return items_ == other.items_; }

    /// 17, then for each item times 23 plus the item's hash, in wrapping 32-bit arithmetic.
    int32_t GetHashCode() const {
        uint32_t h = 17;
        std::apply([&h](const Ts&... item) { ((h = h * 23u + tuple_detail::ItemHash(item)), ...); },
                   items_);
        return static_cast<int32_t>(h);
    }

    /// "Tuple({0}, {1})" with the items' texts (two-item tuples).
    std::string ToString() const requires(sizeof...(Ts) == 2) {
        return zx::Format("Tuple({0}, {1})", Item1(), Item2());
    }

private:
    std::tuple<Ts...> items_;
};

/// The helpers: Tuple<>::Create(items...) and Tuple<>::Unpack(tuple, outputs...).
template <>
class Tuple<> {
public:
    /// A tuple of the given items.
    template <class... U>
    static Tuple<std::decay_t<U>...> Create(U&&... items) {
        return Tuple<std::decay_t<U>...>(std::forward<U>(items)...);
    }
    /// Stores each item of tuple in the corresponding output.
    template <class... Ts, class... Out>
    requires(sizeof...(Ts) == sizeof...(Out)) static void Unpack(const Tuple<Ts...>& tuple,
                                                                 Out&... outputs) {
        tuple.Unpack([&outputs...](const Ts&... items) { ((outputs = items), ...); });
    }
};

/// Appending to lists of tuples.
struct TupleListExtensions {
    /// Appends Tuple<>::Create(items...) to the list.
    template <class... Ts, class... U>
    static void Add(std::vector<Tuple<Ts...>>& list, U&&... items) {
        list.push_back(Tuple<Ts...>(std::forward<U>(items)...));
    }
};

}  // namespace Zandrix
