// Tooltips sharing a registry show one at a time; separate scopes keep separate registries.
#include <gtest/gtest.h>

#include "src/design_system/controls/tooltip.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::ViewPtr tip(const char* message, std::shared_ptr<HvTooltipController> controller) {
    return ui::make<HvTooltip>({.child = ui::make<ui::SizedBox>({.width = 40, .height = 20}),
                                .message = message,
                                .controller = std::move(controller)});
}

TEST(HvTooltipRegistry, OneTooltipAtATimePerRegistry) {
    auto a = std::make_shared<HvTooltipController>();
    auto b = std::make_shared<HvTooltipController>();
    auto other = std::make_shared<HvTooltipController>();
    ui::BuildContext* inside = nullptr;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Column>({.children = {
        ui::make<HvTooltipScope>({.child = ui::make<ui::Row>({.children = {
            tip("A", a), tip("B", b),
            ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) {
                inside = &c;
                return ui::SizedBox::shrink();
            }})}})}),
        ui::make<HvTooltipScope>({.child = tip("Other", other)}),
    }}));
    auto shown = [&](const char* text) { return tester.find(ui::byText(text)).exists(); };
    a->show();
    other->show();
    tester.pump();
    EXPECT_TRUE(shown("A"));
    EXPECT_TRUE(shown("Other")) << "another scope keeps its own";
    b->show();
    tester.pump();
    EXPECT_FALSE(shown("A")) << "showing B hides A";
    EXPECT_TRUE(shown("B"));
    ASSERT_NE(inside, nullptr);
    dismissActiveTooltip(*inside);
    tester.pump();
    EXPECT_FALSE(shown("B"));
    EXPECT_TRUE(shown("Other"));
}

}  // namespace
}  // namespace hv
