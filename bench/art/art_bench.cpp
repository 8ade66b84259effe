// Painting a 1920x1080 grid of 500 cells, half named icon arts and half cut-corner panels with CSS
// shadows. Measured:
// - cold: the first frame (build, layout, paint, composite onto a 1920x1080 image);
// - warm, retained: a frame after a neighbour of the grid changed, the grid's repaint boundary reused
//   (its recording replayed when compositing);
// - cold and warm through the art raster cache: the grid recorded as one picture and drawn with
//   HvArtCache::draw (the first draw rasterises it, later draws hit the cached raster).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>

#include "src/design_system/art/art_icon.h"
#include "src/design_system/art/hv_art.h"
#include "src/design_system/art_cache.h"
#include "src/design_system/painting/css_box_shadow.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/raster_cache.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/theme/colors.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/picture.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/text.h"
#include "toolkit/views/view_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace hv;

constexpr int kColumns = 25;
constexpr int kRows = 20;
const ui::Size kScreen{1920, 1080};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

ui::ViewPtr cell(int index) {
    if (index % 2 == 0) {
        return ui::make<ui::Center>(
            {.child = ui::make<HvArtIcon>({.art = HvArt(index / 2 % hvArtCount), .size = 36})});
    }
    auto shadow = CssBoxShadowDecoration::make(
        {.shadows = {{.offset = {0, 3}, .blur = 8, .spread = 0, .color = ui::Color(0x99000000)}}});
    auto panel = HvShapeDecoration::make(
        {.color = HvColors::bgPanel,
         .shape = CutCornerBorder::make({.side = {.color = HvColors::border, .width = 1}, .cut = 10})});
    return ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::all(8),
         .child = ui::make<ui::DecoratedBox>(
             {.decoration = shadow, .child = ui::make<ui::DecoratedBox>({.decoration = panel})})});
}

ui::ViewPtr grid() {
    std::vector<ui::ViewPtr> rows;
    for (int r = 0; r < kRows; ++r) {
        std::vector<ui::ViewPtr> cells;
        for (int c = 0; c < kColumns; ++c)
            cells.push_back(ui::make<ui::Expanded>({.child = cell(r * kColumns + c)}));
        rows.push_back(ui::make<ui::Expanded>(
            {.child = ui::make<ui::Row>(
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = std::move(cells)})}));
    }
    return ui::make<ui::Column>(
        {.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = std::move(rows)});
}

// The neighbour that changes in the warm frames.
struct TickerProps {
    ui::Key key = {};
};
class Ticker final : public ui::StatefulView {
public:
    using Props = TickerProps;
    explicit Ticker(Props p) : StatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};
class TickerState final : public ui::State<Ticker> {
public:
    void bump() {
        setState([&] { ++value_; });
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::Text>({.data = std::to_string(value_),
                                   .style = ui::TextStyle{.color = ui::Color(0xFFFFFFFF), .fontSize = 12}});
    }

private:
    int value_ = 0;
};
std::unique_ptr<ui::StateBase> Ticker::createState() const {
    return std::make_unique<TickerState>();
}

ui::ViewPtr screen() {
    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = HvColors::bg}),
         .child = ui::make<ui::Stack>(
             {.fit = ui::StackFit::expand,
              .children = {ui::make<HvRasterCache>({.enabled = true, .child = grid()}),
                           ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                                .child = ui::make<HvRasterCache>(
                                                    {.enabled = true, .child = ui::make<Ticker>({})})})}})});
}

QImage& target() {
    static QImage image(int(kScreen.width), int(kScreen.height), QImage::Format_ARGB32_Premultiplied);
    return image;
}

void composite(ui::ViewTester& tester) {
    QImage& image = target();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ui::Canvas canvas(painter);
    tester.tree().renderView().compositeFrame(canvas);
}

void BM_ColdFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto tester =
            std::make_unique<ui::ViewTester>(ui::ViewTesterOptions{.size = kScreen, .semantics = false});
        ui::ViewPtr view = screen();
        state.ResumeTiming();
        tester->pump(view);
        composite(*tester);
        state.PauseTiming();
        tester.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WarmRetainedFrame(benchmark::State& state) {
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    tester.pump(screen());
    composite(tester);
    auto& ticker = tester.find(ui::byType<Ticker>()).state<TickerState>();
    double paint = 0, compositing = 0;
    for (auto _ : state) {
        ticker.bump();
        const auto t0 = Clock::now();
        tester.pumpFrame();
        const auto t1 = Clock::now();
        composite(tester);
        paint += ms(t1 - t0);
        compositing += ms(Clock::now() - t1);
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = paint / n;
    state.counters["composite_ms"] = compositing / n;
}
BENCHMARK(BM_WarmRetainedFrame)->Unit(benchmark::kMillisecond);

// The grid recorded once as a picture (what the art raster cache rasterises).
ui::PicturePtr gridPicture() {
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    tester.pump(ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = HvColors::bg}), .child = grid()}));
    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder, ui::Rect::fromOffsetSize({}, kScreen));
        tester.tree().renderView().compositeFrame(canvas);
    }
    return recorder.endRecording();
}

void drawThroughCache(const ui::PicturePtr& picture) {
    QImage& image = target();
    QPainter painter(&image);
    ui::Canvas canvas(painter);
    HvArtCache::draw(canvas, "bench-grid", picture, ui::Rect::fromOffsetSize({}, kScreen), 1.0);
}

void BM_RasterCacheCold(benchmark::State& state) {
    const ui::PicturePtr picture = gridPicture();
    for (auto _ : state) {
        HvArtCache::debugClear();
        drawThroughCache(picture);
    }
}
BENCHMARK(BM_RasterCacheCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RasterCacheWarm(benchmark::State& state) {
    const ui::PicturePtr picture = gridPicture();
    HvArtCache::debugClear();
    drawThroughCache(picture);
    for (auto _ : state) drawThroughCache(picture);
}
BENCHMARK(BM_RasterCacheWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
