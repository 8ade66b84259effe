// The frame loop the host runs: frames only when asked for, and within a frame transient callbacks,
// microtasks, build, layout, paint and post-frame callbacks in that order. Settling animations on fake
// time.
#include <gtest/gtest.h>

#include <algorithm>

#include "probe.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/view_tree.h"

namespace {

using probe::Log;
using probe::Probe;

struct GrowingProps {
    std::shared_ptr<Log> log;
    ui::Key key = {};
};
class Growing final : public ui::StatefulView {
public:
    using Props = GrowingProps;
    explicit Growing(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    Props props_;
};
class GrowingState final : public ui::State<Growing> {
public:
    void grow() {
        setState([&] { width_ += 10; });
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        view().props_.log->add("build");
        return ui::make<ui::Center>(
            {.child = ui::make<Probe>({.name = "box",
                                       .log = view().props_.log,
                                       .logLayoutAndPaint = true,
                                       .child = ui::make<ui::SizedBox>({.width = width_, .height = 10})})});
    }

private:
    double width_ = 10;
};
std::unique_ptr<ui::StateBase> Growing::createState() const {
    return std::make_unique<GrowingState>();
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(FrameLoop, RunsTheFramePhasesInOrder) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(ui::make<Growing>({.log = log}));
    EXPECT_FALSE(tester.hasScheduledFrame());
    log->clear();

    auto& scheduler = ui::Scheduler::instance();
    tester.find(ui::byType<Growing>()).state<GrowingState>().grow();
    EXPECT_TRUE(tester.hasScheduledFrame());
    scheduler.scheduleFrameCallback([&](ui::Duration) {
        log->add("transient");
        ui::scheduleMicrotask([&] { log->add("microtask"); });
    });
    scheduler.addPostFrameCallback([&](ui::Duration) { log->add("post"); });
    tester.pump();

    const auto& l = log->lines;
    const std::vector<std::string> order = {"transient",  "microtask", "build",
                                            "box:layout", "box:paint", "post"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_LT(indexOf(l, order[i]), l.size()) << order[i] << " did not happen";
        if (i > 0) {
            EXPECT_LT(indexOf(l, order[i - 1]), indexOf(l, order[i]))
                << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_FALSE(tester.hasScheduledFrame());
}

TEST(FrameLoop, AsksForAFrameOnlyWhenSomethingChanged) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    int requests = 0;
    tester.host().setFrameRequestHandler([&] { ++requests; });
    tester.pump(ui::make<Growing>({.log = log}));
    const int afterFirst = requests;
    EXPECT_GE(afterFirst, 1);
    tester.pump(ui::milliseconds(500));  // nothing changed: no frame asked for, none run
    EXPECT_EQ(requests, afterFirst);
    const auto frames = tester.host().frameCount();
    tester.pump(ui::milliseconds(16));
    EXPECT_EQ(tester.host().frameCount(), frames);

    tester.find(ui::byType<Growing>()).state<GrowingState>().grow();
    EXPECT_EQ(requests, afterFirst + 1);
    tester.find(ui::byType<Growing>()).state<GrowingState>().grow();  // already asked
    EXPECT_EQ(requests, afterFirst + 1);
    tester.pump();
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>()).size().width, 30);
}

TEST(FrameLoop, PumpAndSettleRunsAnAnimationToItsEndOnFakeTime) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    auto controller = std::make_shared<ui::AnimationController>(
        ui::AnimationControllerOptions{.duration = ui::milliseconds(300)});
    std::vector<double> values;
    auto remover = controller->addListener([&] { values.push_back(controller->value()); });
    controller->forward();

    const int frames = tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_DOUBLE_EQ(controller->value(), 1.0);
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    remover();
    controller->dispose();
}

TEST(FrameLoop, PumpAndSettleGivesUpOnAnEndlessAnimation) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    auto controller = std::make_shared<ui::AnimationController>(
        ui::AnimationControllerOptions{.duration = ui::milliseconds(300)});
    controller->repeat();
    EXPECT_THROW(tester.pumpAndSettle(ui::milliseconds(100), ui::seconds(2)), std::runtime_error);
    controller->stop();
    controller->dispose();
}

TEST(FrameLoop, TimersFireWhileTimeAdvancesAndTheirChangesShowInTheNextFrame) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester;
    tester.pump(ui::make<Growing>({.log = log}));
    auto& state = tester.find(ui::byType<Growing>()).state<GrowingState>();
    ui::startTimer(ui::milliseconds(200), [&] { state.grow(); });

    tester.pump(ui::milliseconds(199));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>()).size().width, 10);
    tester.pump(ui::milliseconds(1));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>()).size().width, 20);
}

TEST(FrameLoop, TheViewsSeeTheWindowThroughAMediaQuery) {
    std::vector<std::string> seen;
    auto reader = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& context) -> ui::ViewPtr {
        const ui::MediaQueryData& data = ui::MediaQuery::of(context);
        seen.push_back(std::to_string(static_cast<int>(data.size.width)) + "x" +
                       std::to_string(static_cast<int>(data.size.height)) + "@" +
                       std::to_string(static_cast<int>(data.devicePixelRatio)) +
                       (data.disableAnimations ? " still" : ""));
        return ui::make<ui::SizedBox>({});
    }});
    ui::ViewTester tester(
        {.size = {300, 200}, .media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }});
    tester.pump(reader);
    tester.setSize({640, 480}, 2.0);
    tester.host().setMediaDataAdjuster(nullptr);
    tester.pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"300x200@1 still", "640x480@2 still", "640x480@2"}));
}

}  // namespace
