// Overlays: entries hidden by opaque ones (kept offstage when they maintain their state), followers
// pinned to their targets under the target's full transform and hidden while unlinked, portals whose
// overlay child knows the anchor's size and transform, and tap-outside dismissal through tap regions.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/rendering/layer_link.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/stack.h"

namespace {

using namespace ui;

ViewPtr stack(std::vector<ViewPtr> children) {
    return make<Stack>({.fit = StackFit::expand, .children = std::move(children)});
}

ViewPtr at(double left, double top, ViewPtr child) {
    return make<Positioned>({.left = left, .top = top, .child = std::move(child)});
}

ViewPtr sized(double w, double h, const std::string& key, std::optional<Color> color = std::nullopt) {
    ViewPtr fill = color ? make<ColoredBox>({.color = *color}) : nullptr;
    return make<SizedBox>({.width = w, .height = h, .child = fill, .key = ValueKey(key)});
}

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

// ------------------------------------------------------------------ followers

TEST(TransformFollower, PinsToTheTargetUnderItsFullTransform) {
    struct Case {
        const char* name;
        Matrix4 targetTransform;
        Alignment targetAnchor;
        Alignment followerAnchor;
        Rect expected;  // the follower's 30x10 child in window coordinates
    };
    // The 40x20 target sits at (100, 100); the follower goes 4 below the target's anchor point.
    const Case cases[] = {
        {"plain", Matrix4::identity(), Alignment::bottomLeft(), Alignment::topLeft(),
         Rect::fromLTRB(100, 124, 130, 134)},
        {"translated target", Matrix4::translationValues(10, 5), Alignment::bottomLeft(), Alignment::topLeft(),
         Rect::fromLTRB(110, 129, 140, 139)},
        {"scaled target scales the follower", Matrix4::diagonal3Values(2, 2), Alignment::bottomLeft(),
         Alignment::topLeft(), Rect::fromLTRB(100, 148, 160, 168)},
        {"rotated target rotates the follower", Matrix4::rotationZ(std::numbers::pi / 2), Alignment::bottomLeft(),
         Alignment::topLeft(), Rect::fromLTRB(66, 100, 76, 130)},
        {"follower's bottom right on the target's top right", Matrix4::identity(), Alignment::topRight(),
         Alignment::bottomRight(), Rect::fromLTRB(110, 94, 140, 104)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        auto link = std::make_shared<LayerLink>();
        int taps = 0;
        t.pump(stack({
            at(100, 100,
               make<Transform>({.transform = c.targetTransform,
                                .child = make<TransformTarget>({.link = link, .child = sized(40, 20, "target")})})),
            at(0, 0,
               make<TransformFollower>({.link = link,
                                        .offset = {0, 4},
                                        .targetAnchor = c.targetAnchor,
                                        .followerAnchor = c.followerAnchor,
                                        .child = make<GestureDetector>({.onTap = [&] { ++taps; },
                                                                        .behavior = HitTestBehavior::opaque,
                                                                        .child = sized(30, 10, "follower")})})),
        }));
        expectRect(t.find(byKey("follower")).globalRect(), c.expected);
        t.tapAt(c.expected.center());
        EXPECT_EQ(taps, 1) << "hit tests follow the paint transform";
    }
}

TEST(TransformFollower, FollowsAMovingTargetInTheSameFrameAndHidesWhileUnlinked) {
    const Color red(0xFFFF0000);
    for (const bool showWhenUnlinked : {false, true}) {
        SCOPED_TRACE(showWhenUnlinked ? "shown while unlinked" : "hidden while unlinked");
        ViewTester t;
        auto link = std::make_shared<LayerLink>();
        int taps = 0;
        auto scene = [&](std::optional<double> targetLeft) {
            std::vector<ViewPtr> children;
            if (targetLeft) {
                children.push_back(
                    at(*targetLeft, 100, make<TransformTarget>({.link = link, .child = sized(40, 20, "target")})));
            }
            children.push_back(at(300, 300,
                                  make<TransformFollower>({.link = link,
                                                           .showWhenUnlinked = showWhenUnlinked,
                                                           .offset = {0, 4},
                                                           .targetAnchor = Alignment::bottomLeft(),
                                                           .child = make<GestureDetector>(
                                                               {.onTap = [&] { ++taps; },
                                                                .behavior = HitTestBehavior::opaque,
                                                                .child = sized(30, 10, "follower", red)})})));
            return stack(std::move(children));
        };
        auto redAt = [&](Offset p) {
            return t.renderImage().pixelColor(int(p.dx), int(p.dy)) == QColor(255, 0, 0);
        };

        t.pump(scene(100));
        EXPECT_TRUE(redAt({115, 129}));
        t.pump(scene(200));  // the target moves: the follower repaints in the same frame
        EXPECT_FALSE(redAt({115, 129}));
        EXPECT_TRUE(redAt({215, 129}));
        expectRect(t.find(byKey("follower")).globalRect(), Rect::fromLTRB(200, 124, 230, 134));

        t.pump(scene(std::nullopt));  // the target goes
        EXPECT_FALSE(redAt({215, 129}));
        EXPECT_EQ(t.find(byKey("follower").onstage()).exists(), showWhenUnlinked);
        // Shown while unlinked, the child stays where the follower was laid out, shifted by the offset.
        EXPECT_EQ(redAt({315, 309}), showWhenUnlinked);
        t.tapAt({315, 309});
        EXPECT_EQ(taps, showWhenUnlinked ? 1 : 0);

        t.pump(scene(50));  // and comes back
        EXPECT_TRUE(redAt({65, 129}));
    }
}

// ------------------------------------------------------------------ entries

struct MarkProps {
    Key key = {};
};
class Mark final : public StatefulView {
public:
    explicit Mark(MarkProps props) : StatefulView(props.key) {}
    std::unique_ptr<StateBase> createState() const override;
};
class MarkState final : public State<Mark> {
public:
    static inline int counter = 0;
    const int instance = ++counter;
    ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
};
std::unique_ptr<StateBase> Mark::createState() const {
    return std::make_unique<MarkState>();
}

OverlayEntryPtr entry(const std::string& name, bool opaque = false, bool maintainState = false) {
    return OverlayEntry::create({.builder = [name](BuildContext&) { return std::make_shared<Mark>(MarkProps{.key = ValueKey(name)}); },
                                 .opaque = opaque,
                                 .maintainState = maintainState,
                                 .debugLabel = name});
}

TEST(Overlay, OpaqueEntriesHideWhatIsBelowAndKeepMaintainedStatesOffstage) {
    ViewTester t;
    auto kept = entry("kept", false, true);
    auto dropped = entry("dropped");
    auto cover = entry("cover", true);
    GlobalKey<OverlayState> key("overlay");
    t.pump(make<Overlay>({.initialEntries = {kept, dropped}, .key = key}));
    const int keptInstance = t.find(byKey("kept")).state<MarkState>().instance;

    key.currentState()->insert(cover);
    t.pump();
    EXPECT_TRUE(t.find(byKey("kept")).exists());
    EXPECT_FALSE(t.find(byKey("kept").onstage()).exists());
    EXPECT_FALSE(t.find(byKey("dropped")).exists());
    EXPECT_TRUE(t.find(byKey("cover").onstage()).exists());
    EXPECT_FALSE(dropped->mounted());

    cover->remove();
    t.pump();
    EXPECT_TRUE(t.find(byKey("kept").onstage()).exists());
    EXPECT_TRUE(t.find(byKey("dropped").onstage()).exists());
    EXPECT_EQ(t.find(byKey("kept")).state<MarkState>().instance, keptInstance);
    EXPECT_EQ(cover->overlay(), nullptr);
}

TEST(Overlay, InsertPlacesEntriesAndRearrangeKeepsTheirStates) {
    ViewTester t;
    auto a = entry("a"), b = entry("b"), c = entry("c");
    GlobalKey<OverlayState> key("overlay");
    t.pump(make<Overlay>({.initialEntries = {a}, .key = key}));
    OverlayState& overlay = *key.currentState();
    overlay.insert(c, nullptr, a.get());  // above a
    overlay.insert(b, c.get());           // below c
    EXPECT_EQ(overlay.entries(), (std::vector<OverlayEntryPtr>{a, b, c}));
    EXPECT_THROW(overlay.insert(a), std::logic_error);
    EXPECT_THROW(overlay.insert(entry("x"), a.get(), c.get()), std::invalid_argument);
    t.pump();
    std::map<std::string, int> before;
    for (const char* n : {"a", "b", "c"}) before[n] = t.find(byKey(n)).state<MarkState>().instance;

    overlay.rearrange({c, a});
    t.pump();
    EXPECT_EQ(overlay.entries(), (std::vector<OverlayEntryPtr>{c, a}));
    EXPECT_EQ(b->overlay(), nullptr);
    EXPECT_FALSE(t.find(byKey("b")).exists());
    for (const char* n : {"a", "c"}) EXPECT_EQ(t.find(byKey(n)).state<MarkState>().instance, before[n]) << n;
}

// ------------------------------------------------------------------ portals

TEST(OverlayPortal, TheOverlayChildKnowsTheAnchorsSizeAndTransform) {
    ViewTester t;
    auto controller = std::make_shared<OverlayPortalController>();
    std::vector<OverlayChildLayoutInfo> infos;
    auto portal = make<OverlayPortal>(
        {.controller = controller,
         .overlayChildLayoutBuilder =
             [&](BuildContext&, const OverlayChildLayoutInfo& info) -> ViewPtr {
             infos.push_back(info);
             const Rect anchor = info.childPaintTransform.transformRect(Rect::fromOffsetSize({}, info.childSize));
             // The overlay child covers the whole overlay: it places itself.
             return stack({at(anchor.left, anchor.bottom, sized(anchor.width(), 40, "menu"))});
         },
         .child = sized(80, 30, "button"),
         .key = ValueKey("portal")});
    auto page = [&](double scale) {
        return OverlayEntry::create({.builder = [portal, scale](BuildContext&) {
            return stack({at(200, 150, make<Transform>({.transform = Matrix4::diagonal3Values(scale, scale), .child = portal}))});
        }});
    };
    GlobalKey<OverlayState> key("overlay");
    auto first = page(1);
    t.pump(make<Overlay>({.initialEntries = {first}, .key = key}));
    EXPECT_FALSE(t.find(byKey("menu")).exists());
    EXPECT_TRUE(infos.empty()) << "nothing is built while the controller hides it";

    controller->show();
    t.pump();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().childSize, Size(80, 30));
    EXPECT_EQ(infos.back().overlaySize, Size(800, 600));
    expectRect(t.find(byKey("menu")).globalRect(), Rect::fromLTRB(200, 180, 280, 220));
    EXPECT_TRUE(t.find(overlayChildOf(byKey("portal"))).exists());

    // The anchor changes its transform: the overlay child is built again from the new geometry.
    key.currentState()->rearrange({page(2)});
    t.pump();
    expectRect(t.find(byKey("menu")).globalRect(), Rect::fromLTRB(200, 210, 360, 250));

    controller->hide();
    t.pump();
    EXPECT_FALSE(t.find(byKey("menu")).exists());
    EXPECT_TRUE(t.find(byKey("button")).exists());
}

TEST(OverlayPortal, TheOverlayChildPaintsAboveItsEntryButUnderLaterEntries) {
    ViewTester t;
    auto controller = std::make_shared<OverlayPortalController>();
    controller->show();
    int menuTaps = 0, coverTaps = 0;
    auto tapTarget = [](int& counter, double w, double h, const std::string& key) {
        return make<GestureDetector>(
            {.onTap = [&counter] { ++counter; }, .behavior = HitTestBehavior::opaque, .child = sized(w, h, key)});
    };
    auto page = OverlayEntry::create({.builder = [&](BuildContext&) {
        return stack({at(10, 10, make<OverlayPortal>({.controller = controller,
                                                      .overlayChildBuilder = [&](BuildContext&) -> ViewPtr {
                                                          return stack({at(100, 100, tapTarget(menuTaps, 100, 100, "menu"))});
                                                      },
                                                      .child = sized(20, 20, "anchor")}))});
    }});
    GlobalKey<OverlayState> key("overlay");
    t.pump(make<Overlay>({.initialEntries = {page}, .key = key}));
    t.tapAt({150, 150});
    EXPECT_EQ(menuTaps, 1) << "the overlay child is above its own page";

    auto cover = OverlayEntry::create(
        {.builder = [&](BuildContext&) { return stack({at(140, 140, tapTarget(coverTaps, 30, 30, "cover"))}); }});
    key.currentState()->insert(cover);
    t.pump();
    t.tapAt({150, 150});
    EXPECT_EQ(coverTaps, 1) << "an entry inserted later is above the overlay child";
    EXPECT_EQ(menuTaps, 1);
}

TEST(OverlayPortal, ShowingWhileAnotherViewBuildsTakesEffect) {
    ViewTester t;
    auto controller = std::make_shared<OverlayPortalController>();
    bool show = false;
    auto page = OverlayEntry::create({.builder = [&](BuildContext&) {
        return stack({
            at(10, 10, make<OverlayPortal>({.controller = controller,
                                            .overlayChildBuilder = [](BuildContext&) -> ViewPtr {
                                                return stack({at(100, 100, sized(10, 10, "menu"))});
                                            },
                                            .child = sized(20, 20, "anchor")})),
            // A later sibling that opens the portal from its build (after the portal was built).
            make<Builder>({.builder = [&](BuildContext&) -> ViewPtr {
                if (show) controller->show();
                return SizedBox::shrink();
            }}),
        });
    }});
    t.pump(make<Overlay>({.initialEntries = {page}}));
    show = true;
    page->markNeedsBuild();
    t.pump();
    t.pump();
    EXPECT_TRUE(controller->isShowing());
    EXPECT_TRUE(t.find(byKey("menu")).exists());
}

TEST(OverlayPortal, ATapOutsideTheGroupClosesTheOverlayChild) {
    ViewTester t;
    auto controller = std::make_shared<OverlayPortalController>();
    auto close = [controller](const PointerDownEvent&) { controller->hide(); };
    auto page = OverlayEntry::create({.builder = [&](BuildContext&) {
        return stack({at(
            10, 10,
            make<OverlayPortal>(
                {.controller = controller,
                 .overlayChildBuilder = [close](BuildContext&) -> ViewPtr {
                     return stack({at(100, 100, make<TapRegion>({.groupId = "menu", .onTapOutside = close,
                                                                 .behavior = HitTestBehavior::opaque,
                                                                 .child = sized(100, 100, "menu")}))});
                 },
                 .child = make<TapRegion>({.groupId = "menu",
                                           .behavior = HitTestBehavior::opaque,
                                           .child = sized(20, 20, "anchor")})}))});
    }});
    t.pump(make<Overlay>({.initialEntries = {page}}));
    controller->show();
    t.pump();
    struct Tap {
        const char* where;
        Offset position;
        bool stillShowing;
    };
    const Tap taps[] = {
        {"inside the overlay child", {150, 150}, true},
        {"on the anchor (same group)", {20, 20}, true},
        {"anywhere else", {500, 400}, false},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.where);
        t.tapAt(tap.position, PointerDeviceKind::mouse);
        t.pump();
        EXPECT_EQ(controller->isShowing(), tap.stillShowing);
        EXPECT_EQ(t.find(byKey("menu")).exists(), tap.stillShowing);
    }
}

}  // namespace
