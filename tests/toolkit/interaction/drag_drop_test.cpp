// In-app drag and drop: typed payloads, accept rules, the hovering preview, the feedback above the
// content, drops and cancellations; and the semantics snapshot of what is on screen.
#include "toolkit/views/drag_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/testing/view_tester.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"

namespace {

using ui::Offset;
using Log = std::vector<std::string>;

struct RowData {
    int id = 0;
    bool movable = true;
};

ui::ViewPtr at(double left, double top, ui::ViewPtr child) {
    return ui::make<ui::Positioned>({.left = left, .top = top, .child = child});
}

ui::ViewPtr box(const std::string& key, double size = 50) {
    return ui::make<ui::SizedBox>({.width = size, .height = size, .key = ui::ValueKey(key)});
}

// A source row at (0,0), a row slot accepting movable rows at (200,0), a text slot at (200,200).
struct Board {
    Log log;
    int dropped = 0;
    ui::ViewPtr build(RowData data, ui::DraggableProps<RowData> extra = {}) {
        extra.data = data;
        extra.child = box("row");
        extra.feedback = box("ghost", 30);
        extra.childWhenDragging = box("placeholder");
        extra.onDragCompleted = [this] { log.push_back("completed"); };
        extra.onDraggableCanceled = [this](ui::Velocity, Offset) { log.push_back("canceled"); };
        return ui::make<ui::Stack>(
            {.children = {
                 at(0, 0, ui::make<ui::Draggable<RowData>>(extra)),
                 at(200, 0,
                    ui::make<ui::DragTarget<RowData>>({
                        .onWillAccept = [](const RowData& r) { return r.movable; },
                        .onAccept =
                            [this](const RowData& r) {
                                log.push_back("accepted " + std::to_string(r.id));
                                ++dropped;
                            },
                        .onLeave =
                            [this](const RowData& r) { log.push_back("left " + std::to_string(r.id)); },
                        .builder =
                            [](ui::BuildContext&, const std::vector<RowData>& hovering,
                               const std::vector<std::any>& refused) {
                                return box(!hovering.empty()  ? "slot-hovered"
                                           : !refused.empty() ? "slot-refusing"
                                                              : "slot");
                            },
                    })),
                 at(200, 200,
                    ui::make<ui::DragTarget<std::string>>({
                        .onAccept = [this](const std::string&) { log.push_back("text accepted"); },
                        .builder =
                            [](ui::BuildContext&, const std::vector<std::string>&,
                               const std::vector<std::any>& refused) {
                                return box(refused.empty() ? "text-slot" : "text-slot-refusing");
                            },
                    })),
             }});
    }
};

bool shown(ui::ViewTester& tester, const std::string& key) {
    return tester.find(ui::byKey(key)).exists();
}

TEST(DragAndDrop, AnAcceptedPayloadIsDroppedAndThePreviewFollowsTheHover) {
    Board board;
    ui::ViewTester tester;
    tester.pump(board.build({.id = 7}));
    auto g = tester.startGesture({20, 20}, ui::PointerDeviceKind::mouse);
    g.moveTo({100, 20});
    tester.pump();
    EXPECT_TRUE(shown(tester, "placeholder"));
    ASSERT_TRUE(shown(tester, "ghost"));
    // Anchored as the child was grabbed: the pointer keeps its place on the feedback.
    EXPECT_EQ(tester.find(ui::byKey("ghost")).topLeft(), (Offset{80, 0}));

    g.moveTo({220, 20});
    tester.pump();
    EXPECT_TRUE(shown(tester, "slot-hovered"));
    g.up();
    tester.pump();
    EXPECT_EQ(board.log, (Log{"accepted 7", "completed"}));
    EXPECT_FALSE(shown(tester, "ghost"));
    EXPECT_TRUE(shown(tester, "slot"));
    EXPECT_TRUE(shown(tester, "row"));
}

TEST(DragAndDrop, RefusedPayloadsAndOtherTypesAreNotDropped) {
    Board board;
    ui::ViewTester tester;
    tester.pump(board.build({.id = 3, .movable = false}));
    auto g = tester.startGesture({20, 20}, ui::PointerDeviceKind::mouse);
    g.moveTo({220, 20});
    tester.pump();
    EXPECT_TRUE(shown(tester, "slot-refusing"));
    g.moveTo({220, 220});  // over the text slot: another type
    tester.pump();
    EXPECT_TRUE(shown(tester, "slot")) << "leaving clears the preview";
    EXPECT_TRUE(shown(tester, "text-slot-refusing"));
    g.up();
    tester.pump();
    EXPECT_EQ(board.log, (Log{"canceled"}));
    EXPECT_TRUE(shown(tester, "text-slot"));
}

TEST(DragAndDrop, LeavingAnAcceptingTargetTellsItAndACancelledPointerDropsNothing) {
    Board board;
    ui::ViewTester tester;
    tester.pump(board.build({.id = 5}));
    auto g = tester.startGesture({20, 20});
    g.moveTo({60, 20});
    g.moveTo({220, 20});
    g.moveTo({400, 400});
    g.moveTo({220, 20});
    g.cancel();
    tester.pump();
    EXPECT_EQ(board.log, (Log{"left 5", "left 5", "canceled"}));
    EXPECT_EQ(board.dropped, 0);
    EXPECT_FALSE(shown(tester, "ghost"));
}

TEST(DragAndDrop, AnAxisKeepsTheFeedbackOnItsLineAndALongPressDraggableWaits) {
    Board board;
    ui::ViewTester tester;
    tester.pump(board.build({.id = 1}, {.axis = ui::Axis::horizontal}));
    auto g = tester.startGesture({20, 20}, ui::PointerDeviceKind::mouse);
    g.moveTo({100, 90});
    tester.pump();
    EXPECT_EQ(tester.find(ui::byKey("ghost")).topLeft(), (Offset{80, 0}));
    g.up();
    tester.pump();

    tester.pump(board.build({.id = 2}, {.afterLongPress = true, .delay = ui::milliseconds(300)}));
    auto h = tester.startGesture({20, 20});
    tester.advance(ui::milliseconds(200));
    tester.pump();
    EXPECT_FALSE(shown(tester, "ghost"));
    tester.advance(ui::milliseconds(150));
    tester.pump();
    EXPECT_TRUE(shown(tester, "ghost"));
    h.moveTo({220, 30});
    h.up();
    tester.pump();
    EXPECT_EQ(board.log, (Log{"canceled", "accepted 2", "completed"}));
}

TEST(DragAndDrop, ASourceRemovedMidDragEndsItQuietly) {
    Board board;
    ui::ViewTester tester;
    tester.pump(board.build({.id = 9}));
    auto g = tester.startGesture({20, 20}, ui::PointerDeviceKind::mouse);
    g.moveTo({220, 20});
    tester.pump();
    tester.pump(ui::make<ui::SizedBox>({}));
    tester.pump();
    g.moveTo({230, 30});
    g.up();
    tester.pump();
    EXPECT_EQ(board.log, (Log{}));
    EXPECT_FALSE(shown(tester, "ghost"));
}

TEST(SemanticsSnapshot, ListsWhatIsOnScreenWithItsRolesStatesAndActions) {
    ui::ViewTester tester({.size = {300, 200}});
    tester.pump(ui::make<ui::Stack>(
        {.children = {
             at(10, 10,
                ui::make<ui::Semantics>({.container = true,
                                         .identifier = "save-button",
                                         .label = "Save",
                                         .button = true,
                                         .onTap = [] {},
                                         .child = box("save", 40)})),
             at(100, 10,
                ui::make<ui::Semantics>(
                    {.identifier = "title", .label = "Roster", .header = true, .child = box("t", 20)})),
             at(500, 10, ui::make<ui::Semantics>({.identifier = "off-screen", .child = box("o", 20)})),
         }}));
    const std::string snapshot = tester.semanticsSnapshot();
    EXPECT_NE(snapshot.find("#save-button label=\"Save\" button actions=tap @10,10 40x40"), std::string::npos)
        << snapshot;
    EXPECT_NE(snapshot.find("#title label=\"Roster\" header @100,10 20x20"), std::string::npos) << snapshot;
    EXPECT_EQ(snapshot.find("off-screen"), std::string::npos) << snapshot;
    EXPECT_NE(tester.semanticsSnapshot(false).find("#off-screen"), std::string::npos);
}

}  // namespace
