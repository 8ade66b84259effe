// The hub loading placeholder: a large accent-coloured indicator, padded and centred, holding the reveal.
#include "src/design_system/panels/hub_loading_placeholder.h"

#include <gtest/gtest.h>

#include "src/design_system/controls/activity_indicator.h"
#include "src/design_system/foundation/design_scopes.h"
#include "tests/src/design_system/motion/hold_counter.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(HubLoadingPlaceholder, CentresALargeAccentIndicatorAndHoldsTheReveal) {
    ui::ViewTester tester({.size = {400, 300}});
    testing::HoldCounter reveal;
    const ui::Color accent(0xFF12A4D9);
    tester.pump(
        reveal.scope(ui::make<HvAccent>({.color = accent, .child = ui::make<HubLoadingPlaceholder>({})})));
    EXPECT_EQ(reveal.holds(), 1);
    const auto found = tester.find(ui::byType<HvActivityIndicator>());
    ASSERT_EQ(found.count(), 1u);
    const HvActivityIndicator& indicator = found.viewAs<HvActivityIndicator>();
    EXPECT_EQ(indicator.props().sizeClass, HvActivitySize::large);
    EXPECT_EQ(indicator.props().color, std::optional<ui::Color>(accent));
    EXPECT_EQ(found.center(), ui::Offset(200, 150));
    EXPECT_EQ(tester.find(ui::byType<ui::Padding>()).viewAs<ui::Padding>().props().padding,
              ui::EdgeInsetsGeometry(ui::EdgeInsets::all(24)));
}

}  // namespace
}  // namespace hv
