#include "src/components/table/table_sort_select.h"

#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

ui::TextStyle selectStyle(double size, ui::FontWeight weight, ui::Color color) {
    return ui::TextStyle{.color = color, .fontFamily = "RedHatDisplay", .fontSize = size, .fontWeight = weight};
}

class TableSortSelectState final : public ui::State<TableSortSelect> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        const TableSortSelectProps& p = view().props();
        const HvColorScheme scheme = HvColorScheme::of(context);
        const ui::Color accent = accentColorOf(context);
        std::string shown;
        for (const auto& option : p.options) {
            if (option.value == p.value) shown = option.label;
        }
        ui::ViewPtr field = ui::make<HvPressable>({
            .onTap = [this] { setState([this] { open_ = !open_; }); },
            .motion = InteractionMotion::subtle,
            .role = HvPressRole::button,
            .semanticsLabel = p.label + ": " + shown,
            .testId = "table-sort-select",
            .child = ui::make<ui::DecoratedBox>({
                .decoration = HvShapeDecoration::make({.color = scheme.input,
                                                       .shape = CutCornerBorder::make({.side = accentSide(accent), .cut = 6})}),
                .child = ui::make<ui::Padding>({
                    .padding = ui::EdgeInsets::symmetric(12, 8),
                    .child = ui::make<ui::Row>({
                        .spacing = 8,
                        .children = {ui::make<HvText>({.data = p.label,
                                                       .style = selectStyle(11, ui::FontWeight::w600, scheme.textSecondary)}),
                                     ui::make<ui::Expanded>({.child = ui::make<HvText>({
                                         .data = shown,
                                         .style = selectStyle(13, ui::FontWeight::w700, scheme.textPrimary),
                                         .maxLines = 1,
                                         .overflow = ui::TextOverflow::ellipsis,
                                     })}),
                                     ui::make<HvIcon>({.icon = ui::icon(open_ ? ui::Ionicon::chevronUp : ui::Ionicon::chevronDown),
                                                       .size = 14,
                                                       .color = accent})},
                    }),
                }),
            }),
            .key = ui::ValueKey(std::string("table-sort-select")),
        });
        if (!open_) return field;
        std::vector<ui::ViewPtr> children{field};
        for (const auto& option : p.options) {
            const std::string value = option.value;
            const bool chosen = value == p.value;
            children.push_back(ui::make<HvPressable>({
                .onTap = [this, value] {
                    setState([this] { open_ = false; });
                    if (view().props().onChanged) view().props().onChanged(value);
                },
                .enabled = !option.disabled,
                .motion = InteractionMotion::subtle,
                .role = HvPressRole::button,
                .selected = chosen,
                .semanticsLabel = option.label,
                .testId = "table-sort-option-" + value,
                .child = ui::make<ui::Padding>({
                    .padding = ui::EdgeInsets::symmetric(12, 8),
                    .child = ui::make<HvText>({.data = option.label,
                                               .style = selectStyle(12, chosen ? ui::FontWeight::w700 : ui::FontWeight::w500,
                                                                    chosen ? accent : scheme.textPrimary)}),
                }),
                .key = ui::ValueKey("table-sort-option-" + value),
            }));
        }
        return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .children = children});
    }

private:
    static ui::BorderSide accentSide(ui::Color accent) {
        ui::BorderSide side;
        side.color = accent;
        side.width = 1;
        return side;
    }
    bool open_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> TableSortSelect::createState() const { return std::make_unique<TableSortSelectState>(); }

}  // namespace hv
