// Reveal holds: the reveal container above loading content waits while any hold below it is set.
#include "src/design_system/motion/reveal_hold.h"

#include <gtest/gtest.h>

#include "tests/src/design_system/motion/hold_counter.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::ViewPtr hold(bool on, const char* key) {
    return ui::make<RevealHold>({.hold = on, .key = ui::ValueKey<std::string>(key)});
}

ui::ViewPtr column(std::vector<ui::ViewPtr> children) {
    return ui::make<ui::Column>({.children = std::move(children)});
}

TEST(RevealHold, HoldsCombineAndEndWhenClearedOrGone) {
    ui::ViewTester tester;
    testing::HoldCounter reveal;
    tester.pump(reveal.scope(column({hold(true, "a"), hold(true, "b")})));
    EXPECT_EQ(reveal.holds(), 2);

    tester.pump(reveal.scope(column({hold(false, "a"), hold(true, "b")})));
    EXPECT_EQ(reveal.holds(), 1) << "one hold is still set";

    tester.pump(reveal.scope(column({hold(false, "a")})));
    EXPECT_EQ(reveal.holds(), 0) << "the other left the tree";

    tester.pump(reveal.scope(column({hold(true, "a")})));
    tester.pump(reveal.scope(column({hold(true, "a")})));
    EXPECT_EQ(reveal.holds(), 1) << "a rebuild takes no second hold";
    tester.pump(ui::SizedBox::shrink());
    EXPECT_EQ(reveal.holds(), 0);
}

TEST(RevealHold, AHoldFollowsItsScopeAndDoesNothingWithoutOne) {
    ui::ViewTester tester;
    testing::HoldCounter first;
    testing::HoldCounter second;
    tester.pump(first.scope(column({hold(true, "a")})));
    tester.pump(second.scope(column({hold(true, "a")})));
    EXPECT_EQ(first.holds(), 0) << "released when its scope changed";
    EXPECT_EQ(second.holds(), 1);

    tester.pump(column({hold(true, "a")}));
    EXPECT_EQ(second.holds(), 0);
}

}  // namespace
}  // namespace hv
