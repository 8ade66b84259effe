// MediaQuery: dependants rebuild only when the field (aspect) they read changes; the helpers' fallbacks
// without a MediaQuery; padding removal.
#include "toolkit/views/media_query.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scope_test_support.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"

using namespace ui;
using uitest::Probe;
using uitest::TreeHarness;

namespace {

// One probe per aspect helper; each counts its builds under its name.
struct AspectProbes {
    std::map<std::string, int> builds;
    std::vector<ViewPtr> views;

    void add(const std::string& name, std::function<void(BuildContext&)> read) {
        views.push_back(make<Probe>({.onBuild = [this, name, read](BuildContext& c) {
            read(c);
            ++builds[name];
        }}));
    }
};

TEST(MediaQuery, DependantsRebuildOnlyForTheirAspect) {
    AspectProbes probes;
    probes.add("of", [](BuildContext& c) { (void)MediaQuery::of(c); });
    probes.add("size", [](BuildContext& c) { (void)MediaQuery::sizeOf(c); });
    probes.add("width", [](BuildContext& c) { (void)MediaQuery::widthOf(c); });
    probes.add("orientation", [](BuildContext& c) { (void)MediaQuery::orientationOf(c); });
    probes.add("devicePixelRatio", [](BuildContext& c) { (void)MediaQuery::devicePixelRatioOf(c); });
    probes.add("textScaler", [](BuildContext& c) { (void)MediaQuery::textScalerOf(c); });
    probes.add("padding", [](BuildContext& c) { (void)MediaQuery::paddingOf(c); });
    probes.add("viewInsets", [](BuildContext& c) { (void)MediaQuery::viewInsetsOf(c); });
    probes.add("disableAnimations", [](BuildContext& c) { (void)MediaQuery::disableAnimationsOf(c); });
    probes.add("platformBrightness", [](BuildContext& c) { (void)MediaQuery::platformBrightnessOf(c); });
    probes.add("gestureSettings", [](BuildContext& c) { (void)MediaQuery::gestureSettingsOf(c); });
    const ViewPtr column = make<Column>({.children = probes.views});

    MediaQueryData base;
    base.size = {800, 600};
    TreeHarness h;
    h.pump(make<MediaQuery>({.data = base, .child = column}));
    for (const auto& [name, count] : probes.builds) EXPECT_EQ(count, 1) << name;

    struct Change {
        const char* name;
        std::function<void(MediaQueryData&)> apply;
        std::vector<std::string> rebuilt;  // besides "of", which depends on everything
    };
    const std::vector<Change> changes = {
        {"height only", [](MediaQueryData& d) { d.size.height = 500; }, {"size"}},
        {"width (still landscape)", [](MediaQueryData& d) { d.size.width = 700; }, {"size", "width"}},
        {"portrait",
         [](MediaQueryData& d) {
             d.size = {300, 600};
         },
         {"size", "width", "orientation"}},
        {"device pixel ratio", [](MediaQueryData& d) { d.devicePixelRatio = 2; }, {"devicePixelRatio"}},
        {"text scaler", [](MediaQueryData& d) { d.textScaler = TextScaler::linear(1.3); }, {"textScaler"}},
        {"padding", [](MediaQueryData& d) { d.padding = EdgeInsets::only(0, 24, 0, 0); }, {"padding"}},
        {"keyboard",
         [](MediaQueryData& d) { d.viewInsets = EdgeInsets::only(0, 0, 0, 200); },
         {"viewInsets"}},
        {"reduced motion", [](MediaQueryData& d) { d.disableAnimations = true; }, {"disableAnimations"}},
        {"dark", [](MediaQueryData& d) { d.platformBrightness = Brightness::dark; }, {"platformBrightness"}},
        {"touch slop", [](MediaQueryData& d) { d.gestureSettings.touchSlop = 8; }, {"gestureSettings"}},
        {"bold text (nobody reads it)", [](MediaQueryData& d) { d.boldText = true; }, {}},
    };
    MediaQueryData data = base;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        auto before = probes.builds;
        change.apply(data);
        h.pump(make<MediaQuery>({.data = data, .child = column}));
        for (const auto& [name, count] : probes.builds) {
            const bool expected = name == "of" || std::find(change.rebuilt.begin(), change.rebuilt.end(),
                                                            name) != change.rebuilt.end();
            EXPECT_EQ(count - before[name], expected ? 1 : 0) << name;
        }
    }

    // Equal data rebuilds nobody.
    auto before = probes.builds;
    h.pump(make<MediaQuery>({.data = data, .child = column}));
    EXPECT_EQ(probes.builds, before);
}

TEST(MediaQuery, FallbacksWithoutAMediaQuery) {
    TreeHarness h;
    bool ran = false;
    h.pump(make<Probe>({.onBuild = [&](BuildContext& c) {
        ran = true;
        EXPECT_EQ(MediaQuery::maybeOf(c), nullptr);
        EXPECT_THROW(MediaQuery::of(c), std::logic_error);
        EXPECT_EQ(MediaQuery::sizeOf(c), Size{});
        EXPECT_FALSE(MediaQuery::maybeSizeOf(c).has_value());
        EXPECT_EQ(MediaQuery::devicePixelRatioOf(c), 1.0);
        EXPECT_EQ(MediaQuery::textScalerOf(c), TextScaler::noScaling());
        EXPECT_FALSE(MediaQuery::disableAnimationsOf(c));
        EXPECT_FALSE(MediaQuery::maybeDisableAnimationsOf(c).has_value());
        EXPECT_EQ(MediaQuery::platformBrightnessOf(c), Brightness::light);
        EXPECT_EQ(MediaQuery::gestureSettingsOf(c).effectiveTouchSlop(), 18.0);
    }}));
    EXPECT_TRUE(ran);
}

TEST(MediaQuery, NearestScopeWinsAndOverridesASubtree) {
    MediaQueryData outer;
    outer.size = {1280, 720};
    outer.padding = EdgeInsets::only(0, 30, 0, 10);
    outer.viewPadding = outer.padding;
    std::optional<MediaQueryData> seen;
    const ViewPtr probe = make<Probe>({.onBuild = [&](BuildContext& c) { seen = MediaQuery::of(c); }});

    TreeHarness h;
    MediaQueryData inner = outer;
    inner.disableAnimations = true;
    h.pump(make<MediaQuery>({.data = outer, .child = make<MediaQuery>({.data = inner, .child = probe})}));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->disableAnimations);
    EXPECT_EQ(seen->size, (Size{1280, 720}));

    // removePadding builds on the ambient data at its place.
    h.pump(make<MediaQuery>({.data = outer, .child = make<Builder>({.builder = [&](BuildContext& c) {
                                                return MediaQuery::removePadding(c, probe, false, true);
                                            }})}));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->padding, EdgeInsets::only(0, 0, 0, 10));
    EXPECT_EQ(seen->viewPadding, EdgeInsets::only(0, 0, 0, 10));
}

TEST(MediaQueryData, RemovingInsetsAndPadding) {
    MediaQueryData d;
    d.padding = EdgeInsets::fromLTRB(1, 20, 3, 0);
    d.viewPadding = EdgeInsets::fromLTRB(1, 20, 3, 34);
    d.viewInsets = EdgeInsets::fromLTRB(0, 0, 0, 300);
    MediaQueryData noKeyboard = d.removeViewInsets(false, false, false, true);
    EXPECT_EQ(noKeyboard.viewInsets, EdgeInsets{});
    EXPECT_EQ(noKeyboard.viewPadding.bottom, 0);  // 34 - 300 clamps at 0
    EXPECT_EQ(noKeyboard.padding, d.padding);
    MediaQueryData noTop = d.removePadding(false, true, false, false);
    EXPECT_EQ(noTop.padding, EdgeInsets::fromLTRB(1, 0, 3, 0));
    EXPECT_EQ(noTop.viewPadding, EdgeInsets::fromLTRB(1, 0, 3, 34));
    EXPECT_EQ(d.orientation(), Orientation::portrait);
    EXPECT_EQ(MediaQueryData::fromViewConfiguration({Size{1920, 1080}, 1.5}).devicePixelRatio, 1.5);
}

}  // namespace
