// The look of a 12-column table at the three densities (regular, compact, phone widths), in the dark
// and the light theme, on one sheet.
#include <gtest/gtest.h>

#include <QPainter>

#include "src/components/table/hv_table.h"
#include "src/config/key_value_store.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/state/preferences_store.h"
#include "src/theme/colors.h"
#include "src/theme/site_theme.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

struct Player {
    std::string id;
    std::string name;
    std::string position;
    int age;
    std::string height;
    int ovr;
    int potential;
    double salary;
    double fieldGoals;
    int made;
    int attempted;
    std::string joined;
    int skill;
    std::string role;
    friend bool operator==(const Player&, const Player&) = default;
};

std::vector<Player> roster() {
    return {
        {"1", "Ana Ruiz", "PG", 24, "1.88", 78, 84, 1250000, 0.481, 7, 14, "2024-07-01", 14, "Starter"},
        {"2", "Tomas Vidal", "C", 31, "2.11", 81, 81, 2100000, 0.553, 9, 15, "2021-06-15", 16, "Starter"},
        {"3", "Lio Brandt", "SF", 21, "2.01", 70, 88, 640000, 0.422, 4, 11, "2025-01-20", 12, "Bench"},
        {"4", "Marek Osei", "SG", 27, "1.95", 74, 76, 980000, 0.455, 6, 13, "2023-08-03", 11, "Rotation"},
        {"5", "Yuki Tanaka", "PF", 29, "2.05", 76, 77, 1500000, 0.502, 8, 16, "2022-09-30", 15, "Starter"},
        {"6", "Dario Conti", "PG", 19, "1.84", 62, 90, 320000, 0.388, 3, 9, "2025-10-11", 9, "Prospect"},
    };
}

template <class F>
TableColumn<Player> col(std::string id, std::string label, TableColumnType type, F value, int priority = 0) {
    return {.id = std::move(id), .label = std::move(label), .type = type,
            .value = [value](const Player& p, int) { return TableValue(value(p)); }, .priority = priority};
}

std::vector<TableColumn<Player>> columns() {
    using T = TableColumnType;
    std::vector<TableColumn<Player>> out{
        col("name", "Player", T::text, [](const Player& p) { return p.name; }, 9),
        col("pos", "Pos", T::position, [](const Player& p) { return p.position; }, 8),
        col("age", "Age", T::integer, [](const Player& p) { return p.age; }, 5),
        col("height", "Height", T::text, [](const Player& p) { return p.height; }, 1),
        col("ovr", "Overall", T::integer, [](const Player& p) { return p.ovr; }, 7),
        col("pot", "Potential", T::integer, [](const Player& p) { return p.potential; }, 6),
        col("salary", "Salary", T::currency, [](const Player& p) { return p.salary; }, 4),
        col("fg", "FG%", T::percentage, [](const Player& p) { return p.fieldGoals; }, 3),
        col("fgm", "FGM-A", T::shooting,
            [](const Player& p) { return TableValue::Map{{"made", p.made}, {"attempted", p.attempted}}; }, 2),
        col("joined", "Joined", T::date, [](const Player& p) { return p.joined; }, 0),
        col("skill", "Skill", T::skill, [](const Player& p) { return p.skill; }, 2),
        col("role", "Role", T::text, [](const Player& p) { return p.role; }, 1),
    };
    out[0].pinned = true;
    out[0].align = TableColumnAlign::left;
    out[7].tooltip = "Field goal percentage";
    out[11].sortable = false;
    return out;
}

ui::ViewPtr table() {
    return ui::make<HvTable<Player>>({
        .columns = columns(),
        .rows = roster(),
        .rowKey = [](const Player& p, int) { return p.id; },
        .rowStyle = [](const Player& p, int) -> std::optional<TableRowStyle> {
            if (p.id == "3") return TableRowStyle{.dividerColor = ui::Color(0xFFFF9508)};
            return std::nullopt;
        },
        .summaryRow = Player{"sum", "Team", "", 25, "", 74, 83, 6790000, 0.467, 37, 78, "", 13, ""},
        .initialSort = TableSort{"ovr", TableSortDirection::desc},
    });
}

TEST(TableGallery, TwelveColumnsAtTheThreeDensitiesInBothThemes) {
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
    const double widths[] = {1200, 800, 480};
    const double height = 520;
    const ui::Size window{1200, height};
    QImage sheet(2400, static_cast<int>(3 * height), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    struct ResetTokens {
        ~ResetTokens() { HvThemeTokens::reset(); }
    } resetTokens;
    const SiteTheme themes[] = {SiteTheme::dark, SiteTheme::light};
    for (int t = 0; t < 2; ++t) {
        const SiteThemeDefinition& definition = builtInSiteTheme(themes[t]);
        HvThemeTokens::install(definition.palette, definition.artwork, definition.base == SiteBase::light);
        for (int d = 0; d < 3; ++d) {
            ui::ViewTester tester({.size = window});
            tester.pump(ui::make<SiteThemeScope>({
                .theme = themes[t],
                .child = ui::make<ui::Builder>({.builder = [&](ui::BuildContext& c) -> ui::ViewPtr {
                    return ui::make<ui::ColoredBox>({
                        .color = HvColorScheme::of(c).background,
                        .child = ui::make<ui::Align>({
                            .alignment = ui::Alignment::topLeft(),
                            .child = ui::make<ui::SizedBox>({
                                .width = widths[d],
                                .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(12), .child = table()}),
                            }),
                        }),
                    });
                }}),
            }));
            tester.pumpAndSettle();
            const QImage frame = tester.renderImage(window, 1.0);
            painter.drawImage(QPointF(t * 1200.0, d * height), frame);
        }
    }
    painter.end();
    const ui::GoldenResult result = ui::compareWithGolden(sheet, "components/table-gallery.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
