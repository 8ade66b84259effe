// Hub header backdrops: the shading wash by header kind, and the classic interface's plain box.
#include "src/design_system/decor/hub_header_backdrop.h"

#include <gtest/gtest.h>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(HubWash, NarrowHeadersAreShadedMoreThanWideOnesAndBannersMost) {
    using Stops = std::vector<HubWashStop>;
    const HubWashFills narrow = hubWashFills(true, false, false);
    const HubWashFills wide = hubWashFills(false, false, false);
    const HubWashFills strong = hubWashFills(false, true, true);
    EXPECT_EQ(narrow.horizontal, (Stops{{0, 0.9}, {0.5, 0.5}, {1, 0.76}}));
    EXPECT_EQ(narrow.vertical.back(), (HubWashStop{1, 0.56}));
    EXPECT_EQ(wide.horizontal, (Stops{{0, 0.84}, {0.5, 0.4}, {1, 0.66}}));
    EXPECT_EQ(wide.vertical.back(), (HubWashStop{1, 0.42}));
    EXPECT_EQ(strong.horizontal, (Stops{{0, 0.96}, {0.5, 0.76}, {1, 0.08}}));
    EXPECT_EQ(strong.vertical.back(), (HubWashStop{1, 0.16}));
    EXPECT_TRUE(wide.accent.empty());
    EXPECT_EQ(strong.accent, (Stops{{0, 0}, {0.65, 0.025}, {1, 0.2}}));
}

TEST(HubHeaderBackdrop, WashesInBothThemesAndTheClassicPlainBox) {
    auto cell = [](SiteTheme theme, bool narrow, bool classic) {
        return ui::make<ui::Expanded>(
            {.child = ui::make<SiteThemeScope>(
                 {.theme = theme,
                  .child = ui::make<HvInterfaceLayout>(
                      {.flat = classic,
                       .child = ui::make<ui::Padding>(
                           {.padding = ui::EdgeInsets::all(6),
                            .child = ui::make<ui::ColoredBox>(
                                {.color = ui::Color(0xFF5A7FA8), .child = ui::make<HubHeaderBackdrop>({.narrow = narrow})})})})})});
    };
    ui::ViewTester tester({.size = {600, 240}});
    tester.pump(ui::make<ui::Column>(
        {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {ui::make<ui::Expanded>({.child = ui::make<ui::Row>(
                                                  {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                   .children = {cell(SiteTheme::dark, false, false), cell(SiteTheme::dark, true, false),
                                                                cell(SiteTheme::dark, false, true)}})}),
                      ui::make<ui::Expanded>({.child = ui::make<ui::Row>(
                                                  {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                   .children = {cell(SiteTheme::light, false, false), cell(SiteTheme::light, true, false),
                                                                cell(SiteTheme::light, false, true)}})})}}));
    auto result = ui::compareWithGolden(tester.renderImage({600, 240}, 1.0), "design_system/hub_header_backdrop.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
