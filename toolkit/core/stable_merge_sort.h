#pragma once
// A stable merge sort driven by a three-way comparison (negative, zero or positive), for rankings that are
// not guaranteed to be a strict weak order: std::stable_sort's behaviour is undefined for those, this sort
// still ends after at most n * ceil(log2 n) comparisons, keeps every element, is deterministic for a
// comparator that answers the same each time, and never moves an element past one it compares equal to.
//
//   stableMergeSort(rows, [](const Row& a, const Row& b) { return a.rank < b.rank ? -1 : (b.rank < a.rank); });

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui {

template <class T, class Compare>
void stableMergeSort(std::vector<T>& items, Compare compare) {
    // A `less` predicate (answering bool) reads as never negative here and would silently sort nothing.
    static_assert(!std::is_same_v<std::decay_t<decltype(compare(items.front(), items.front()))>, bool>,
                  "stableMergeSort needs a three-way comparison (negative, zero or positive), not a bool");
    if (items.size() < 2) return;
    std::vector<T> buffer;
    buffer.reserve(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        buffer.clear();
        std::size_t left = 0;
        std::size_t i = 0;
        std::size_t middle = 0;
        std::size_t j = 0;
        std::size_t right = 0;
        try {
            for (; left < items.size(); left += 2 * width) {
                middle = std::min(left + width, items.size());
                right = std::min(left + 2 * width, items.size());
                i = left;
                j = middle;
                while (i < middle && j < right) {
                    if (compare(std::as_const(items[j]), std::as_const(items[i])) < 0) {
                        buffer.push_back(std::move(items[j++]));
                    } else {
                        buffer.push_back(std::move(items[i++]));
                    }
                }
                while (i < middle) buffer.push_back(std::move(items[i++]));
                while (j < right) buffer.push_back(std::move(items[j++]));
            }
        } catch (...) {
            // A throwing comparator leaves every element in place (in no particular order), none lost.
            while (i < middle) buffer.push_back(std::move(items[i++]));
            for (std::size_t k = j; k < items.size(); ++k) buffer.push_back(std::move(items[k]));
            items.swap(buffer);
            throw;
        }
        items.swap(buffer);
    }
}

}  // namespace ui
