// Frames of a board of 120 cards at 1920x1080: each card a repaint boundary with a rounded border, two
// lines of text and a blur-8 box shadow, at device pixel ratios 1 and 2. Measured, as the window makes
// them: a frame where one card's text changes, and a frame where every card moves by 10 px (build and
// layout, paint, then compositing the damaged region into a retained window-sized image). The
// alternatives in the same run are the way frames used to be composited (the whole window, every
// picture replayed and every shadow blurred again) and GPU composition (opengl_composite.cpp).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cards_board.h"
#include "toolkit/painting/blurred_shape_cache.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/picture.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/render_object.h"
#include "toolkit/rendering/render_view.h"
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

using cards::kColumns;
using cards::kRows;
constexpr double kCellWidth = 160;
constexpr double kCellHeight = 108;
const ui::Size kScreen{1920, 1080};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

ui::TextStyle textStyle(double size, ui::Color color, ui::FontWeight weight = ui::FontWeight::w400) {
    return ui::TextStyle{
        .color = color, .fontFamily = std::string("RedHatDisplay"), .fontSize = size, .fontWeight = weight};
}

ui::ViewPtr card(int index, int generation) {
    const auto decoration = ui::BoxDecoration::make(
        {.color = ui::Color(0xFFFFFFFF),
         .border = ui::Border::all(ui::Color(0xFFDDDDDD), 1),
         .borderRadius = ui::BorderRadius::circular(8),
         .boxShadow = {ui::BoxShadow{.color = ui::Color(0x33000000), .offset = {0, 2}, .blurRadius = 8}}});
    std::string title = "Player " + std::to_string(index + 1);
    if (generation > 0) title += " · " + std::to_string(generation);
    return ui::make<ui::RepaintBoundary>(
        {.child = ui::make<ui::DecoratedBox>(
             {.decoration = decoration,
              .child = ui::make<ui::Padding>(
                  {.padding = ui::EdgeInsets::all(10),
                   .child = ui::make<ui::Column>(
                       {.crossAxisAlignment = ui::CrossAxisAlignment::start,
                        .spacing = 6,
                        .children = {ui::make<ui::Text>(
                                         {.data = title,
                                          .style = textStyle(14, ui::Color(0xFF212121), ui::FontWeight::w700),
                                          .maxLines = 1}),
                                     ui::make<ui::Text>({.data = "PTS 21 · REB 7 · AST 4",
                                                         .style = textStyle(12, ui::Color(0xFF757575)),
                                                         .maxLines = 1})}})})})});
}

// The board: the cards' views are kept, so a rebuild reconciles only the card that changed.
struct BoardProps {
    ui::Key key = {};
};
class Board final : public ui::StatefulView {
public:
    using Props = BoardProps;
    explicit Board(Props p) : StatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};
class BoardState final : public ui::State<Board> {
public:
    void initState() override {
        for (int i = 0; i < kColumns * kRows; ++i) cards_.push_back(card(i, 0));
    }
    void changeCard(int index) {
        setState([&] { cards_[std::size_t(index)] = card(index, ++generation_); });
    }
    void moveAll() {
        setState([&] { shift_ = shift_ == 0 ? 10 : 0; });
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        std::vector<ui::ViewPtr> placed;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int row = i / kColumns, column = i % kColumns;
            placed.push_back(ui::make<ui::Positioned>({.left = column * kCellWidth + 12 + shift_,
                                                       .top = row * kCellHeight + 12 + shift_,
                                                       .width = kCellWidth - 24,
                                                       .height = kCellHeight - 24,
                                                       .child = cards_[std::size_t(i)]}));
        }
        return ui::make<ui::DecoratedBox>(
            {.decoration = ui::BoxDecoration::make({.color = ui::Color(0xFFF4F1EA)}),
             .child = ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = std::move(placed)})});
    }

private:
    std::vector<ui::ViewPtr> cards_;
    int shift_ = 0;
    int generation_ = 0;
};
std::unique_ptr<ui::StateBase> Board::createState() const {
    return std::make_unique<BoardState>();
}

// A window-sized surface composited the way the host window does it.
class Surface {
public:
    Surface(ui::ViewTester& tester, double dpr)
        : tester_(tester),
          dpr_(dpr),
          image_(ui::Compositor::pixelSize(kScreen, dpr), QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::transparent);
    }
    // Composites what changed; returns the damaged share of the window.
    double compositeDamage() {
        const ui::OffsetLayer& root = *tester_.tree().renderView().rootLayer();
        const QRegion damage = compositor_.takeDamage(root, kScreen, dpr_);
        QPainter painter(&image_);
        ui::compositeRegion(painter, root, damage, dpr_, Qt::transparent);
        long area = 0;
        for (const QRect& r : damage) area += long(r.width()) * r.height();
        return double(area) / (double(image_.width()) * image_.height());
    }
    // The whole window, nothing cached.
    void compositeWhole() {
        const ui::OffsetLayer& root = *tester_.tree().renderView().rootLayer();
        QPainter painter(&image_);
        ui::compositeRegion(painter, root, QRegion(image_.rect()), dpr_, Qt::transparent,
                            /*useCaching*/ false);
    }

private:
    ui::ViewTester& tester_;
    double dpr_;
    QImage image_;
    ui::Compositor compositor_;
};

struct Totals {
    double buildLayout = 0, paint = 0, composite = 0, damage = 0;
    void report(benchmark::State& state) const {
        const double n = double(state.iterations());
        state.counters["build_layout_ms"] = buildLayout / n;
        state.counters["paint_ms"] = paint / n;
        state.counters["composite_ms"] = composite / n;
        state.counters["frame_ms"] = (buildLayout + paint + composite) / n;
        state.counters["damaged_share"] = damage / n;
    }
};

enum class Change { oneCard, allMove };

void runFrames(benchmark::State& state, Change change, bool wholeWindow) {
    const double dpr = double(state.range(0));
    ui::BlurredShapeCache::instance().clear();
    ui::ViewTester tester({.size = kScreen, .devicePixelRatio = dpr, .semantics = false});
    tester.pump(ui::make<Board>({}));
    auto& board = tester.find(ui::byType<Board>()).state<BoardState>();
    Surface surface(tester, dpr);
    // The first frame and one of each change are made before measuring: what is measured is a frame of
    // a running board, its shadows and rasters already made.
    (void)surface.compositeDamage();
    board.changeCard(0);
    tester.pumpFrame();
    (void)surface.compositeDamage();
    board.moveAll();
    tester.pumpFrame();
    (void)surface.compositeDamage();

    ui::ViewTree& tree = tester.tree();
    Totals totals;
    int next = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (change == Change::oneCard) {
            board.changeCard(next);
            next = (next + 37) % (kColumns * kRows);
        } else {
            board.moveAll();
        }
        tree.buildOwner().buildScope(tree.rootElement());
        tree.pipelineOwner().flushLayout();
        const auto t1 = Clock::now();
        tree.pipelineOwner().flushCompositingBits();
        tree.pipelineOwner().flushPaint();
        const auto t2 = Clock::now();
        tree.buildOwner().finalizeTree();
        if (wholeWindow) {
            surface.compositeWhole();
            totals.damage += 1;
        } else {
            totals.damage += surface.compositeDamage();
        }
        const auto t3 = Clock::now();
        totals.buildLayout += ms(t1 - t0);
        totals.paint += ms(t2 - t1);
        totals.composite += ms(t3 - t2);
    }
    totals.report(state);
    state.counters["rasters_mb"] = double(ui::PictureRasterCache::bytesInUse()) / (1 << 20);
    state.counters["shadows_blurred"] = double(ui::BlurredShapeCache::instance().misses());
    state.counters["shadows_copied"] = double(ui::BlurredShapeCache::instance().hits());
}

void BM_OneCardChanges(benchmark::State& state) {
    runFrames(state, Change::oneCard, false);
}
void BM_AllCardsMove(benchmark::State& state) {
    runFrames(state, Change::allMove, false);
}
// The alternative: the same frames composited whole, without rasters or cached shadows.
void BM_OneCardChanges_WholeWindowUncached(benchmark::State& state) {
    runFrames(state, Change::oneCard, true);
}
void BM_AllCardsMove_WholeWindowUncached(benchmark::State& state) {
    runFrames(state, Change::allMove, true);
}

BENCHMARK(BM_OneCardChanges)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllCardsMove)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCardChanges_WholeWindowUncached)
    ->ArgName("dpr")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_AllCardsMove_WholeWindowUncached)
    ->ArgName("dpr")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

namespace cards {

QImage cardRaster(int dpr) {
    ui::ViewTester tester({.size = kScreen, .devicePixelRatio = double(dpr), .semantics = false});
    tester.pump(ui::make<Board>({}));
    (void)tester.renderImage();
    for (const auto& child :
         tester.find(ui::byType<ui::RepaintBoundary>()).renderObject().layer()->children()) {
        if (auto* picture = dynamic_cast<const ui::PictureLayer*>(child.get()))
            return picture->rasterCache().raster();
    }
    return {};
}

QPointF rasterPosition(int index, int shift) {
    return {(index % kColumns) * kCellWidth + shift, (index / kColumns) * kCellHeight + shift};
}

}  // namespace cards

BENCHMARK_MAIN();
