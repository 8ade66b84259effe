// A hub page under scrolling at 1920x1080, 40 pixels per frame (as a wheel scrolls): a collapsing
// header and a sticky tab bar over a hub scroll view whose content is a lazy column of 5,000 rows of
// three text cells. Next to it, in the same run, the plain list of the scroll benchmark (a list view of
// the same rows). Per frame: the frame itself (scroll, build of rows coming into range, layout, paint)
// and compositing the layer tree onto a 1920x1080 image. The aim is a frame under 4 ms and within 1.5x
// of the plain list.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <string>

#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/hub/hub_scroll_view.h"
#include "src/design_system/layout/lazy_column.h"
#include "src/nav/hub_tab_strip.h"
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
constexpr int kRows = 5000;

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

ui::ViewPtr hubPage(std::shared_ptr<ui::ScrollController> controller) {
    std::vector<hv::HubTabItem> tabs{{"overview", "Overview"}, {"roster", "Roster"}, {"history", "History"}};
    return ui::make<hv::HubLayout>(
        {.activeTab = "roster",
         .tabs = {"overview", "roster", "history"},
         .onTabSelected = [](const std::string&) {},
         .header = ui::make<ui::ColoredBox>(
             {.color = ui::Color(0xFF20242C),
              .child = ui::make<ui::SizedBox>(
                  {.height = 160, .child = ui::make<ui::Center>({.child = ui::make<ui::Text>({.data = "Roster", .style = cellStyle()})})})}),
         .mobileHeaderBehavior = hv::HubMobileHeaderBehavior::collapsing,
         .tabBar = ui::make<ui::ColoredBox>(
             {.color = ui::Color(0xFF2A2F38), .child = ui::make<hv::HubTabStrip>({.tabs = tabs, .selected = "roster"})}),
         .body = ui::make<hv::HubScrollView>(
             {.child = ui::make<hv::LazyColumn>(
                  {.itemCount = kRows, .itemBuilder = [](ui::BuildContext&, int i) { return row(i); }, .gap = 4}),
              .padding = ui::EdgeInsets::fromLTRB(16, 16, 16, 48),
              .controller = controller})});
}

ui::ViewPtr plainList(std::shared_ptr<ui::ScrollController> controller) {
    return ui::make<ui::ListView>({
        .controller = controller,
        .itemBuilder = [](ui::BuildContext&, int i) { return row(i); },
        .itemCount = kRows,
    });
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

void scrollFrames(benchmark::State& state, ui::ViewPtr (*page)(std::shared_ptr<ui::ScrollController>)) {
    ui::ViewTester tester({.size = kScreen, .semantics = false});
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(page(controller));
    tester.pump();
    (void)composite(tester);
    ui::ScrollPosition& position = controller->position();
    double direction = 1;
    double frame = 0, compositing = 0;
    for (auto _ : state) {
        // Back and forth, so that every frame is a 40-pixel step whatever the number of iterations.
        if (position.pixels() + direction * kStep > position.maxScrollExtent() ||
            position.pixels() + direction * kStep < 0)
            direction = -direction;
        const auto t0 = Clock::now();
        position.pointerScroll(direction * kStep);
        tester.pumpFrame();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(composite(tester));
        const auto t2 = Clock::now();
        frame += ms(t1 - t0);
        compositing += ms(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["composite_ms"] = compositing / n;
    state.counters["total_ms"] = (frame + compositing) / n;
}

void BM_PlainList(benchmark::State& state) { scrollFrames(state, plainList); }
void BM_HubPageLazyColumn(benchmark::State& state) { scrollFrames(state, hubPage); }

BENCHMARK(BM_PlainList)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_HubPageLazyColumn)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
