// The paper background's subscription to its texture, and fragment program readiness.
#include "src/design_system/painting/paper_background.h"

#include <gtest/gtest.h>

#include "src/design_system/painting/fragment_programs.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

std::size_t listenersOf(bool strip) {
    auto stream = ui::AssetImage(HvPaperBackground::assetName(strip)).resolve();
    return stream && stream->completer() ? stream->completer()->listenerCount() : 0;
}

TEST(HvPaperBackground, FollowsTheStripOrSheetTexture) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvPaperBackground>({.strip = false}));
    EXPECT_EQ(listenersOf(false), 1u);
    EXPECT_EQ(listenersOf(true), 0u);
    // Rebuilding with the same texture does not subscribe again.
    tester.pump(ui::make<HvPaperBackground>({.strip = false, .shaded = true}));
    EXPECT_EQ(listenersOf(false), 1u);
    tester.pump(ui::make<HvPaperBackground>({.strip = true}));
    EXPECT_EQ(listenersOf(true), 1u);
    EXPECT_EQ(listenersOf(false), 0u);
    tester.pump(ui::make<ui::SizedBox>({}));
    EXPECT_EQ(listenersOf(true), 0u);
}

TEST(HvFragmentPrograms, NotifiesWhenAProgramLoads) {
    int notified = 0;
    auto remove = HvFragmentPrograms::readiness().addListener([&] { ++notified; });
    EXPECT_FALSE(HvFragmentPrograms::isLoaded("assets/shaders/light_icon_filter.frag"));
    HvFragmentPrograms::markLoaded("assets/shaders/test.frag");
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(HvFragmentPrograms::isLoaded("assets/shaders/test.frag"));
    remove();
}

}  // namespace
}  // namespace hv
