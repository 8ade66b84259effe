// Layout and effect views through the whole pipeline: sizes and positions of render boxes, pixels,
// parent data updates, the layout probe, custom layouts and semantics identifiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/custom_layout.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/views_test_support.h"
#include "toolkit/views/wrap.h"

using namespace ui;
using namespace viewtest;

namespace {

// The global rectangle of the render box of the element holding `key`.
Rect rectOf(const GlobalKeyBase& key) {
    auto* box = dynamic_cast<RenderBox*>(key.currentRenderObject());
    if (!box) return Rect{-1, -1, -1, -1};
    return Rect::fromOffsetSize(box->localToGlobal({}), box->size());
}

ViewPtr keyedBox(const GlobalKeyBase& key, double w, double h, Color color = Color(0xFFFF0000)) {
    return make<SizedBox>({.width = w, .height = h, .child = colored(color), .key = key});
}

TEST(FlexViews, RowWithExpandedSpacerAndSpacing) {
    GlobalKeyBase a, b, c;
    ViewHarness h({300, 100});
    h.pump(make<Row>({.crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 10,
                      .children = {keyedBox(a, 40, 20), make<Expanded>({.child = keyedBox(b, 0, 30)}),
                                   make<Spacer>({.flex = 2}), keyedBox(c, 20, 10)}}));
    // Free space 300 - 40 - 20 - 30 (three gaps) = 210, shared 1:2.
    EXPECT_EQ(rectOf(a), Rect::fromLTWH(0, 0, 40, 20));
    EXPECT_EQ(rectOf(b), Rect::fromLTWH(50, 0, 70, 30));
    EXPECT_EQ(rectOf(c), Rect::fromLTWH(280, 0, 20, 10));
}

TEST(FlexViews, KeyedChildrenMoveTheirRenderBoxesWithThem) {
    GlobalKeyBase a, b, c, d;
    std::map<std::string, GlobalKeyBase*> keys{{"a", &a}, {"b", &b}, {"c", &c}, {"d", &d}};
    std::map<std::string, double> widths{{"a", 10}, {"b", 20}, {"c", 30}, {"d", 5}};
    ViewHarness h({300, 100});
    auto row = [&](std::vector<std::string> order) {
        std::vector<ViewPtr> children;
        for (const auto& name : order) {
            children.push_back(make<KeyedSubtree>(
                {.child = keyedBox(*keys[name], widths[name], 10), .key = ValueKey<std::string>(name)}));
        }
        return make<Row>({.children = children});
    };
    struct Step {
        std::vector<std::string> order;
        std::vector<double> lefts;
    };
    for (const Step& step : {Step{{"a", "b", "c"}, {0, 10, 30}}, Step{{"c", "a", "b"}, {0, 30, 40}},
                             Step{{"c", "d", "a", "b"}, {0, 30, 35, 45}}, Step{{"b", "d"}, {0, 20}}}) {
        h.pump(row(step.order));
        for (std::size_t i = 0; i < step.order.size(); ++i) {
            EXPECT_EQ(rectOf(*keys[step.order[i]]).left, step.lefts[i]) << step.order[i];
        }
        auto* flex = dynamic_cast<RenderFlex*>(h.tree.topElement()->findRenderObject());
        ASSERT_NE(flex, nullptr);
        EXPECT_EQ(flex->childCount(), static_cast<int>(step.order.size()));
    }
}

TEST(FlexViews, RowFollowsTheAmbientDirection) {
    GlobalKeyBase a;
    ViewHarness h({300, 100});
    auto row = [&] { return make<Row>({.children = {keyedBox(a, 40, 20)}}); };
    h.pump(make<Directionality>({.textDirection = TextDirection::rtl, .child = row()}));
    EXPECT_EQ(rectOf(a).left, 260);
    h.pump(make<Directionality>({.textDirection = TextDirection::ltr, .child = row()}));
    EXPECT_EQ(rectOf(a).left, 0);
}

TEST(FlexViews, ChangingAFlexFactorRelayoutsTheRow) {
    GlobalKeyBase a;
    ViewHarness h({300, 100});
    auto build = [&](int flex) {
        return make<Row>({.children = {make<Expanded>({.flex = flex, .child = keyedBox(a, 0, 10)}),
                                       make<Expanded>({.child = sized(0, 10)})}});
    };
    h.pump(build(1));
    EXPECT_EQ(rectOf(a).width(), 150);
    h.pump(build(2));
    EXPECT_EQ(rectOf(a).width(), 200);
}

TEST(FlexViews, AFlexibleOutsideAFlexIsAnError) {
    ViewHarness h({100, 100});
    DebugLogCapture capture;
    h.pump(make<Center>({.child = make<Expanded>({.child = sized(10, 10)})}));
    EXPECT_TRUE(capture.contains("must sit directly inside a Row, Column or Flex"));
}

TEST(StackViews, PositionedCornersAndChanges) {
    GlobalKeyBase badge, body;
    ViewHarness h({200, 200});
    auto build = [&](double right) {
        return make<Center>(
            {.child = make<Stack>(
                 {.clipBehavior = Clip::none,
                  .children = {
                      keyedBox(body, 100, 60),
                      make<Positioned>({.top = -4.0, .right = right, .child = keyedBox(badge, 10, 10)})}})});
    };
    h.pump(build(-1));
    EXPECT_EQ(rectOf(body), Rect::fromLTWH(50, 70, 100, 60));
    EXPECT_EQ(rectOf(badge), Rect::fromLTWH(141, 66, 10, 10));
    h.pump(build(20));
    EXPECT_EQ(rectOf(badge), Rect::fromLTWH(120, 66, 10, 10));
    EXPECT_THROW(make<Positioned>({.left = 0.0, .right = 0.0, .width = 5.0}), std::invalid_argument);
}

TEST(StackViews, IndexedStackKeepsEveryChildsState) {
    Log log;
    GlobalKey<ProbeState> first, second;
    ViewHarness h({100, 100});
    auto build = [&](int index) {
        return make<IndexedStack>(
            {.index = index, .children = {probe("first", &log, first), probe("second", &log, second)}});
    };
    h.pump(build(0));
    int firstInstance = first.currentState()->instance;
    h.pump(build(1));
    h.pump(build(0));
    EXPECT_EQ(first.currentState()->instance, firstInstance);
    EXPECT_NE(second.currentState(), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first:dispose"), 0);
}

TEST(LayoutViews, PaddingAlignCenterAndSizedBoxes) {
    GlobalKeyBase a, b, c;
    ViewHarness h({200, 100});
    h.pump(
        make<Column>({.children = {
                          make<Padding>({.padding = EdgeInsetsDirectional::only(10, 5, 0, 0),
                                         .child = make<Align>({.alignment = AlignmentDirectional::centerEnd(),
                                                               .child = keyedBox(a, 20, 10)})}),
                          make<Center>({.heightFactor = 2.0, .child = keyedBox(b, 30, 10)}),
                          make<ConstrainedBox>({.constraints = BoxConstraints{0, 50, 0, kInfinity},
                                                .child = keyedBox(c, 80, 10)}),
                      }}));
    // The padded Align takes the column's width (it fills the loose width) and its child's height.
    EXPECT_EQ(rectOf(a), Rect::fromLTWH(180, 5, 20, 10));
    EXPECT_EQ(rectOf(b), Rect::fromLTWH(85, 20, 30, 10));
    EXPECT_EQ(rectOf(c).width(), 50);
}

TEST(LayoutViews, OffstageKeepsTheChildMountedButHidden) {
    Log log;
    GlobalKey<ProbeState> key;
    ViewHarness h({100, 100});
    h.pump(
        make<Offstage>({.offstage = true, .child = probe("hidden", &log, key, colored(Color(0xFF00FF00)))}));
    EXPECT_NE(key.currentState(), nullptr);
    EXPECT_EQ(h.pixel(50, 50).alpha(), 0);
    h.pump(
        make<Offstage>({.offstage = false, .child = probe("hidden", &log, key, colored(Color(0xFF00FF00)))}));
    EXPECT_TRUE(sameColor(h.pixel(50, 50), Color(0xFF00FF00)));
}

TEST(LayoutViews, WrapBreaksIntoRuns) {
    GlobalKeyBase keys[4];
    ViewHarness h({100, 100});
    std::vector<ViewPtr> children;
    for (auto& k : keys) children.push_back(keyedBox(k, 40, 10));
    h.pump(make<Align>({.alignment = Alignment::topLeft(),
                        .child = make<Wrap>({.spacing = 10, .runSpacing = 5, .children = children})}));
    EXPECT_EQ(rectOf(keys[0]).topLeft(), (Offset{0, 0}));
    EXPECT_EQ(rectOf(keys[1]).topLeft(), (Offset{50, 0}));
    EXPECT_EQ(rectOf(keys[2]).topLeft(), (Offset{0, 15}));
    EXPECT_EQ(rectOf(keys[3]).topLeft(), (Offset{50, 15}));
}

TEST(LayoutBuilderView, BuildsFromConstraintsAndRebuildsWhenTheyChange) {
    std::vector<double> widths;
    ViewHarness h({300, 100});
    auto probeView = make<LayoutBuilder>({.builder = [&](BuildContext&, const BoxConstraints& c) -> ViewPtr {
        widths.push_back(c.maxWidth);
        return c.maxWidth > 200 ? colored(Color(0xFF00FF00)) : colored(Color(0xFF0000FF));
    }});
    h.pump(probeView);
    EXPECT_TRUE(sameColor(h.pixel(10, 10), Color(0xFF00FF00)));
    h.pump();  // nothing changed: no build
    EXPECT_EQ(widths, (std::vector<double>{300}));
    h.tree.setConfiguration({{150, 100}, 1.0});
    h.pump();
    EXPECT_EQ(widths, (std::vector<double>{300, 150}));
    EXPECT_TRUE(sameColor(h.pixel(10, 10), Color(0xFF0000FF)));
}

TEST(LayoutBuilderView, RebuildsWhenAScopeItReadChanges) {
    std::vector<TextDirection> seen;
    ViewHarness h({100, 100});
    auto lb = make<LayoutBuilder>({.builder = [&](BuildContext& c, const BoxConstraints&) -> ViewPtr {
        seen.push_back(Directionality::of(c));
        return SizedBox::shrink();
    }});
    h.pump(make<Directionality>({.textDirection = TextDirection::ltr, .child = lb}));
    h.pump(make<Directionality>({.textDirection = TextDirection::rtl, .child = lb}));
    EXPECT_EQ(seen, (std::vector<TextDirection>{TextDirection::ltr, TextDirection::rtl}));
}

class ColumnsDelegate : public MultiChildLayoutDelegate {
public:
    Size getSize(const BoxConstraints& c) const override { return c.biggest(); }
    void performLayout(Size size) override {
        Size header = layoutChild("header", BoxConstraints::tightFor(size.width));
        positionChild("header", {0, 0});
        if (hasChild("body")) {
            layoutChild("body", BoxConstraints::tight({size.width, size.height - header.height}));
            positionChild("body", {0, header.height});
        }
    }
    bool shouldRelayout(const MultiChildLayoutDelegate&) const override { return false; }
};

TEST(CustomLayoutViews, NamedChildrenArePlacedByTheDelegate) {
    GlobalKeyBase header, body;
    ViewHarness h({120, 80});
    auto delegate = std::make_shared<ColumnsDelegate>();
    h.pump(make<CustomMultiChildLayout>(
        {.delegate = delegate,
         .children = {make<LayoutId>({.id = "body", .child = keyedBox(body, 0, 0)}),
                      make<LayoutId>({.id = "header", .child = keyedBox(header, 10, 30)})}}));
    EXPECT_EQ(rectOf(header), Rect::fromLTWH(0, 0, 120, 30));
    EXPECT_EQ(rectOf(body), Rect::fromLTWH(0, 30, 120, 50));
}

class CornerDelegate : public SingleChildLayoutDelegate {
public:
    BoxConstraints getConstraintsForChild(const BoxConstraints& c) const override { return c.loosen(); }
    Offset getPositionForChild(Size size, Size child) const override {
        return {size.width - child.width, size.height - child.height};
    }
    bool shouldRelayout(const SingleChildLayoutDelegate&) const override { return false; }
};

TEST(CustomLayoutViews, ASingleChildDelegatePlacesTheChild) {
    GlobalKeyBase child;
    ViewHarness h({100, 100});
    h.pump(make<CustomSingleChildLayout>(
        {.delegate = std::make_shared<CornerDelegate>(), .child = keyedBox(child, 10, 20)}));
    EXPECT_EQ(rectOf(child), Rect::fromLTWH(90, 80, 10, 20));
}

TEST(EffectViews, OpacityChangesDoNotRebuildOrRepaintTheChild) {
    GlobalKeyBase inner;
    int builds = 0;
    auto child = make<Builder>({.builder = [&](BuildContext&) {
        ++builds;
        return keyedBox(inner, 20, 20);
    }});
    ViewHarness h({50, 50});
    auto build = [&](double opacity) {
        return make<Align>({.alignment = Alignment::topLeft(),
                            .child = make<Opacity>({.opacity = opacity, .child = child})});
    };
    h.pump(build(1.0));
    RenderObject* leaf = inner.currentRenderObject();
    auto paints = leaf->paintCount();
    h.pump(build(0.5));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(leaf->paintCount(), paints);
    EXPECT_NEAR(h.pixel(10, 10).alpha(), 128, 1);
}

TEST(EffectViews, TransformAndClipsPaintWhereExpected) {
    ViewHarness h({100, 100});
    h.pump(
        make<Align>({.alignment = Alignment::topLeft(),
                     .child = Transform::translate(
                         {30, 30}, make<ClipOval>({.child = sized(40, 40, colored(Color(0xFF0000FF)))}))}));
    EXPECT_TRUE(sameColor(h.pixel(50, 50), Color(0xFF0000FF)));  // centre of the oval
    EXPECT_EQ(h.pixel(32, 32).alpha(), 0);                       // clipped corner
    EXPECT_EQ(h.pixel(10, 10).alpha(), 0);                       // outside
}

class StripePainter : public CustomPainter {
public:
    explicit StripePainter(Color c) : color_(c) {}
    void paint(Canvas& canvas, Size size) const override {
        Paint p;
        p.color = color_;
        canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height / 2), p);
    }
    bool shouldRepaint(const CustomPainter& old) const override {
        return static_cast<const StripePainter&>(old).color_ != color_;
    }

private:
    Color color_;
};

TEST(EffectViews, CustomPaintDrawsWithItsPainter) {
    ViewHarness h({60, 60});
    h.pump(make<Center>(
        {.child = make<CustomPaint>(
             {.painter = std::make_shared<StripePainter>(Color(0xFFFF0000)), .size = {40, 40}})}));
    EXPECT_TRUE(sameColor(h.pixel(30, 15), Color(0xFFFF0000)));
    EXPECT_EQ(h.pixel(30, 45).alpha(), 0);
}

TEST(SemanticsViews, IdentifiersAreFoundWithTheirRectangles) {
    int taps = 0;
    ViewHarness h({200, 100});
    h.tree.setSemanticsEnabled(true);
    h.pump(make<Row>(
        {.children = {
             make<Semantics>({.container = true, .identifier = "caption-buttons", .child = sized(40, 20)}),
             make<Semantics>({.identifier = "close",
                              .label = "Close",
                              .button = true,
                              .onTap = [&] { ++taps; },
                              .child = sized(30, 20)}),
         }}));
    const SemanticsNode* close = h.tree.semantics()->findByIdentifier("close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->rect(), Rect::fromLTWH(40, 40, 30, 20));
    EXPECT_TRUE(close->data().button);
    EXPECT_TRUE(close->performAction(SemanticsAction::tap));
    EXPECT_EQ(taps, 1);
    EXPECT_NE(h.tree.semantics()->findByIdentifier("caption-buttons"), nullptr);
}

TEST(BuilderViews, ListenableBuilderRebuildsOnNotify) {
    auto notifier = std::make_shared<ValueNotifier<int>>(1);
    std::vector<int> seen;
    ViewHarness h({10, 10});
    h.pump(make<ListenableBuilder>({.listenable = notifier, .builder = [&](BuildContext&, const ViewPtr&) {
                                        seen.push_back(notifier->value());
                                        return SizedBox::shrink();
                                    }}));
    notifier->setValue(2);
    h.pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    h.pump(SizedBox::shrink());
    EXPECT_FALSE(notifier->hasListeners());
}

TEST(BuilderViews, AKeyedSubtreeStartsOverWhenItsKeyChanges) {
    Log log;
    ViewHarness h({10, 10});
    h.pump(make<KeyedSubtree>({.child = probe("p", &log), .key = ValueKey<int>(1)}));
    h.pump(make<KeyedSubtree>({.child = probe("p", &log), .key = ValueKey<int>(1)}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:initState"), 1);
    h.pump(make<KeyedSubtree>({.child = probe("p", &log), .key = ValueKey<int>(2)}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:initState"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:dispose"), 1);
}

}  // namespace
