// A screen-sized source file written the way the client's screens are: a framed panel with forty rows
// of player statistics, a badge, a tap counter kept in a state and a value read from a provider. It is
// compiled with every build (so it stays current) and timed by scripts/compile-time.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/state/providers.h"
#include "toolkit/views/consumer.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/text.h"
#include "toolkit/views/theme.h"

namespace bench_screen {

struct PlayerLine {
    std::string name;
    int points = 0;
    int rebounds = 0;
    int assists = 0;
    double efficiency = 0;
    bool starter = false;
    bool operator==(const PlayerLine&) const = default;
};

inline const ui::Provider<std::vector<PlayerLine>> rosterProvider{
    [](ui::Ref&) {
        std::vector<PlayerLine> lines;
        for (int i = 0; i < 40; ++i) {
            lines.push_back({"Player " + std::to_string(i + 1), 10 + i % 17, 3 + i % 9, 1 + i % 7,
                             0.4 + 0.01 * i, i < 5});
        }
        return lines;
    },
    {.name = "rosterProvider"}};

inline const ui::Provider<std::string> seasonLabelProvider{[](ui::Ref&) { return std::string("Season 12"); },
                                                           {.name = "seasonLabelProvider"}};

const ui::Color kFrame(0xFF2B3A55);
const ui::Color kRowEven(0xFFF4F6FA);
const ui::Color kRowOdd(0xFFFFFFFF);
const ui::Color kAccent(0xFFE8672C);

ui::TextStyle cellStyle(bool bold) {
    return ui::TextStyle{.color = ui::Color(0xFF1B1F2A),
                         .fontSize = 13,
                         .fontWeight = bold ? ui::FontWeight::w700 : ui::FontWeight::w400};
}

ui::ViewPtr cell(const std::string& text, double width, bool bold = false) {
    return ui::make<ui::SizedBox>(
        {.width = width,
         .child =
             ui::make<ui::Text>({.data = text, .style = cellStyle(bold), .textAlign = ui::TextAlign::end})});
}

struct BadgeProps {
    std::string label;
    ui::Color color = kAccent;
    ui::Key key = {};
};
class Badge final : public ui::StatelessView {
public:
    using Props = BadgeProps;
    explicit Badge(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext&) const override {
        return ui::make<ui::DecoratedBox>(
            {.decoration = ui::BoxDecoration::make(
                 {.color = props_.color, .borderRadius = ui::BorderRadius::circular(8)}),
             .child = ui::make<ui::Padding>(
                 {.padding = ui::EdgeInsets::symmetric(/*horizontal*/ 6, /*vertical*/ 2),
                  .child = ui::make<ui::Text>(
                      {.data = props_.label,
                       .style = ui::TextStyle{.color = ui::Color::white(), .fontSize = 11}})})});
    }

private:
    Props props_;
};

struct StatRowProps {
    PlayerLine line;
    int index = 0;
    ui::Key key = {};
};
class StatRow final : public ui::StatelessView {
public:
    using Props = StatRowProps;
    explicit StatRow(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext&) const override {
        const PlayerLine& l = props_.line;
        std::vector<ui::ViewPtr> cells{
            ui::make<ui::Expanded>(
                {.child = ui::make<ui::Text>({.data = l.name, .style = cellStyle(l.starter)})}),
            cell(std::to_string(l.points), 40, true),
            cell(std::to_string(l.rebounds), 40),
            cell(std::to_string(l.assists), 40),
            cell(std::to_string(static_cast<int>(l.efficiency * 100)) + "%", 56),
        };
        if (l.starter) cells.insert(cells.begin() + 1, ui::make<Badge>({.label = "S"}));
        return ui::make<ui::Semantics>(
            {.identifier = "stat-row-" + std::to_string(props_.index),
             .child = ui::make<ui::DecoratedBox>(
                 {.decoration = ui::BoxDecoration::make({.color = props_.index % 2 ? kRowOdd : kRowEven}),
                  .child = ui::make<ui::Padding>(
                      {.padding = ui::EdgeInsets::symmetric(/*horizontal*/ 12, /*vertical*/ 6),
                       .child = ui::make<ui::Row>({.crossAxisAlignment = ui::CrossAxisAlignment::center,
                                                   .children = std::move(cells)})})})});
    }

private:
    Props props_;
};

struct RosterPanelProps {
    ui::Key key = {};
};
class RosterPanel final : public ui::ConsumerStatefulView {
public:
    using Props = RosterPanelProps;
    explicit RosterPanel(Props p) : ConsumerStatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};

class RosterPanelState final : public ui::ConsumerState<RosterPanel> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        const auto roster = ref().watch(rosterProvider);
        const auto season = ref().watch(seasonLabelProvider);
        std::vector<ui::ViewPtr> rows;
        rows.push_back(ui::make<ui::Row>(
            {.children = {
                 ui::make<ui::Icon>(
                     {.icon = ui::icon(ui::Ionicon::alertCircleOutline), .size = 18, .color = kAccent}),
                 ui::make<ui::SizedBox>({.width = 8}),
                 ui::make<ui::Expanded>(
                     {.child = ui::make<ui::Text>({.data = season, .style = cellStyle(true)})}),
                 ui::make<ui::Text>(
                     {.data = "Taps: " + std::to_string(taps_), .key = ui::ValueKey("tap-count")}),
             }}));
        for (std::size_t i = 0; i < roster.size(); ++i) {
            rows.push_back(ui::make<StatRow>(
                {.line = roster[i], .index = static_cast<int>(i), .key = ui::ValueKey(roster[i].name)}));
        }
        return ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets::all(16),
             .child = ui::make<ui::DecoratedBox>(
                 {.decoration = ui::BoxDecoration::make(
                      {.color = ui::Color::white(),
                       .border = ui::Border::all(kFrame, 2),
                       .borderRadius = ui::BorderRadius::circular(12),
                       .boxShadow = {ui::BoxShadow{.color = ui::Color(0x33000000), .blurRadius = 6}}}),
                  .child = ui::make<ui::ClipRRect>(
                      {.borderRadius = ui::BorderRadius::circular(12),
                       .child = ui::make<ui::Stack>(
                           {.children = {
                                ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                      .children = std::move(rows)}),
                                ui::make<ui::Positioned>(
                                    {.top = 8, .right = 8, .child = ui::make<Badge>({.label = "LIVE"})}),
                            }})})})});
    }
    void tap() {
        setState([&] { ++taps_; });
    }

private:
    int taps_ = 0;
};

std::unique_ptr<ui::StateBase> RosterPanel::createState() const {
    return std::make_unique<RosterPanelState>();
}

ui::ViewPtr makeRosterScreen() {
    return ui::make<RosterPanel>({});
}

}  // namespace bench_screen
