// Ambient decoration on one 1920x1080 page: the hex field behind it, 180 breathing status dots and 19
// hover-lamp cards (at rest: a lamp animates only on hover), 200 decorations in all. Measured: the CPU time the UI
// thread spends on one second of animation (frames built, laid out, painted and composited into a
// retained window image, as the window does), once with the ambient clock at its rates and once with
// animations disabled, in the same run. Time is fake, so only the work counts, not waiting; the
// counters give CPU milliseconds per animated second and the share of one core.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <ctime>
#include <memory>
#include <vector>

#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/hover_lamp.h"
#include "src/design_system/motion/status_dot.h"
#include "src/design_system/panels/hex_field.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/transitions.h"
#include "toolkit/views/view_tree.h"
#include "toolkit/views/wrap.h"

namespace {

const ui::Size kScreen{1920, 1080};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

ui::ViewPtr page() {
    std::vector<ui::ViewPtr> decorations;
    for (int i = 0; i < 180; ++i) {
        decorations.push_back(ui::make<ui::SizedBox>(
            {.width = 60,
             .height = 40,
             .child = ui::make<ui::Center>({.child = ui::make<hv::HvStatusDot>({.size = 10,
                                                                                .color = ui::Color(0xFF64FF6B),
                                                                                .ringColor = ui::Color(0xFF101518),
                                                                                .ringWidth = 2,
                                                                                .breathes = true})})}));
    }
    for (int i = 0; i < 19; ++i) {
        decorations.push_back(ui::make<hv::HvHoverLamp>(
            {.builder =
                 [](ui::BuildContext&, hv::HoverLamp& lamp, ui::ViewPtr child) {
                     auto lit = lamp.shared_from_this();
                     return ui::make<ui::FadeTransition>({.opacity = lit, .child = child});
                 },
             .child = ui::make<ui::SizedBox>(
                 {.width = 180, .height = 120, .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF2A2B38)})})}));
    }
    return ui::make<ui::Stack>(
        {.fit = ui::StackFit::expand,
         .children = {ui::make<hv::HvHexField>({.intensity = 1}),
                      ui::make<ui::Wrap>({.spacing = 8, .runSpacing = 8, .children = std::move(decorations)})}});
}

// A window-sized image kept between frames, into which only what changed is composited.
class Surface {
public:
    explicit Surface(ui::ViewTester& tester)
        : tester_(tester), image_(ui::Compositor::pixelSize(kScreen, 1), QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::transparent);
    }
    void composite() {
        const ui::OffsetLayer& root = *tester_.tree().renderView().rootLayer();
        const QRegion damage = compositor_.takeDamage(root, kScreen, 1);
        if (damage.isEmpty()) return;
        QPainter painter(&image_);
        ui::compositeRegion(painter, root, damage, 1, Qt::transparent);
    }

private:
    ui::ViewTester& tester_;
    QImage image_;
    ui::Compositor compositor_;
};

void runSecond(benchmark::State& state, bool animations) {
    for (auto _ : state) {
        state.PauseTiming();
        hv::resetAmbientClock();
        auto tester = std::make_unique<ui::ViewTester>(ui::ViewTesterOptions{
            .size = kScreen, .semantics = false, .media = [animations](ui::MediaQueryData& d) {
                d.disableAnimations = !animations;
            }});
        tester->pump(page());
        Surface surface(*tester);
        surface.composite();
        // Settle in: every ambient ticker has joined its grid.
        for (int i = 0; i < 100; ++i) tester->pump(ui::milliseconds(1));
        surface.composite();
        state.ResumeTiming();

        auto frames = std::make_shared<int>(0);
        tester->clock().scheduler().addPersistentFrameCallback([frames](ui::Duration) { ++*frames; });
        const double start = threadCpuMs();
        for (int i = 0; i < 1000; ++i) {
            const int before = *frames;
            tester->pump(ui::milliseconds(1));
            if (*frames != before) surface.composite();
        }
        const double cpu = threadCpuMs() - start;

        state.PauseTiming();
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["core_share_percent"] = cpu / 10.0;
        state.counters["frames_per_s"] = *frames;
        tester.reset();
        hv::resetAmbientClock();
        state.ResumeTiming();
    }
}

void BM_AmbientPageAnimated(benchmark::State& state) { runSecond(state, true); }
void BM_AmbientPageStill(benchmark::State& state) { runSecond(state, false); }

BENCHMARK(BM_AmbientPageAnimated)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AmbientPageStill)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
