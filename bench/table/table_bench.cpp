// The data table with 2,000 rows of 12 columns in a 1920x1080 window, next to a QTableView over a
// QStandardItemModel holding the same cells, in the same run:
// - sort and show: change the sort (numbers descending, then ascending, then text) and draw the frame;
// - scroll: move the body 40 pixels (as a wheel notch does) and draw the frame.
// Each frame is composited onto a 1920x1080 image, as the window would show it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "src/components/table/hv_table.h"
#include "src/config/key_value_store.h"
#include "src/state/preferences_store.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/view_tree.h"

namespace {

const ui::Size kScreen{1920, 1080};
constexpr int kRows = 2000;
constexpr int kColumns = 12;

struct Line {
    std::string id;
    std::vector<hv::TableValue> cells;
};

hv::TableValue cellValue(int row, int column) {
    switch (column % 4) {
        case 0: return hv::TableValue("Player " + std::to_string((row * 7919) % kRows));
        case 1: return hv::TableValue((row * 37 + column) % 100);
        case 2: return hv::TableValue(((row * 53 + column) % 1000) / 1000.0);
        default: return hv::TableValue(1000 + (row * 131 + column) % 9000);
    }
}

std::vector<Line> lines() {
    std::vector<Line> out;
    out.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        Line line{std::to_string(r), {}};
        for (int c = 0; c < kColumns; ++c) line.cells.push_back(cellValue(r, c));
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<hv::TableColumn<Line>> columns() {
    std::vector<hv::TableColumn<Line>> out;
    for (int c = 0; c < kColumns; ++c) {
        const hv::TableColumnType type = c % 4 == 0   ? hv::TableColumnType::text
                                         : c % 4 == 2 ? hv::TableColumnType::percentage
                                                      : hv::TableColumnType::integer;
        out.push_back({.id = "c" + std::to_string(c),
                       .label = "Column " + std::to_string(c),
                       .type = type,
                       .value = [c](const Line& line, int) { return line.cells[static_cast<std::size_t>(c)]; }});
    }
    return out;
}

QImage composite(ui::ViewTester& tester) {
    QImage image(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    {
        ui::Canvas canvas(painter);
        tester.tree().renderView().compositeFrame(canvas);
    }
    return image;
}

struct TableFixture {
    hv::MemoryKeyValueStore storage;
    hv::PreferencesStore store{hv::PreferencesStore::Options{&storage, /*synchronous*/ true}};
    hv::ScopedPreferencesStoreOverride useStore{store};
    ui::ViewTester tester{{.size = kScreen, .semantics = false}};

    TableFixture() {
        tester.pump(ui::make<hv::HvTable<Line>>({
            .columns = columns(),
            .rows = lines(),
            .rowKey = [](const Line& line, int) { return line.id; },
            .bodyMaxHeight = 960,
        }));
    }
    hv::HvTableState<Line>& state() {
        return tester.find(ui::byType<hv::HvTable<Line>>()).state<hv::HvTableState<Line>>();
    }
};

void BM_HvTableSortAndShow(benchmark::State& state) {
    TableFixture fixture;
    const char* presses[] = {"c1", "c1", "c0"};
    int i = 0;
    for (auto _ : state) {
        fixture.state().toggleSort(presses[i++ % 3]);
        fixture.tester.pumpFrame();
        benchmark::DoNotOptimize(composite(fixture.tester));
    }
}

void BM_HvTableScroll(benchmark::State& state) {
    TableFixture fixture;
    const ui::Offset over{kScreen.width / 2, kScreen.height / 2};
    int frame = 0;
    for (auto _ : state) {
        // Down through a long stretch, then back up, so every frame moves.
        fixture.tester.scrollAt(over, {0, (frame++ / 50) % 2 == 0 ? 40.0 : -40.0});
        fixture.tester.pumpFrame();
        benchmark::DoNotOptimize(composite(fixture.tester));
    }
}

struct QtFixture {
    QStandardItemModel model{kRows, kColumns};
    QTableView view;
    QImage image{static_cast<int>(kScreen.width), static_cast<int>(kScreen.height), QImage::Format_ARGB32_Premultiplied};

    QtFixture() {
        for (int c = 0; c < kColumns; ++c) model.setHorizontalHeaderItem(c, new QStandardItem(QString("Column %1").arg(c)));
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QStandardItem();
                const hv::TableValue v = cellValue(r, c);
                if (const std::string* text = v.get<std::string>()) {
                    item->setData(QString::fromStdString(*text), Qt::DisplayRole);
                } else if (const double* d = v.get<double>()) {
                    item->setData(*d, Qt::DisplayRole);
                } else if (const std::int64_t* n = v.get<std::int64_t>()) {
                    item->setData(static_cast<qlonglong>(*n), Qt::DisplayRole);
                }
                model.setItem(r, c, item);
            }
        }
        view.setModel(&model);
        view.setSortingEnabled(true);
        view.setAlternatingRowColors(true);
        view.resize(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height));
        view.horizontalHeader()->setStretchLastSection(true);
        view.show();
        draw();
    }
    void draw() {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.render(&painter);
    }
};

void BM_QTableViewSortAndShow(benchmark::State& state) {
    QtFixture fixture;
    const std::pair<int, Qt::SortOrder> sorts[] = {{1, Qt::DescendingOrder}, {1, Qt::AscendingOrder}, {0, Qt::AscendingOrder}};
    int i = 0;
    for (auto _ : state) {
        const auto& [column, order] = sorts[i++ % 3];
        fixture.view.sortByColumn(column, order);
        fixture.draw();
    }
}

void BM_QTableViewScroll(benchmark::State& state) {
    QtFixture fixture;
    QScrollBar* bar = fixture.view.verticalScrollBar();
    bar->setSingleStep(40);
    int frame = 0;
    for (auto _ : state) {
        const int step = (frame++ / 50) % 2 == 0 ? 1 : -1;
        bar->setValue(bar->value() + step * fixture.view.verticalHeader()->defaultSectionSize());
        fixture.draw();
    }
}

}  // namespace

BENCHMARK(BM_HvTableSortAndShow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QTableViewSortAndShow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HvTableScroll)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_QTableViewScroll)->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
