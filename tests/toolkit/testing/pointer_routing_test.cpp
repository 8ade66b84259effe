// Pointer routing through the host's path (as the view tester drives it): the down's hit path keeps
// its pointer, routes and global routes, signals resolved to the first registered handler.
#include <gtest/gtest.h>

#include "probe.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/stack.h"

namespace {

using probe::Log;
using probe::Probe;
using ui::Offset;

// Two 100x100 probes side by side: "a" at (0,0), "b" at (200,0).
ui::ViewPtr twoBoxes(const std::shared_ptr<Log>& log,
                     std::function<void(const ui::PointerEvent&)> onA = nullptr,
                     std::function<void(const ui::PointerEvent&)> onB = nullptr) {
    auto box = [&](const char* name, auto onEvent) {
        return ui::make<Probe>({.name = name,
                                .log = log,
                                .logHover = false,
                                .onEvent = onEvent,
                                .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    };
    return ui::make<ui::Stack>({.children = {
                                    ui::make<ui::Positioned>({.left = 0, .top = 0, .child = box("a", onA)}),
                                    ui::make<ui::Positioned>({.left = 200, .top = 0, .child = box("b", onB)}),
                                }});
}

TEST(PointerRouting, TheDownTargetReceivesEveryLaterEventOfItsPointerWhereverItGoes) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(twoBoxes(log));

    ui::TestGesture gesture = tester.startGesture({50, 50});
    gesture.moveTo({250, 50});   // over "b", outside "a"
    gesture.moveTo({500, 400});  // over nothing
    gesture.up();

    EXPECT_EQ(log->lines, (std::vector<std::string>{"a:down", "a:move", "a:move", "a:up"}));
    // Positions stay in "a"'s coordinates even outside it.
    EXPECT_EQ(log->localPositions.back(), (Offset{500, 400}));
    EXPECT_EQ(tester.host().pointersDown(), 0u);
}

TEST(PointerRouting, PointersAreRoutedIndependently) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(twoBoxes(log));

    ui::TestGesture first = tester.startGesture({10, 10});
    ui::TestGesture second = tester.startGesture({210, 10});
    first.moveTo({220, 20});
    second.moveTo({20, 20});
    second.up();
    first.up();

    EXPECT_EQ(log->lines, (std::vector<std::string>{"a:down", "b:down", "a:move", "b:move", "b:up", "a:up"}));
}

TEST(PointerRouting, ADownOverNothingReachesOnlyTheRoutes) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(twoBoxes(log));
    std::vector<std::string> global;
    auto& router = ui::PointerBinding::instance().router();
    const int id =
        router.addGlobalRoute([&](const ui::PointerEvent& e) { global.push_back(ui::toString(e.type())); });

    tester.tapAt({150, 300});
    tester.tapAt({50, 50});
    router.removeRoute(id);
    tester.tapAt({50, 50});

    EXPECT_EQ(global, (std::vector<std::string>{"down", "up", "down", "up"}));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"a:down", "a:up", "a:down", "a:up"}));
}

TEST(PointerRouting, APointerRouteAddedAtDownFollowsItsPointerUntilRemoved) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    auto& router = ui::PointerBinding::instance().router();
    std::vector<std::string> routed;
    int routeId = 0;
    // Like a gesture recogniser: "a" starts following the pointer at down.
    tester.pump(twoBoxes(log, [&](const ui::PointerEvent& e) {
        if (e.type() != ui::PointerEventType::down) return;
        routeId = router.addRoute(e.pointer(), [&](const ui::PointerEvent& r) {
            routed.push_back(std::string(ui::toString(r.type())) + "@" +
                             std::to_string(static_cast<int>(r.localPosition().dx)));
            if (r.type() == ui::PointerEventType::up) router.removeRoute(routeId);
        });
    }));

    ui::TestGesture g = tester.startGesture({10, 10});
    g.moveTo({30, 10});
    g.up();
    tester.tapAt({210, 10});  // another pointer: not routed to "a"'s route

    // Routes run after the hit path, so a route added while the down travelled it gets the down too
    // (a gesture recogniser sees the pointer it was given).
    EXPECT_EQ(routed, (std::vector<std::string>{"down@10", "move@30", "up@30"}));
    EXPECT_EQ(router.routeCount(g.pointer()), 0u);
}

TEST(PointerRouting, AThrowingTargetDoesNotStopTheOthers) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    auto inner =
        ui::make<Probe>({.name = "inner",
                         .log = log,
                         .onEvent = [](const ui::PointerEvent&) { throw std::runtime_error("boom"); },
                         .child = ui::make<ui::SizedBox>({.width = 50, .height = 50})});
    tester.pump(
        ui::make<Probe>({.name = "outer", .log = log, .child = ui::make<ui::Center>({.child = inner})}));

    tester.tapAt({400, 300});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"inner:down", "outer:down", "inner:up", "outer:up"}));
}

TEST(PointerRouting, CancellingAllPointersEndsEveryContactAtItsTarget) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(twoBoxes(log));
    (void)tester.startGesture({10, 10});
    (void)tester.startGesture({210, 10}, ui::PointerDeviceKind::mouse);
    log->clear();

    tester.host().cancelAllPointers(tester.now());

    EXPECT_EQ(log->lines, (std::vector<std::string>{"a:cancel", "b:cancel"}));
    EXPECT_EQ(tester.host().pointersDown(), 0u);
}

// --- pointer signals

TEST(PointerSignals, OnlyTheFirstRegisteredHandlerRuns) {
    auto log = std::make_shared<Log>();
    std::vector<std::string> ran;
    bool innerWants = true;
    auto registerAs = [&](std::string name, bool* wants) {
        return [&, name, wants](const ui::PointerEvent& e) {
            if (!e.isSignal() || (wants && !*wants)) return;
            ui::PointerBinding::instance().signalResolver().registerHandler(
                static_cast<const ui::PointerSignalEvent&>(e), [&, name](const ui::PointerSignalEvent& s) {
                    const auto& scroll = static_cast<const ui::PointerScrollEvent&>(s);
                    ran.push_back(name + " " + std::to_string(static_cast<int>(scroll.scrollDelta().dy)));
                });
        };
    };
    ui::ViewTester tester;
    auto inner = ui::make<Probe>({.name = "inner",
                                  .log = log,
                                  .logHover = false,
                                  .onEvent = registerAs("inner", &innerWants),
                                  .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    tester.pump(ui::make<Probe>({.name = "outer",
                                 .log = log,
                                 .logHover = false,
                                 .onEvent = registerAs("outer", nullptr),
                                 .child = ui::make<ui::Center>({.child = inner})}));

    tester.scrollAt({400, 300}, {0, 100});  // over both: the inner one registered first
    tester.scrollAt({10, 10}, {0, 40});     // over the outer only
    innerWants = false;
    tester.scrollAt({400, 300}, {0, -100});  // the inner one passes: the outer one takes it

    EXPECT_EQ(ran, (std::vector<std::string>{"inner 100", "outer 40", "outer -100"}));
    EXPECT_FALSE(ui::PointerBinding::instance().signalResolver().hasRegistration());
}

TEST(PointerSignals, AResolverDropsARegistrationForAnotherEvent) {
    ui::PointerSignalResolver resolver;
    int ran = 0;
    const ui::PointerScrollEvent first({.timeStamp = ui::Duration(1), .kind = ui::PointerDeviceKind::mouse},
                                       {0, 10});
    const ui::PointerScrollEvent second({.timeStamp = ui::Duration(2), .kind = ui::PointerDeviceKind::mouse},
                                        {0, 10});
    resolver.registerHandler(first, [&](const ui::PointerSignalEvent&) { ++ran; });
    resolver.registerHandler(first, [&](const ui::PointerSignalEvent&) { ran += 100; });  // not the first
    resolver.resolve(second);
    EXPECT_EQ(ran, 0);
    resolver.registerHandler(first, [&](const ui::PointerSignalEvent&) { ++ran; });
    resolver.resolve(first);
    EXPECT_EQ(ran, 1);
}

TEST(PointerSignals, ShiftTurnsAVerticalWheelSidewaysAndTravelsWithTheEvent) {
    auto log = std::make_shared<Log>();
    std::vector<std::pair<Offset, bool>> seen;
    ui::ViewTester tester;
    tester.pump(ui::make<Probe>({.name = "p", .log = log, .onEvent = [&](const ui::PointerEvent& e) {
                                     if (auto* s = e.as<ui::PointerScrollEvent>()) {
                                         seen.push_back({s->scrollDelta(), e.modifiers().shift()});
                                     }
                                 }}));
    tester.scrollAt({10, 10}, {0, 100});
    tester.sendKeyDown(ui::LogicalKey::shiftRight);
    tester.scrollAt({10, 10}, {0, 100});
    tester.scrollAt({10, 10}, {30, 0});  // already horizontal: unchanged
    tester.sendKeyUp(ui::LogicalKey::shiftRight);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<Offset, bool>{{0, 100}, false}));
    EXPECT_EQ(seen[1], (std::pair<Offset, bool>{{100, 0}, true}));
    EXPECT_EQ(seen[2], (std::pair<Offset, bool>{{30, 0}, true}));
}

// --- targets removed while a pointer is down

// A panel that shows a closable card; the card's probe closes the card on pointer-down and records every
// event it gets in its own state (freed when the card goes).
struct CardProps {
    std::function<void()> onClose;
    std::shared_ptr<Log> log;
    ui::Key key = {};
};
class Card final : public ui::StatefulView {
public:
    using Props = CardProps;
    explicit Card(Props p) : StatefulView(p.key), props(std::move(p)) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    Props props;
};
class CardState final : public ui::State<Card> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<Probe>({.name = "card",
                                .log = view().props.log,
                                .onEvent =
                                    [this](const ui::PointerEvent& e) {
                                        seen_.push_back(ui::toString(e.type()));
                                        if (e.type() == ui::PointerEventType::down) view().props.onClose();
                                    },
                                .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    }

private:
    std::vector<std::string> seen_;
};
std::unique_ptr<ui::StateBase> Card::createState() const {
    return std::make_unique<CardState>();
}

struct PanelProps {
    std::shared_ptr<Log> log;
    ui::Key key = {};
};
class Panel final : public ui::StatefulView {
public:
    using Props = PanelProps;
    explicit Panel(Props p) : StatefulView(p.key), props(std::move(p)) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    Props props;
};
class PanelState final : public ui::State<Panel> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        ui::ViewPtr card = ui::make<Card>(
            {.onClose = [this] { setState([&] { open_ = false; }); }, .log = view().props.log});
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = open_ ? card : ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    }

private:
    bool open_ = true;
};
std::unique_ptr<ui::StateBase> Panel::createState() const {
    return std::make_unique<PanelState>();
}

TEST(PointerRouting, ATargetRemovedWhileItsPointerIsDownGetsNothingMore) {
    for (const bool cancel : {false, true}) {
        auto log = std::make_shared<Log>();
        ui::ViewTester tester;
        tester.pump(ui::make<Panel>({.log = log}));
        std::vector<std::string> routed;
        auto& router = ui::PointerBinding::instance().router();
        const int id = router.addGlobalRoute(
            [&](const ui::PointerEvent& e) { routed.push_back(ui::toString(e.type())); });

        ui::TestGesture gesture = tester.startGesture({50, 50});
        tester.pump();  // the card and its state go
        ASSERT_FALSE(tester.find(ui::byType<Card>()).exists());
        gesture.moveTo({60, 60});
        if (cancel) {
            gesture.cancel();
        } else {
            gesture.up();
        }
        router.removeRoute(id);

        // Reaching the freed state would be a use after free; the pointer still ends for everyone else.
        EXPECT_EQ(log->lines, (std::vector<std::string>{"card:down"}));
        EXPECT_EQ(routed, (std::vector<std::string>{"down", "move", cancel ? "cancel" : "up"}));
        EXPECT_EQ(tester.host().pointersDown(), 0u);
    }
}

// --- events

TEST(PointerEvents, TransformedCopiesComputeLocalValuesFromTheGlobalOnes) {
    const ui::PointerMoveEvent move(
        {.pointer = 3, .position = {110, 220}, .delta = {10, 20}, .buttons = ui::kPrimaryButton});
    // Global to local: scale by 1/2 after moving the origin to (100, 200).
    ui::Matrix4 toLocal = ui::Matrix4::diagonal3Values(0.5, 0.5);
    toLocal.translate(-100, -200);
    auto local = move.transformed(toLocal);
    EXPECT_EQ(local->position(), (Offset{110, 220}));
    EXPECT_EQ(local->localPosition(), (Offset{5, 10}));
    EXPECT_EQ(local->localDelta(), (Offset{5, 10}));
    // Transforms do not pile up: transforming the copy again starts from the global values.
    auto again = local->transformed(toLocal);
    EXPECT_EQ(again->localPosition(), (Offset{5, 10}));
    EXPECT_EQ(local->transformed(std::nullopt)->localPosition(), (Offset{110, 220}));
    EXPECT_TRUE(local->is<ui::PointerMoveEvent>());
    EXPECT_EQ(local->pointer(), 3);
    // A down without buttons counts as the primary button.
    EXPECT_EQ(ui::PointerDownEvent({}).buttons(), ui::kPrimaryButton);
}

TEST(PointerRouting, AGlobalRouteSeesEveryDownAndItsRemoverOutlivesTheWindow) {
    std::vector<std::string> seen;
    ui::Remover remove;
    {
        ui::ViewTester tester;
        tester.pump(ui::make<ui::SizedBox>({}));
        remove = ui::PointerBinding::instance().addGlobalRoute([&](const ui::PointerEvent& e) {
            if (e.type() == ui::PointerEventType::down) seen.push_back(ui::toString(e.kind()));
        });
        tester.tapAt({10, 10});
        tester.tapAt({700, 500}, ui::PointerDeviceKind::mouse);
    }
    remove();  // the window is gone: nothing to remove, nothing to crash
    EXPECT_EQ(seen, (std::vector<std::string>{"touch", "mouse"}));
}

}  // namespace
