#include "src/design_system/panels/competition_surface.h"

#include <cmath>
#include <sstream>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/icons/panel_icon.h"
#include "src/design_system/painting/competition_surface.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/text/hv_text.h"
#include "src/design_system/text/text_normalization.h"
#include "src/i18n/language_scope.h"
#include "toolkit/painting/text_painter.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

double measuredWidth(const std::string& text, const ui::TextStyle& style, const ui::TextScaler& scaler) {
    if (text.empty()) return 0;
    ui::TextPainter painter({.text = ui::TextSpan::make({.text = text, .style = style}),
                             .textDirection = ui::TextDirection::ltr,
                             .textScaler = scaler});
    painter.layout();
    return painter.width();
}

// The widths the crowding rule compares, of the upper-cased texts in their header styles.
LabelCrowdingWidths crowdingWidths(ui::BuildContext& context, const std::string& title, const std::string& label) {
    const std::string language(languageCode(languageOf(context)));
    const HvTextTheme theme = HvTextTheme::of(context);
    const ui::TextStyle titleStyle = theme.base().merge(theme.style(2));
    const ui::TextStyle labelStyle = theme.base().merge(theme.style(5));
    const ui::TextScaler scaler = ui::MediaQuery::maybeTextScalerOf(context).value_or(ui::TextScaler{});
    const std::string upperTitle = upperCaseForLocale(title, language);
    LabelCrowdingWidths widths;
    widths.title = measuredWidth(upperTitle, titleStyle, scaler);
    std::istringstream words(upperTitle);
    for (std::string word; words >> word;) {
        widths.titleLongestWord = std::max(widths.titleLongestWord, measuredWidth(word, titleStyle, scaler));
    }
    widths.label = measuredWidth(upperCaseForLocale(label, language), labelStyle, scaler);
    return widths;
}

}  // namespace

CompetitionSurface::CompetitionSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
CompetitionSurface::~CompetitionSurface() = default;

ui::ViewPtr CompetitionSurface::build(ui::BuildContext& context) const {
    const Props& p = props_;
    const std::string label = p.label.value_or("");
    const bool usesLabel = !p.hideHeader && p.icon != nullptr && !label.empty();

    auto panel = [p, label](ui::BuildContext& context, bool stacked) -> ui::ViewPtr {
        std::vector<ui::ViewPtr> body;
        if (stacked && !label.empty()) {
            body.push_back(ui::make<HvText>({.data = label,
                                             .style = ui::TextStyle{.color = accentColorOf(context),
                                                                    .fontFamily = "RedHatDisplay",
                                                                    .fontSize = 10,
                                                                    .fontWeight = ui::FontWeight::w700,
                                                                    .letterSpacing = 0.5,
                                                                    .height = 1.5},
                                             .uppercase = true}));
        }
        body.insert(body.end(), p.children.begin(), p.children.end());

        ui::ViewPtr header = nullptr;
        if (!p.hideHeader) {
            std::optional<HvPanelLabelProps> headerLabel;
            if (!stacked && !label.empty()) headerLabel = HvPanelLabelProps{.text = label, .size = HvPanelLabelSize::text};
            header = ui::make<HvPanelHeader>({.title = p.title,
                                              .icon = p.icon,
                                              .label = headerLabel,
                                              .align = HvPanelHeaderAlign::start,
                                              .tabEdge = HvTabEdge::top,
                                              .padding = ui::EdgeInsets{}});
        }

        std::shared_ptr<const HvPanelFooter> footer;
        if (!p.actions.empty()) {
            std::vector<ui::ViewPtr> actions;
            for (const auto& action : p.actions) {
                if (!action) continue;
                HvPanelActionProps copy = action->props();
                copy.variant = HvPanelActionVariant::normal;
                actions.push_back(ui::make<HvPanelAction>(std::move(copy)));
            }
            footer = ui::make<HvPanelFooter>({.actions = std::move(actions),
                                              .alignment = p.actionsAlignment.value_or(HvPanelFooterAlignment::center),
                                              .axis = ui::Axis::horizontal});
        }

        ui::ViewPtr result = HvPanel::section({
            .header = header,
            .controls = p.controls,
            .footer = footer,
            .expand = p.expand || p.fillBody,
            .fill = p.fill,
            .fillBody = p.fillBody,
            .style = HvPanelStyle{.cut = 14},
            .loading = p.loading,
            .placeholderHeight = p.placeholderHeight,
            .heightKey = p.title,
            .animate = true,
            .child = ui::make<ui::Column>({.mainAxisSize = p.fillBody ? ui::MainAxisSize::max : ui::MainAxisSize::min,
                                           .crossAxisAlignment = p.crossAxisAlignment,
                                           .spacing = 16,
                                           .children = std::move(body)}),
            .key = p.identifier ? ui::Key(ui::ValueKey<std::string>(*p.identifier)) : ui::Key{},
        });
        if (p.identifier) {
            result = ui::make<ui::Semantics>({.container = true, .identifier = *p.identifier, .child = result});
        }
        return result;
    };

    if (!p.stackLabelOnPhones && !usesLabel) {
        return panel(context, false);
    }
    return ui::make<ui::LayoutBuilder>(
        {.builder = [p, label, usesLabel, panel](ui::BuildContext& context, const ui::BoxConstraints& constraints) {
            CompetitionStacking stacking{.usesLabel = usesLabel,
                                         .stackLabelOnPhones = p.stackLabelOnPhones,
                                         .classicInterface = isClassicInterface(context),
                                         .mobileWindow = windowClassOf(context) == WindowClass::mobile,
                                         .maxWidth = constraints.maxWidth};
            // Measuring only matters where the classic layout may stack a crowding label.
            const LabelCrowdingWidths widths = usesLabel && stacking.classicInterface && std::isfinite(constraints.maxWidth)
                                                   ? crowdingWidths(context, p.title, label)
                                                   : LabelCrowdingWidths{};
            return panel(context, stacksLabel(stacking, widths));
        }});
}

}  // namespace hv
