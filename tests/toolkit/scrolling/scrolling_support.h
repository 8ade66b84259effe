#pragma once
// Small fixtures of the scrolling tests: fixed-size boxes found by key, a stateful item that counts how
// often it was created, and a way to read a scroll view's position.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"

namespace scrolling_test {

// A box of `height` (and `width`, filling the cross axis when absent) keyed "item-<i>".
inline ui::ViewPtr item(int i, double height, std::optional<double> width = std::nullopt) {
    return ui::make<ui::SizedBox>({.width = width,
                                   .height = height,
                                   .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF336699)}),
                                   .key = ui::ValueKey("item-" + std::to_string(i))});
}

inline ui::Finder itemFinder(int i) { return ui::byKey(ui::ValueKey("item-" + std::to_string(i))); }

// The keys of the items that exist now ("item-3" → 3), in tree order.
inline std::vector<int> builtItems(ui::ViewTester& tester, int upTo) {
    std::vector<int> out;
    for (int i = 0; i < upTo; ++i) {
        if (tester.find(itemFinder(i)).exists()) out.push_back(i);
    }
    return out;
}

// The position of the only scrollable (or the first one) in the tree.
inline ui::ScrollPosition& positionOf(ui::ViewTester& tester, int index = 0) {
    ui::Found found = tester.find(ui::byType<ui::Scrollable>());
    return found.state<ui::ScrollableState>(static_cast<std::size_t>(index)).position();
}

inline ui::ViewPtr sized(ui::Size size, ui::ViewPtr child) {
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                .child = ui::make<ui::SizedBox>({.width = size.width, .height = size.height,
                                                                 .child = std::move(child)})});
}

}  // namespace scrolling_test
