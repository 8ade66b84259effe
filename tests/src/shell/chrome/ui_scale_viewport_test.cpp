// The interface scale: the content is laid out at the window size divided by the scale and sees the
// window's insets and pixel ratio of that layout; out-of-range percentages are held at the ends.
#include "src/shell/chrome/ui_scale_viewport.h"

#include <gtest/gtest.h>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"

namespace hv {
namespace {

struct Seen {
    double layoutWidth = 0;
    double mediaWidth = 0;
    double bottomInset = 0;
    double pixelRatio = 0;
};

Seen layOut(int percent, double bottomInset = 0) {
    ui::ViewTester tester({.size = {1300, 800}});
    Seen seen;
    auto probe = ui::make<ui::LayoutBuilder>(
        {.builder = [&seen](ui::BuildContext& context, const ui::BoxConstraints& c) {
            seen.layoutWidth = c.maxWidth;
            const ui::MediaQueryData& media = *ui::MediaQuery::maybeOf(context);
            seen.mediaWidth = media.size.width;
            seen.bottomInset = media.viewInsets.bottom;
            seen.pixelRatio = media.devicePixelRatio;
            return ui::make<ui::SizedBox>({});
        }});
    ui::MediaQueryData window{.size = {1300, 800}, .devicePixelRatio = 1.0};
    window.viewInsets = ui::EdgeInsets::only(0, 0, 0, bottomInset);
    tester.pump(ui::make<ui::MediaQuery>(
        {.data = window, .child = ui::make<UiScaleViewport>({.percent = percent, .child = probe})}));
    return seen;
}

TEST(UiScaleViewport, LaysTheAppOutAtTheChosenScale) {
    struct Case {
        const char* name;
        int percent;
        double width;
    };
    const Case cases[] = {
        {"100 percent changes nothing", 100, 1300}, {"130 percent", 130, 1000},
        {"132 is held at 130", 132, 1000},          {"77 is held at 80", 77, 1625},
        {"102 rounds to 100", 102, 1300},
    };
    for (const Case& c : cases) {
        const Seen seen = layOut(c.percent);
        EXPECT_DOUBLE_EQ(seen.layoutWidth, c.width) << c.name;
        EXPECT_DOUBLE_EQ(seen.mediaWidth, c.width) << c.name;
    }
}

TEST(UiScaleViewport, InsetsAndPixelRatioFollowTheScale) {
    const Seen scaled = layOut(120, 60);
    EXPECT_DOUBLE_EQ(scaled.bottomInset, 50);
    EXPECT_DOUBLE_EQ(scaled.pixelRatio, 1.2);
    const Seen plain = layOut(100, 60);
    EXPECT_DOUBLE_EQ(plain.bottomInset, 60);
    EXPECT_DOUBLE_EQ(plain.pixelRatio, 1.0);
}

}  // namespace
}  // namespace hv
