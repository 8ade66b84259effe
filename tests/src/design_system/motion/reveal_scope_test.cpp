// The loading reveal: boundaries become visible after a quiet moment and reveal when nothing holds them,
// no request begun since they mounted is running and nothing changed for 120 ms (6 s at most).
#include "src/design_system/motion/reveal_scope.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "src/design_system/motion/reveal_hold.h"
#include "src/design_system/motion/ui_scale_geometry.h"
#include "toolkit/rendering/box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/visibility.h"

namespace hv {
namespace {

// Request activity under the test's control.
class FakeActivity final : public RevealActivitySource {
public:
    std::int64_t mark() const override { return last; }
    std::function<void()> listen(std::function<void()> callback) const override {
        listeners->push_back(std::move(callback));
        return [] {};
    }
    bool busySince(std::int64_t m) const override {
        return std::any_of(running.begin(), running.end(), [m](std::int64_t id) { return id > m; });
    }
    std::int64_t begin() {
        running.insert(++last);
        notify();
        return last;
    }
    void end(std::int64_t id) {
        running.erase(id);
        notify();
    }
    void notify() const {
        for (const auto& listener : std::vector(*listeners)) listener();
    }
    std::int64_t last = 0;
    std::set<std::int64_t> running;
    std::shared_ptr<std::vector<std::function<void()>>> listeners = std::make_shared<std::vector<std::function<void()>>>();
};

// Records the pending flag its place sees.
ui::ViewPtr pendingProbe(std::vector<bool>& seen) {
    return ui::make<ui::Builder>({.builder = [&seen](ui::BuildContext& context) {
        seen.push_back(RevealScope::isPending(context));
        return ui::make<ui::SizedBox>({.width = 100, .height = 40});
    }});
}

bool boundaryVisible(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::Visibility>()).viewAs<ui::Visibility>().props().visible;
}

// Pumps in 10 ms steps until `ms` after the start of the test.
void pumpTo(ui::ViewTester& tester, std::int64_t ms) {
    while (ui::inMilliseconds(tester.clock().elapsed()) + 10 <= ms) tester.pump(ui::milliseconds(10));
}

TEST(ScreenReveal, AQuietScreenShowsAtAbout100msAndRevealsAtAbout150ms) {
    ui::ViewTester tester;
    std::vector<bool> seen;
    tester.pump(ui::make<ScreenReveal>({.child = pendingProbe(seen), .name = "roster"}));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back());
    pumpTo(tester, 90);
    EXPECT_FALSE(boundaryVisible(tester)) << "laid out but not painted at first";
    pumpTo(tester, 100);
    EXPECT_TRUE(boundaryVisible(tester));
    EXPECT_TRUE(seen.back());
    pumpTo(tester, 140);
    EXPECT_TRUE(seen.back());
    pumpTo(tester, 150);
    EXPECT_FALSE(seen.back()) << "revealed after 120 ms of quiet";
}

TEST(ScreenReveal, WaitsForRequestsBegunAfterItMountedOnly) {
    ui::ViewTester tester;
    auto activity = std::make_shared<FakeActivity>();
    const auto before = activity->begin();  // running before the boundary's mark: not waited for
    std::vector<bool> seen;
    tester.pump(ui::make<RevealActivityScope>(
        {.source = activity, .child = ui::make<ScreenReveal>({.child = pendingProbe(seen)})}));
    pumpTo(tester, 20);
    const auto request = activity->begin();
    pumpTo(tester, 400);
    EXPECT_TRUE(seen.back()) << "a request of its own is still running";
    activity->end(request);
    pumpTo(tester, 510);
    EXPECT_TRUE(seen.back()) << "the end of a request is a change: 120 ms of quiet first";
    pumpTo(tester, 550);
    EXPECT_FALSE(seen.back());
    activity->end(before);
}

TEST(ScreenReveal, HoldsDelayTheRevealAndANeverReleasedHoldMeetsTheCap) {
    ui::ViewTester tester;
    std::vector<bool> seen;
    auto screen = [&](bool hold) {
        return ui::make<ScreenReveal>(
            {.child = ui::make<ui::Column>({.children = {ui::make<RevealHold>({.hold = hold}), pendingProbe(seen)}})});
    };
    tester.pump(screen(true));
    pumpTo(tester, 1000);
    EXPECT_TRUE(seen.back());
    EXPECT_TRUE(boundaryVisible(tester)) << "visible after 300 ms whatever holds it";
    tester.pump(screen(false));
    const auto releasedAt = ui::inMilliseconds(tester.clock().elapsed());
    pumpTo(tester, releasedAt + 110);
    EXPECT_TRUE(seen.back());
    pumpTo(tester, releasedAt + 170);
    EXPECT_FALSE(seen.back()) << "revealed within a check of 120 ms after the release";

    ui::ViewTester capped;
    std::vector<bool> held;
    capped.pump(ui::make<ScreenReveal>(
        {.child = ui::make<ui::Column>({.children = {ui::make<RevealHold>({.hold = true}), pendingProbe(held)}})}));
    pumpTo(capped, 5990);
    EXPECT_TRUE(held.back());
    pumpTo(capped, 6060);
    EXPECT_FALSE(held.back()) << "revealed at the 6 s cap";
}

TEST(EntranceCue, StaggersFromTopLeftToBottomRightWithinTheWindow) {
    const ui::Rect content = ui::Rect::fromLTWH(100, 50, 1000, 1500);
    struct Case {
        const char* name;
        std::optional<ui::Rect> body;
        EntranceCue expected;
    };
    const Case cases[] = {
        {"top left", ui::Rect::fromLTWH(100, 50, 300, 200), {0, true}},
        {"bottom right of the visible part", ui::Rect::fromLTWH(1100, 849, 10, 1), {210, true}},
        {"middle", ui::Rect::fromLTWH(600, 450, 300, 100), {105, true}},
        {"wholly below the window", ui::Rect::fromLTWH(100, 900, 300, 100), {0, false}},
        {"above the window", ui::Rect::fromLTWH(100, -300, 300, 100), {0, false}},
        {"no width", ui::Rect::fromLTWH(100, 100, 0, 100), {0, false}},
        {"not laid out", std::nullopt, {0, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(entranceCueFor(c.body, content, 850, true), c.expected) << c.name;
    EXPECT_EQ(entranceCueFor(ui::Rect::fromLTWH(600, 450, 300, 100), content, 850, false), (EntranceCue{105, false}))
        << "reduced motion: no animation";
    // Without window metrics the content's own height is the viewport.
    EXPECT_EQ(entranceCueFor(ui::Rect::fromLTWH(100, 1499, 10, 1), content, 0, true).delayMs, 150);
}

// A panel stand-in: joins the entrance of its boundary and records what it is told.
struct Cue {
    std::string name;
    int delayMs;
    bool animate;
};

class FakePanel final : public ui::StatefulView {
public:
    FakePanel(std::string name, std::vector<Cue>* cues) : StatefulView({}), name_(std::move(name)), cues_(cues) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    std::string name_;
    std::vector<Cue>* cues_;
};

class FakePanelState final : public ui::State<FakePanel> {
public:
    void didChangeDependencies() override {
        if (unregister_) return;
        auto boundary = entranceBoundaryOf(context());
        if (!boundary) return;
        unregister_ = boundary->registerParticipant(
            {.bodyRect = [this]() -> std::optional<ui::Rect> {
                 auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject());
                 return box ? uiScaleRootRectOf(*box) : std::nullopt;
             },
             .onReveal = [this](int delay, bool animate) { view().cues_->push_back({view().name_, delay, animate}); }});
    }
    void dispose() override {
        if (unregister_) unregister_();
    }
    ui::ViewPtr build(ui::BuildContext&) override { return ui::make<ui::SizedBox>({.width = 200, .height = 100}); }

private:
    std::function<void()> unregister_;
};

std::unique_ptr<ui::StateBase> FakePanel::createState() const { return std::make_unique<FakePanelState>(); }

TEST(ScreenReveal, ANestedBoundaryHoldsTheOuterOneWhichAnimatesItsPanelsToo) {
    ui::ViewTester tester({.size = {800, 600}});
    std::vector<Cue> cues;
    std::vector<bool> inner;
    tester.pump(ui::make<ScreenReveal>(
        {.child = ui::make<ui::Column>(
             {.crossAxisAlignment = ui::CrossAxisAlignment::start,
              .children = {std::make_shared<FakePanel>("outer", &cues),
                           ui::make<ScreenReveal>({.child = ui::make<ui::Column>(
                                                       {.children = {std::make_shared<FakePanel>("inner", &cues),
                                                                     ui::make<RevealHold>({.hold = true}),
                                                                     pendingProbe(inner)}})})}}),
         .name = "outer"}));
    pumpTo(tester, 1000);
    EXPECT_TRUE(cues.empty()) << "the inner boundary holds the outer one";
    pumpTo(tester, 6100);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].name, "outer");
    EXPECT_EQ(cues[0].delayMs, 0);
    EXPECT_TRUE(cues[0].animate);
    EXPECT_EQ(cues[1].name, "inner") << "the inner panels join the outer choreography";
    EXPECT_TRUE(cues[1].animate);
    EXPECT_GT(cues[1].delayMs, 0);

    // A panel arriving after the reveal appears at once.
    std::vector<Cue> late;
    tester.pump(ui::make<ScreenReveal>({.child = std::make_shared<FakePanel>("late", &late), .name = "outer"}));
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].delayMs, 0);
    EXPECT_FALSE(late[0].animate);
}

TEST(ScreenReveal, ReducedMotionRevealsWithoutAnimation) {
    ui::ViewTester tester({.media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    std::vector<Cue> cues;
    tester.pump(ui::make<ScreenReveal>({.child = std::make_shared<FakePanel>("panel", &cues)}));
    pumpTo(tester, 200);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_FALSE(cues[0].animate);
}

TEST(RevealHidden, KeepsItsSpaceUnpaintedUntilRevealedAndPanelHostsAreNeverHidden) {
    ui::ViewTester tester;
    std::vector<bool> hostSeesHidden;
    tester.pump(ui::make<ScreenReveal>(
        {.child = ui::make<ui::Column>(
             {.children = {ui::make<RevealHidden>({.child = ui::make<ui::SizedBox>({.width = 50, .height = 30}),
                                                   .key = ui::ValueKey<std::string>("hidden")}),
                           ui::make<PanelHost>({.child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) {
                                                    hostSeesHidden.push_back(RevealScope::maybeOf(c)->hidden);
                                                    return ui::SizedBox::shrink();
                                                }})})}})}));
    auto hiddenVisibility = [&] {
        return tester.find(ui::byType<ui::Visibility>().descendantOf(ui::byKey("hidden")))
            .viewAs<ui::Visibility>()
            .props()
            .visible;
    };
    EXPECT_FALSE(hiddenVisibility());
    EXPECT_EQ(tester.find(ui::byKey("hidden")).size(), ui::Size(50, 30)) << "keeps its space";
    ASSERT_FALSE(hostSeesHidden.empty());
    EXPECT_FALSE(hostSeesHidden.back());
    pumpTo(tester, 200);
    EXPECT_TRUE(hiddenVisibility());
}

}  // namespace
}  // namespace hv
