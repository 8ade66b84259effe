// The stable merge sort: ordering, stability, and well-defined behaviour for comparators that are not orderings.

#include "toolkit/core/stable_merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Element: a sort key and its position in the input, to see stability and that nothing is lost or repeated.
using Item = std::pair<int, std::size_t>;

std::vector<Item> scrambled(std::size_t n, int distinctKeys) {
    std::vector<Item> items;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        items.emplace_back(static_cast<int>((state >> 16) % static_cast<std::uint32_t>(distinctKeys)), i);
    }
    return items;
}

bool isPermutationOfInput(const std::vector<Item>& items) {
    std::vector<bool> seen(items.size(), false);
    for (const Item& item : items) {
        if (item.second >= items.size() || seen[item.second]) return false;
        seen[item.second] = true;
    }
    return true;
}

std::size_t comparisonBound(std::size_t n) {
    std::size_t passes = 0;
    for (std::size_t width = 1; width < n; width *= 2) ++passes;
    return n * passes;
}

TEST(StableMergeSort, SortsAndKeepsEqualKeysInInputOrder) {
    for (std::size_t n : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 100u, 1025u}) {
        std::vector<Item> items = scrambled(n, 5);
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Item& a, const Item& b) { return a.first < b.first; });
        stableMergeSort(items, [](const Item& a, const Item& b) { return a.first - b.first; });
        EXPECT_EQ(items, expected) << "n=" << n;
    }
}

TEST(StableMergeSort, AnyComparatorEndsDeterministicallyWithEveryElementOnce) {
    // None of these is a strict weak order; each must end within the comparison bound, keep every element
    // exactly once and give the same order on every run. Only results below zero move an element forward,
    // so a comparator that never answers negative leaves the input as it is.
    struct Case {
        const char* name;
        std::function<int(const Item&, const Item&)> compare;
        bool keepsInputOrder;
    };
    const std::vector<Case> cases = {
        {"always equal", [](const Item&, const Item&) { return 0; }, true},
        {"always greater", [](const Item&, const Item&) { return 1; }, true},
        {"always less", [](const Item&, const Item&) { return -1; }, false},
        {"cyclic (rock-paper-scissors)",
         [](const Item& a, const Item& b) { return ((a.first - b.first) % 3 + 3) % 3 == 1 ? -1 : 1; }, false},
        {"asymmetric answers", [](const Item& a, const Item& b) { return (a.second * 7 + b.second) % 5 < 2 ? -1 : 1; },
         false},
        {"extreme values", [](const Item& a, const Item&) { return a.first % 2 ? INT32_MIN : INT32_MAX; }, false},
    };
    for (const Case& c : cases) {
        for (std::size_t n : {2u, 5u, 64u, 333u}) {
            std::vector<Item> first = scrambled(n, 9);
            const std::vector<Item> input = first;
            std::size_t calls = 0;
            stableMergeSort(first, [&](const Item& a, const Item& b) {
                ++calls;
                return c.compare(a, b);
            });
            std::vector<Item> second = input;
            stableMergeSort(second, c.compare);
            EXPECT_LE(calls, comparisonBound(n)) << c.name << " n=" << n;
            EXPECT_TRUE(isPermutationOfInput(first)) << c.name << " n=" << n;
            EXPECT_EQ(first, second) << c.name << " n=" << n;
            if (c.keepsInputOrder) {
                EXPECT_EQ(first, input) << c.name << " n=" << n;
            }
        }
    }
}

TEST(StableMergeSort, MovesOnlyAndKeepsEveryElementWhenTheComparatorThrows) {
    std::vector<std::unique_ptr<int>> items;
    for (int value : {4, 1, 3, 1, 2}) items.push_back(std::make_unique<int>(value));
    stableMergeSort(items, [](const auto& a, const auto& b) { return *a - *b; });
    std::vector<int> values;
    for (const auto& item : items) values.push_back(*item);
    EXPECT_EQ(values, (std::vector<int>{1, 1, 2, 3, 4}));

    // Moved-from pointers are null, so an element left behind in the scratch buffer shows as a hole.
    for (int throwAt = 0; throwAt < 12; ++throwAt) {
        std::vector<std::unique_ptr<int>> thrown;
        for (int value = 0; value < 13; ++value) thrown.push_back(std::make_unique<int>((value * 5) % 13));
        int calls = 0;
        EXPECT_THROW(stableMergeSort(thrown,
                                     [&](const auto& a, const auto& b) {
                                         if (calls++ == throwAt) throw std::runtime_error("compare failed");
                                         return *a - *b;
                                     }),
                     std::runtime_error);
        std::vector<int> kept;
        for (const auto& item : thrown) kept.push_back(item ? *item : -1);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "throwAt=" << throwAt;
    }
}

}  // namespace
}  // namespace ui
