// Scrolling a lazy list of rows of three text cells in a 1920x1080 window, 40 pixels per frame (as a
// wheel scrolls): per frame, the frame itself (scroll, build of the rows that come into range, layout,
// paint) and compositing the layer tree onto a 1920x1080 image. Run with 1,000, 10,000 and 100,000 rows:
// the cost must not depend on the row count. The list measures its rows (no fixed extent); a second
// series gives the rows a fixed extent, the cheaper kind of list. Jumps far into lists of 10,000 and
// 1,000,000 rows are measured too.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <string>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/text.h"
#include "toolkit/views/view_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
const ui::Size kScreen{1920, 1080};
constexpr double kStep = 40;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

ui::TextStyle cellStyle() {
    return ui::TextStyle{.color = ui::Color(0xFF212121), .fontFamily = std::string("RedHatDisplay"), .fontSize = 14};
}

ui::ViewPtr cell(std::string text) {
    return ui::make<ui::Expanded>({.child = ui::make<ui::Padding>(
                                       {.padding = ui::EdgeInsets::symmetric(12, 6),
                                        .child = ui::make<ui::Text>({.data = std::move(text), .style = cellStyle(), .maxLines = 1})})});
}

ui::ViewPtr row(int i) {
    return ui::make<ui::ColoredBox>(
        {.color = i % 2 == 0 ? ui::Color(0xFFFFFFFF) : ui::Color(0xFFF4F1EA),
         .child = ui::make<ui::Row>({.children = {cell("Player " + std::to_string(i)),
                                                   cell("Club " + std::to_string(i % 97)),
                                                   cell(std::to_string(1000 + (i * 37) % 9000) + " pts")}})});
}

QImage composite(ui::ViewTester& tester) {
    QImage image(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        ui::Canvas canvas(painter);
        tester.tree().renderView().compositeFrame(canvas);
    }
    return image;
}

void scrollFrames(benchmark::State& state, bool fixedExtent) {
    const int rows = static_cast<int>(state.range(0));
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemExtent = fixedExtent ? std::optional<double>(31) : std::nullopt,
        .itemBuilder = [](ui::BuildContext&, int i) { return row(i); },
        .itemCount = rows,
    }));
    (void)composite(tester);
    ui::ScrollPosition& position = controller->position();
    double direction = 1;
    double frame = 0, compositing = 0;
    std::uint64_t built = 0;
    for (auto _ : state) {
        // Back and forth, so that every frame is a 40-pixel step whatever the number of iterations.
        if (position.pixels() + direction * kStep > position.maxScrollExtent() ||
            position.pixels() + direction * kStep < 0)
            direction = -direction;
        const auto rebuildsBefore = tester.tree().buildOwner().rebuildCount();
        const auto t0 = Clock::now();
        position.pointerScroll(direction * kStep);
        tester.pumpFrame();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(composite(tester));
        const auto t2 = Clock::now();
        frame += ms(t1 - t0);
        compositing += ms(t2 - t1);
        built += tester.tree().buildOwner().rebuildCount() - rebuildsBefore;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["composite_ms"] = compositing / n;
    state.counters["total_ms"] = (frame + compositing) / n;
    state.counters["rebuilds_per_frame"] = static_cast<double>(built) / n;
}

void BM_ScrollMeasuredRows(benchmark::State& state) { scrollFrames(state, false); }
void BM_ScrollFixedExtentRows(benchmark::State& state) { scrollFrames(state, true); }

// A jump far into the list (as a scroll-to-index or a scrollbar drag does), alternating between the
// middle and near the start: the cost must not depend on the distance or the row count.
void jumpFrames(benchmark::State& state, bool fixedExtent) {
    const int rows = static_cast<int>(state.range(0));
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::ListView>({
        .controller = controller,
        .itemExtent = fixedExtent ? std::optional<double>(31) : std::nullopt,
        .itemBuilder = [](ui::BuildContext&, int i) { return row(i); },
        .itemCount = rows,
    }));
    bool far = true;
    double frame = 0;
    for (auto _ : state) {
        const double target = far ? controller->position().maxScrollExtent() / 2 : 2000;
        far = !far;
        const auto t0 = Clock::now();
        controller->jumpTo(target);
        tester.pumpFrame();
        frame += ms(Clock::now() - t0);
    }
    state.counters["jump_ms"] = frame / static_cast<double>(state.iterations());
}

void BM_JumpMeasuredRows(benchmark::State& state) { jumpFrames(state, false); }
void BM_JumpFixedExtentRows(benchmark::State& state) { jumpFrames(state, true); }

BENCHMARK(BM_ScrollMeasuredRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_ScrollFixedExtentRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_JumpMeasuredRows)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_JumpFixedExtentRows)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
