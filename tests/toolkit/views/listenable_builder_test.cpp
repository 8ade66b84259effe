// Builders on value listenables and animations: rebuild with the current value on each notification,
// follow a replaced listenable, pass the prebuilt child through.
#include "toolkit/views/listenable_builder.h"

#include <gtest/gtest.h>

#include "scope_test_support.h"
#include "toolkit/animation/animation.h"

using namespace ui;
using uitest::TreeHarness;

namespace {

TEST(ValueListenableBuilder, RebuildsWithTheCurrentValue) {
    auto counter = std::make_shared<ValueNotifier<int>>(1);
    auto other = std::make_shared<ValueNotifier<int>>(100);
    std::vector<int> seen;
    const ViewPtr child = make<SizedBox>({});
    auto view = [&](std::shared_ptr<ValueNotifier<int>> source) {
        return make<ValueListenableBuilder<int>>({
            .valueListenable = source,
            .builder =
                [&, child](BuildContext&, const int& value, const ViewPtr& c) {
                    EXPECT_EQ(c, child);
                    seen.push_back(value);
                    return c;
                },
            .child = child,
        });
    };
    TreeHarness h;
    h.pump(view(counter));
    counter->setValue(2);
    counter->setValue(3);  // two notifications before the frame: one rebuild with the latest value
    h.frame();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));

    h.pump(view(other));
    EXPECT_EQ(seen.back(), 100);
    const std::size_t builds = seen.size();
    counter->setValue(4);  // the old source no longer rebuilds it
    h.frame();
    EXPECT_EQ(seen.size(), builds);
    other->setValue(101);
    h.frame();
    EXPECT_EQ(seen.back(), 101);

    h.pump(make<SizedBox>({}));  // unmounted: notifications are ignored
    other->setValue(102);
    h.frame();
    EXPECT_EQ(seen.back(), 101);
}

TEST(ValueListenableBuilder, AcceptsAnimations) {
    auto animation = std::make_shared<AlwaysStoppedAnimation<double>>(0.25);
    double seen = -1;
    TreeHarness h;
    h.pump(make<ValueListenableBuilder<double>>({
        .valueListenable = animation,
        .builder = [&](BuildContext&, const double& v, const ViewPtr&) -> ViewPtr {
            seen = v;
            return make<SizedBox>({});
        },
    }));
    EXPECT_EQ(seen, 0.25);
    EXPECT_THROW(make<ValueListenableBuilder<double>>({}), std::invalid_argument);
}

TEST(AnimatedBuilder, RebuildsOnEveryNotification) {
    auto ticks = std::make_shared<ChangeNotifier>();
    int builds = 0;
    TreeHarness h;
    h.pump(make<AnimatedBuilder>({
        .animation = ticks,
        .builder =
            [&](BuildContext&, const ViewPtr& child) {
                ++builds;
                return child;
            },
        .child = make<SizedBox>({}),
    }));
    ticks->notifyListeners();
    h.frame();
    ticks->notifyListeners();
    h.frame();
    EXPECT_EQ(builds, 3);
}

}  // namespace
