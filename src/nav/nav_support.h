#pragma once
// Small helpers shared by the navigation sources.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hv::nav_detail {

// A stable merge sort that needs no strict weak order from `compare` (which answers negative, zero or
// positive): the ranking rules of link patterns are not guaranteed to be one.
template <class T, class Compare>
void stableMergeSort(std::vector<T>& items, Compare compare) {
    if (items.size() < 2) return;
    std::vector<T> buffer;
    buffer.reserve(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        buffer.clear();
        for (std::size_t left = 0; left < items.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, items.size());
            const std::size_t right = std::min(left + 2 * width, items.size());
            std::size_t i = left;
            std::size_t j = middle;
            while (i < middle && j < right) {
                if (compare(items[j], items[i]) < 0) {
                    buffer.push_back(std::move(items[j++]));
                } else {
                    buffer.push_back(std::move(items[i++]));
                }
            }
            while (i < middle) buffer.push_back(std::move(items[i++]));
            while (j < right) buffer.push_back(std::move(items[j++]));
        }
        items.swap(buffer);
    }
}

// Compares two UTF-8 texts by their UTF-16 code units (the order of the script runtime's sort).
int compareCodeUnits(std::string_view a, std::string_view b);

// The longest prefix of `bytes` that is well-formed UTF-8.
std::size_t validUtf8PrefixLength(std::string_view bytes);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace hv::nav_detail
