#pragma once

#include <stdexcept>
#include <vector>

namespace Zandrix {

/// In-place shifts of a list; the count stays, vacated entries get T's default value.
struct ListExtensions {
    /// lst[i] = lst[i + shifts], then the last shifts entries are defaulted. shifts must lie
    /// between 0 and the count (a programming error otherwise).
    template <class T>
    static void ShiftLeft(std::vector<T>& lst, int shifts) {
        Check(lst.size(), shifts);
        const size_t n = lst.size(), s = static_cast<size_t>(shifts);
        for (size_t i = 0; i + s < n; ++i)
            lst[i] = lst[i + s];
        for (size_t i = n - s; i < n; ++i)
            lst[i] = T{};
    }
    /// lst[j] = lst[j - shifts] from the end, then the first shifts entries are defaulted.
    template <class T>
    static void ShiftRight(std::vector<T>& lst, int shifts) {
        Check(lst.size(), shifts);
        const size_t n = lst.size(), s = static_cast<size_t>(shifts);
        for (size_t j = n; j-- > s;)
            lst[j] = lst[j - s];
        for (size_t i = 0; i < s; ++i)
            lst[i] = T{};
    }

private:
    static void Check(size_t count, int shifts) {
        if (shifts < 0 || static_cast<size_t>(shifts) > count)
            throw std::out_of_range("shift outside the list");
    }
};

}  // namespace Zandrix
