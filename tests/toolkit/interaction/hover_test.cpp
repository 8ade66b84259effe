// Hover: enter and exit order across nested and overlapping regions along mouse paths, hover moves,
// opaque regions, cursors (nested, deferring, state-dependent without a rebuild), whether a mouse is
// there at all; and tap regions with groups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/mouse_tracker.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/stack.h"

namespace {

using ui::Offset;
using Log = std::vector<std::string>;

ui::ViewPtr region(Log& log, const std::string& name, ui::MouseRegionProps props = {}) {
    props.onEnter = [&log, name](const ui::PointerEnterEvent&) { log.push_back(name + " enter"); };
    props.onExit = [&log, name](const ui::PointerExitEvent&) { log.push_back(name + " exit"); };
    return ui::make<ui::MouseRegion>(std::move(props));
}

ui::ViewPtr at(double left, double top, double size, ui::ViewPtr child) {
    return ui::make<ui::Positioned>(
        {.left = left, .top = top, .width = size, .height = size, .child = child});
}

// outer (0,0 200) > inner (50,50 100) > innermost (75,75 50); "side" (150,0 100) overlaps outer, on top.
ui::ViewPtr regions(Log& log, bool sideOpaque = false) {
    ui::MouseRegionProps innermost;
    ui::MouseRegionProps inner{
        .child = ui::make<ui::Stack>({.children = {at(25, 25, 50, region(log, "innermost", innermost))}})};
    ui::MouseRegionProps outer{
        .child = ui::make<ui::Stack>({.children = {at(50, 50, 100, region(log, "inner", inner))}})};
    return ui::make<ui::Stack>({.children = {at(0, 0, 200, region(log, "outer", outer)),
                                             at(150, 0, 100, region(log, "side", {.opaque = sideOpaque}))}});
}

struct PathCase {
    const char* name;
    std::vector<Offset> path;
    Log expected;
    bool sideOpaque = false;
};

const PathCase kPathCases[] = {
    {"entering from outside goes outermost first",
     {{300, 300}, {100, 100}},
     {"outer enter", "inner enter", "innermost enter"}},
    {"leaving goes innermost first",
     {{100, 100}, {10, 10}},
     {"outer enter", "inner enter", "innermost enter", "innermost exit", "inner exit"}},
    {"moving inside a region tells nobody", {{10, 10}, {20, 20}, {30, 30}}, {"outer enter"}},
    {"one move leaving some and entering others: exits first, then enters",
     {{100, 100}, {180, 20}},
     {"outer enter", "inner enter", "innermost enter", "innermost exit", "inner exit", "side enter"}},
    // The region on top is the inner one of the two: entered last.
    {"overlapping regions that are not opaque both hear the mouse",
     {{300, 300}, {170, 20}, {230, 20}},
     {"outer enter", "side enter", "outer exit"}},
    {"an opaque region hides what lies behind it",
     {{300, 300}, {170, 20}, {100, 20}},
     {"side enter", "side exit", "outer enter"},
     true},
};

class HoverPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(HoverPaths, EnterAndExitInOrder) {
    const PathCase& c = GetParam();
    Log log;
    ui::ViewTester tester;
    tester.pump(regions(log, c.sideOpaque));
    tester.hoverAlong(c.path);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Hover, HoverPaths, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Hover, HoverMovesReachEveryRegionUnderTheMouseInnermostFirst) {
    Log log;
    auto moves = [&log](const std::string& name) {
        return [&log, name](const ui::PointerHoverEvent& e) {
            log.push_back(name + " " + std::to_string(static_cast<int>(e.localPosition().dx)));
        };
    };
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Stack>(
        {.children = {
             at(0, 0, 200,
                ui::make<ui::MouseRegion>(
                    {.onHover = moves("outer"),
                     .child = ui::make<ui::Stack>(
                         {.children = {at(50, 50, 100,
                                          ui::make<ui::MouseRegion>({.onHover = moves("inner")}))}})}))}}));
    tester.hoverAt({60, 60});
    EXPECT_EQ(log, (Log{"inner 10", "outer 60"}));
}

TEST(Hover, ARegionThatGoesAwayTellsNothingAndOneThatComesUnderTheMouseIsEntered) {
    Log log;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Stack>({.children = {at(0, 0, 100, region(log, "a"))}}));
    tester.hoverAt({50, 50});
    tester.pump(ui::make<ui::Stack>({.children = {at(0, 0, 100, ui::make<ui::SizedBox>({}))}}));
    EXPECT_EQ(log, (Log{"a enter"})) << "no exit for a removed region (its owner is gone)";
    // A region that appears under a still mouse is entered after the frame that lays it out.
    tester.pump(ui::make<ui::Stack>(
        {.children = {at(0, 0, 100, ui::make<ui::SizedBox>({})), at(0, 0, 100, region(log, "b"))}}));
    EXPECT_EQ(log, (Log{"a enter", "b enter"}));
}

TEST(Cursors, TheInnermostRegionThatDoesNotDeferDecides) {
    Log log;
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Stack>(
        {.children = {
             at(0, 0, 200,
                ui::make<ui::MouseRegion>(
                    {.cursor = ui::MouseCursor::click(),
                     .child = ui::make<ui::Stack>(
                         {.children = {
                              at(50, 50, 100,
                                 ui::make<ui::MouseRegion>(
                                     {.cursor = ui::MouseCursor::text(),
                                      .child = ui::make<ui::Stack>(
                                          {.children = {
                                               at(25, 25, 50, ui::make<ui::MouseRegion>({}))}})}))}})}))}}));
    auto cursorAt = [&](Offset p) {
        tester.hoverAt(p);
        return ui::mouseCursorName(tester.mouseCursor().kind);
    };
    EXPECT_STREQ(cursorAt({10, 10}), "click");
    EXPECT_STREQ(cursorAt({60, 60}), "text");
    EXPECT_STREQ(cursorAt({100, 100}), "text") << "the innermost defers to what lies below";
    EXPECT_STREQ(cursorAt({300, 300}), "basic");
}

TEST(Cursors, AStateDependentCursorChangesWithoutRebuildingTheContent) {
    auto states = std::make_shared<ui::InteractionStatesController>();
    int builds = 0;
    ui::ViewPtr content = ui::make<ui::Builder>({.builder = [&](ui::BuildContext&) -> ui::ViewPtr {
        ++builds;
        return ui::make<ui::SizedBox>({.width = 100, .height = 100});
    }});
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::MouseRegion>({.cursorStates = states,
                                             .cursorResolver =
                                                 [](const ui::InteractionStates& s) {
                                                     if (s.has(ui::InteractionState::disabled))
                                                         return ui::MouseCursor::defer();
                                                     return s.has(ui::InteractionState::pressed)
                                                                ? ui::MouseCursor::grabbing()
                                                                : ui::MouseCursor::grab();
                                                 },
                                             .child = content})}));
    tester.hoverAt({50, 50});
    EXPECT_STREQ(ui::mouseCursorName(tester.mouseCursor().kind), "grab");
    const int before = builds;

    states->update(ui::InteractionState::pressed, true);
    tester.pump();
    EXPECT_STREQ(ui::mouseCursorName(tester.mouseCursor().kind), "grabbing");
    states->setValue({ui::InteractionState::disabled});
    tester.pump();
    EXPECT_STREQ(ui::mouseCursorName(tester.mouseCursor().kind), "basic") << "defer: nothing below sets one";
    EXPECT_EQ(builds, before);
}

TEST(Hover, TheMouseTrackerSaysWhetherAMouseIsThere) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    ui::MouseTracker* tracker = ui::PointerBinding::instance().mouseTracker();
    ASSERT_NE(tracker, nullptr);
    int changes = 0;
    ui::Remover remove = tracker->addListener([&] { ++changes; });
    EXPECT_FALSE(tracker->mouseIsConnected());
    tester.hoverAt({10, 10});
    EXPECT_TRUE(tracker->mouseIsConnected());
    tester.removeMouse();
    EXPECT_FALSE(tracker->mouseIsConnected());
    EXPECT_EQ(changes, 2);
    remove();
}

TEST(TapRegions, ATapInAGroupMemberIsInsideTheWholeGroup) {
    Log log;
    auto tapRegion = [&log](const std::string& name, ui::TapRegionProps props) {
        props.onTapOutside = [&log, name](const ui::PointerDownEvent&) { log.push_back(name + " outside"); };
        props.onTapInside = [&log, name](const ui::PointerDownEvent&) { log.push_back(name + " inside"); };
        props.child = ui::make<ui::SizedBox>({.width = 50, .height = 50});
        props.behavior = ui::HitTestBehavior::opaque;
        return ui::make<ui::TapRegion>(std::move(props));
    };
    ui::ViewTester tester;
    auto layout = [&](bool withHandle) {
        std::vector<ui::ViewPtr> children = {at(0, 0, 50, tapRegion("field", {.groupId = "editor"})),
                                             at(100, 0, 50, tapRegion("popup", {}))};
        if (withHandle) children.push_back(at(200, 0, 50, tapRegion("handle", {.groupId = "editor"})));
        children.push_back(at(300, 0, 50, tapRegion("disabled", {.enabled = false})));
        return ui::make<ui::Stack>({.children = children});
    };
    tester.pump(layout(true));

    tester.tapAt({210, 10});  // the handle: inside the editor group
    EXPECT_EQ(log, (Log{"popup outside", "field inside", "handle inside"}));
    log.clear();
    tester.tapAt({400, 400});  // nowhere
    EXPECT_EQ(log, (Log{"field outside", "popup outside", "handle outside"}));
    log.clear();
    tester.pump(layout(false));  // the handle goes away
    tester.tapAt({110, 10});
    EXPECT_EQ(log, (Log{"field outside", "popup inside"}));
}

}  // namespace
