// Reveal holds: the reveal around loading content waits while any hold below it is set.
#include "src/design_system/motion/reveal_hold.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::ViewPtr holds(std::shared_ptr<RevealHolds> h, std::vector<ui::ViewPtr> children) {
    return ui::make<RevealHoldScope>({.holds = std::move(h), .child = ui::make<ui::Column>({.children = std::move(children)})});
}

ui::ViewPtr hold(bool on, const char* key) {
    return ui::make<RevealHold>({.hold = on, .key = ui::ValueKey<std::string>(key)});
}

TEST(RevealHold, HoldsCombineAndEndWhenClearedOrGone) {
    ui::ViewTester tester;
    auto reveal = std::make_shared<RevealHolds>();
    tester.pump(holds(reveal, {hold(true, "a"), hold(true, "b")}));
    EXPECT_TRUE(reveal->held().value());
    EXPECT_EQ(reveal->count(), 2u);

    tester.pump(holds(reveal, {hold(false, "a"), hold(true, "b")}));
    EXPECT_TRUE(reveal->held().value()) << "one hold is still set";

    tester.pump(holds(reveal, {hold(false, "a")}));
    EXPECT_FALSE(reveal->held().value()) << "the other left the tree";

    tester.pump(holds(reveal, {hold(true, "a")}));
    EXPECT_TRUE(reveal->held().value());
    tester.pump(ui::SizedBox::shrink());
    EXPECT_FALSE(reveal->held().value());
}

TEST(RevealHold, AHoldFollowsItsScopeAndDoesNothingWithoutOne) {
    ui::ViewTester tester;
    auto first = std::make_shared<RevealHolds>();
    auto second = std::make_shared<RevealHolds>();
    tester.pump(holds(first, {hold(true, "a")}));
    tester.pump(holds(second, {hold(true, "a")}));
    EXPECT_FALSE(first->held().value()) << "released when its scope changed";
    EXPECT_TRUE(second->held().value());

    tester.pump(ui::make<ui::Column>({.children = {hold(true, "a")}}));
    EXPECT_FALSE(second->held().value());
}

}  // namespace
}  // namespace hv
