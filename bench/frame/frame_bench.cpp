// Frames of a screen-sized tree: about 2,000 views (rows and columns of decorated cards holding text)
// at 1920x1080. Measured: the first frame (build, layout, paint, composite), a frame after one leaf
// changed (split into build + layout, paint, and compositing what changed into a retained 1920x1080
// image, as the window does), once with the leaf painted by the whole screen's repaint boundary and once
// with the leaf in a repaint boundary of its own, and a frame that rebuilds the whole tree with new data.
// The alternative in the same run is the way frames used to be composited: the whole window replayed.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <string>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/render_object.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"
#include "toolkit/views/view_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 20;
constexpr int kColumns = 10;
const ui::Size kScreen{1920, 1080};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

ui::TextStyle textStyle(double size, ui::Color color) {
    return ui::TextStyle{.color = color, .fontFamily = std::string("RedHatDisplay"), .fontSize = size};
}

// One card: decorated box, padding, a column with a title and a row of a dot and a caption. 11 views.
ui::ViewPtr card(int row, int column, int generation) {
    const auto decoration = ui::BoxDecoration::make({.color = ui::Color(0xFFFFFFFF),
                                                     .border = ui::Border::all(ui::Color(0xFFDDDDDD), 1),
                                                     .borderRadius = ui::BorderRadius::circular(6)});
    const auto dot = ui::BoxDecoration::make({.color = ui::Color(0xFF1E88E5), .shape = ui::BoxShape::circle});
    const std::string title = "Player " + std::to_string(row * kColumns + column + generation);
    return ui::make<ui::Expanded>(
        {.child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(3),
              .child = ui::make<ui::DecoratedBox>(
                  {.decoration = decoration,
                   .child = ui::make<ui::Padding>(
                       {.padding = ui::EdgeInsets::all(4),
                        .child = ui::make<ui::Column>(
                            {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                             .children = {
                                 ui::make<ui::Text>({.data = title,
                                                     .style = textStyle(13, ui::Color(0xFF212121)),
                                                     .maxLines = 1}),
                                 ui::make<ui::Row>(
                                     {.children = {ui::make<ui::DecoratedBox>(
                                                       {.decoration = dot,
                                                        .child = ui::make<ui::SizedBox>(
                                                            {.width = 6, .height = 6})}),
                                                   ui::make<ui::SizedBox>({.width = 4}),
                                                   ui::make<ui::Text>(
                                                       {.data = "PTS 21",
                                                        .style = textStyle(11, ui::Color(0xFF757575))})}}),
                             }})})})})});
}

// The one leaf that changes: a stateful text whose number goes up.
struct CounterProps {
    ui::Key key = {};
};
class Counter final : public ui::StatefulView {
public:
    using Props = CounterProps;
    explicit Counter(Props p) : StatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};
class CounterState final : public ui::State<Counter> {
public:
    void bump() {
        setState([&] { ++value_; });
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::Text>(
            {.data = "Score " + std::to_string(value_), .style = textStyle(13, ui::Color(0xFF000000))});
    }

private:
    int value_ = 0;
};
std::unique_ptr<ui::StateBase> Counter::createState() const {
    return std::make_unique<CounterState>();
}

ui::ViewPtr screen(int generation, bool leafInBoundary = false) {
    std::vector<ui::ViewPtr> rows;
    for (int r = 0; r < kRows; ++r) {
        std::vector<ui::ViewPtr> cells;
        for (int c = 0; c < kColumns; ++c) cells.push_back(card(r, c, generation));
        rows.push_back(ui::make<ui::Expanded>(
            {.child = ui::make<ui::Row>(
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = std::move(cells)})}));
    }
    ui::ViewPtr counter = ui::make<Counter>({});
    if (leafInBoundary) counter = ui::make<ui::RepaintBoundary>({.child = counter});
    rows.push_back(ui::make<ui::SizedBox>({.height = 24, .child = counter}));
    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = ui::Color(0xFFF4F1EA)}),
         .child = ui::make<ui::Column>(
             {.crossAxisAlignment = ui::CrossAxisAlignment::stretch, .children = std::move(rows)})});
}

std::size_t countElements(ui::Element& e) {
    std::size_t n = 1;
    e.visitChildren([&](ui::Element& c) { n += countElements(c); });
    return n;
}

// The whole layer tree replayed onto a new image, nothing cached: how frames used to be composited.
QImage composite(ui::ViewTester& tester) {
    QImage image(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        ui::Canvas canvas(painter);
        canvas.setCachingEnabled(false);
        tester.tree().renderView().compositeFrame(canvas);
    }
    return image;
}

// A window-sized image kept between frames, into which only what changed is composited.
class Surface {
public:
    explicit Surface(ui::ViewTester& tester)
        : tester_(tester),
          image_(ui::Compositor::pixelSize(kScreen, 1), QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::transparent);
    }
    // Returns the damaged share of the window.
    double composite() {
        const ui::OffsetLayer& root = *tester_.tree().renderView().rootLayer();
        const QRegion damage = compositor_.takeDamage(root, kScreen, 1);
        QPainter painter(&image_);
        ui::compositeRegion(painter, root, damage, 1, Qt::transparent);
        long area = 0;
        for (const QRect& r : damage) area += long(r.width()) * r.height();
        return double(area) / (double(image_.width()) * image_.height());
    }

private:
    ui::ViewTester& tester_;
    QImage image_;
    ui::Compositor compositor_;
};

struct Phases {
    double buildLayout = 0;
    double paint = 0;
};

// One frame run phase by phase (what ViewTree::drawFrame does), timed.
Phases timedFrame(ui::ViewTester& tester) {
    ui::ViewTree& tree = tester.tree();
    const auto t0 = Clock::now();
    tree.buildOwner().buildScope(tree.rootElement());
    tree.pipelineOwner().flushLayout();
    const auto t1 = Clock::now();
    tree.pipelineOwner().flushCompositingBits();
    tree.pipelineOwner().flushPaint();
    const auto t2 = Clock::now();
    tree.buildOwner().finalizeTree();
    return {ms(t1 - t0), ms(t2 - t1)};
}

void BM_FirstFrame(benchmark::State& state) {
    double viewCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto tester =
            std::make_unique<ui::ViewTester>(ui::ViewTesterOptions{.size = kScreen, .semantics = false});
        ui::ViewPtr view = screen(0);
        state.ResumeTiming();
        tester->pump(view);
        Surface surface(*tester);
        benchmark::DoNotOptimize(surface.composite());
        state.PauseTiming();
        viewCount = static_cast<double>(countElements(*tester->tree().rootElement()));
        tester.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = viewCount;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

enum class Compositing { damage, wholeUncached };

void oneLeafChange(benchmark::State& state, bool leafInBoundary, Compositing compositing) {
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    tester.pump(screen(0, leafInBoundary));
    Surface surface(tester);
    (void)surface.composite();
    auto& counter = tester.find(ui::byType<Counter>()).state<CounterState>();
    counter.bump();  // one change before measuring: the frames measured are those of a running screen
    tester.pumpFrame();
    (void)surface.composite();
    double buildLayout = 0, paint = 0, compositingMs = 0, damaged = 0;
    std::uint64_t rebuilds = 0;
    for (auto _ : state) {
        const auto before = tester.tree().buildOwner().rebuildCount();
        counter.bump();
        const Phases p = timedFrame(tester);
        const auto t0 = Clock::now();
        if (compositing == Compositing::damage) {
            damaged += surface.composite();
        } else {
            benchmark::DoNotOptimize(composite(tester));
            damaged += 1;
        }
        compositingMs += ms(Clock::now() - t0);
        buildLayout += p.buildLayout;
        paint += p.paint;
        rebuilds = tester.tree().buildOwner().rebuildCount() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_layout_ms"] = buildLayout / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["composite_ms"] = compositingMs / n;
    state.counters["frame_ms"] = (buildLayout + paint + compositingMs) / n;
    state.counters["damaged_share"] = damaged / n;
    state.counters["rebuilt"] = static_cast<double>(rebuilds);
}

void BM_OneLeafChange(benchmark::State& state) {
    oneLeafChange(state, false, Compositing::damage);
}
BENCHMARK(BM_OneLeafChange)->Unit(benchmark::kMillisecond);

void BM_OneLeafChangeInItsOwnBoundary(benchmark::State& state) {
    oneLeafChange(state, true, Compositing::damage);
}
BENCHMARK(BM_OneLeafChangeInItsOwnBoundary)->Unit(benchmark::kMillisecond);

// The alternative: the same frame with the whole window replayed, as frames used to be composited.
void BM_OneLeafChange_WholeWindowUncached(benchmark::State& state) {
    oneLeafChange(state, false, Compositing::wholeUncached);
}
BENCHMARK(BM_OneLeafChange_WholeWindowUncached)->Unit(benchmark::kMillisecond);

// The alternative: the same tree shown again with new data everywhere (every card rebuilds, every
// text lays out again).
void BM_WholeTreeChange(benchmark::State& state) {
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    tester.pump(screen(0));
    Surface surface(tester);
    (void)surface.composite();
    int generation = 0;
    double buildLayout = 0, paint = 0, compositing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui::ViewPtr next = screen(++generation);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        tester.host().setRootView(next);  // reconciles the whole tree (the build)
        const auto t1 = Clock::now();
        const Phases p = timedFrame(tester);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(surface.composite());
        compositing += ms(Clock::now() - t2);
        buildLayout += ms(t1 - t0) + p.buildLayout;
        paint += p.paint;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_layout_ms"] = buildLayout / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["composite_ms"] = compositing / n;
}
BENCHMARK(BM_WholeTreeChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
