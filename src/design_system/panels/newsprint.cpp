#include "src/design_system/panels/newsprint.h"

#include <cmath>
#include <typeindex>

#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/painting/paper_background.h"
#include "src/design_system/panels/panel_style.h"
#include "src/design_system/text/hv_text.h"
#include "src/design_system/text/selection_lines.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/container.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/image.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/theme.h"

namespace hv {

const HvColorScheme& newsprintColorScheme() {
    static const HvColorScheme scheme = [] {
        HvColorScheme s = HvColorScheme::dark();
        s.background = ui::Color(0xFFEDE8DD);
        s.panel = ui::Color(0xFFEDE8DD);
        s.card = ui::Color(0xFFEDE8DD);
        s.cardHover = ui::Color(0xFFE2DBCE);
        s.input = ui::Color(0xFFEDE8DD);
        s.expanded = ui::Color(0xFFE2DBCE);
        s.border = ui::Color(0xFFAAA397);
        s.borderLight = ui::Color(0xFFAAA397);
        s.slate = ui::Color(0xFF625D53);
        s.textPrimary = ui::Color(0xFF22211E);
        s.textSecondary = ui::Color(0xFF48453F);
        s.textMuted = ui::Color(0xFF625D53);
        s.panelTitle = ui::Color(0xFF22211E);
        s.accent = ui::Color(0xFF22211E);
        s.focusRing = ui::Color(0xFF963F05);
        return s;
    }();
    return scheme;
}

ui::Color newsprintActionColor(ui::InteractionStates states) {
    return states.has(ui::InteractionState::pressed) || states.has(ui::InteractionState::selected) ? kNewsprintPaper
                                                                                                  : kNewsprintInk;
}

ui::TextStyle newspaperHeadlineStyle(double size) {
    return ui::TextStyle{.color = kNewsprintInk,
                         .fontFamily = "PlayfairDisplay",
                         .fontFamilyFallback = std::vector<std::string>{"RedHatDisplay", "HvSymbols"},
                         .fontSize = size,
                         .fontWeight = ui::FontWeight::w900,
                         .letterSpacing = -0.5,
                         .height = 1.12,
                         .fontVariations = std::vector<ui::FontVariation>{ui::FontVariation::weight(900)}};
}

ui::ViewPtr HvNewsprintTheme::build(ui::BuildContext& context) const {
    const ui::ThemeData& ambient = ui::Theme::of(context);
    std::vector<ui::ThemeExtensionPtr> kept;
    for (const auto& e : ambient.extensions()) {
        if (e->type() == std::type_index(typeid(HvSitePalette)) || e->type() == std::type_index(typeid(HvTextTheme)) ||
            e->type() == std::type_index(typeid(HvColorScheme))) {
            continue;
        }
        kept.push_back(e);
    }
    kept.push_back(std::make_shared<const HvColorScheme>(newsprintColorScheme()));
    kept.push_back(std::make_shared<const HvSitePalette>(HvSitePalette::forTheme(SiteTheme::light)));
    HvTextTheme text = HvTextTheme::builtIn();
    ui::TextStyle base = text.base();
    base.color = kNewsprintInk;
    kept.push_back(std::make_shared<const HvTextTheme>(text.copyWithBase(base)));
    const ui::ThemeData data = ambient.copyWith(std::move(kept));

    HvPanelActionStyle action;
    action.foregroundColor = HvStateProperty<ui::Color>::make(
        [](ui::InteractionStates s) -> std::optional<ui::Color> { return newsprintActionColor(s); });
    const HvPanelThemeData panelTheme = HvPanelTheme::of(context).copyWith(action);
    return ui::make<ui::Theme>(
        {.data = data,
         .child = ui::make<HvAccent>(
             {.color = kNewsprintInk, .child = ui::make<HvPanelTheme>({.data = panelTheme, .child = props_.child})})});
}

ui::ViewPtr HvNewspaperRule::build(ui::BuildContext&) const {
    auto line = [](double h) {
        return ui::make<ui::SizedBox>({.height = h, .child = ui::make<ui::ColoredBox>({.color = kNewsprintInk})});
    };
    if (!props_.doubled) return line(1);
    return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                 .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                 .children = {line(2), ui::make<ui::SizedBox>({.height = 3}), line(1)}});
}

ui::ViewPtr HvNewspaperMasthead::build(ui::BuildContext&) const {
    const auto& d = props_.data;
    ui::ViewPtr title = d.slot ? d.slot
                               : ui::ViewPtr(ui::make<HvText>({.data = d.title,
                                                               .style = newspaperHeadlineStyle(props_.compact ? 24 : 34),
                                                               .uppercase = true,
                                                               .maxLines = 1,
                                                               .textAlign = ui::TextAlign::center,
                                                               .header = true}));
    std::vector<ui::ViewPtr> row = {ui::make<ui::Expanded>({.child = ui::make<ui::Center>({.child = title})})};
    if (props_.trailing) row.push_back(props_.trailing);
    std::vector<ui::ViewPtr> column = {ui::make<HvNewspaperRule>({.doubled = true}),
                                       ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(0, props_.compact ? 4 : 8),
                                                              .child = ui::make<ui::Row>({.children = std::move(row)})})};
    if (d.dateLine) {
        column.push_back(ui::make<ui::Padding>(
            {.padding = ui::EdgeInsets{0, 0, 0, 6},
             .child = ui::make<HvText>({.data = *d.dateLine,
                                        .style = ui::TextStyle{.color = kNewsprintInk,
                                                               .fontFamily = "RedHatDisplay",
                                                               .fontSize = 11,
                                                               .fontWeight = ui::FontWeight::w600,
                                                               .letterSpacing = 1},
                                        .uppercase = true,
                                        .maxLines = 1,
                                        .textAlign = ui::TextAlign::center})}));
    }
    column.push_back(ui::make<HvNewspaperRule>({}));
    return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                 .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                 .children = std::move(column)});
}

namespace {

class NewsprintState final : public ui::State<HvNewsprint> {
public:
    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        return ui::make<ui::DecoratedBox>(
            {.decoration = ui::BoxDecoration::make(
                 {.color = kNewsprintPaper, .border = ui::Border::all(kNewsprintInk.withOpacity(0.35), 1)}),
             .child = ui::make<HvPaperBackground>(
                 {.strip = p.flag, .child = ui::make<ui::Padding>({.padding = p.padding, .child = p.child})})});
    }
};

}  // namespace

std::unique_ptr<ui::StateBase> HvNewsprint::createState() const {
    return std::make_unique<NewsprintState>();
}

double HvNewspaperEdition::marginFor(double maxWidth) {
    return (std::isnan(maxWidth) || maxWidth >= 600) ? 36 : 22;
}

ui::ViewPtr HvNewspaperEdition::build(ui::BuildContext& context) const {
    if (context.getInheritedViewOfExactType<HvNewspaperScope>()) return props_.child;
    const Props p = props_;
    return ui::make<ui::LayoutBuilder>({.builder = [p](ui::BuildContext& ctx, const ui::BoxConstraints& c) -> ui::ViewPtr {
        const double margin = marginFor(c.maxWidth);
        ui::ViewPtr header;
        if (const auto* scope = ctx.dependOnInheritedViewOfExactType<HvNewspaperHeaderScope>(); scope && scope->builder()) {
            header = scope->builder()(ctx, p.trailing);
        }
        if (!header) header = ui::make<HvNewspaperMasthead>({.compact = false, .data = p.masthead, .trailing = p.trailing});
        return ui::make<HvNewsprint>(
            {.child = ui::make<ui::Column>(
                 {.mainAxisSize = ui::MainAxisSize::min,
                  .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                  .children = {header, ui::make<ui::SizedBox>({.height = 6}),
                               ui::make<HvNewspaperScope>({.child = p.child})}}),
             .flag = false,
             .padding = ui::EdgeInsets::all(margin)});
    }});
}

HvNewspaperTabs::TabMetrics HvNewspaperTabs::metricsFor(double width, double scaled16) {
    TabMetrics m;
    const bool wide = std::isnan(width) || width >= 520;
    m.stacked = width < 280 || scaled16 > 23;
    m.minHeight = (wide || m.stacked) ? 44 : 60;
    m.sidePadding = wide ? 12 : 4;
    m.fontSize = (!std::isnan(width) && width >= 950) ? 19 : wide ? 16 : 13;
    return m;
}

ui::ViewPtr HvNewspaperTabs::build(ui::BuildContext& context) const {
    const Props p = props_;
    const double scaled16 = ui::MediaQuery::maybeTextScalerOf(context).value_or(ui::TextScaler{}).scale(16);
    return ui::make<ui::LayoutBuilder>({.builder = [p, scaled16](ui::BuildContext&, const ui::BoxConstraints& c) {
        const TabMetrics m = metricsFor(c.maxWidth, scaled16);
        std::vector<ui::ViewPtr> tabs;
        for (const std::string& s : p.sections) {
            const bool selected = s == p.selected;
            auto it = p.labels.find(s);
            ui::TextStyle style = newspaperHeadlineStyle(m.fontSize);
            style.letterSpacing = 0;
            style.color = selected ? kNewsprintPaper : kNewsprintInk;
            ui::ViewPtr box = ui::make<ui::Container>(
                {.alignment = ui::Alignment::center(),
                 .padding = ui::EdgeInsets::symmetric(m.sidePadding, 10),
                 .color = selected ? kNewsprintInk : ui::Color::transparent(),
                 .constraints = ui::BoxConstraints{0, ui::kInfinity, m.minHeight, ui::kInfinity},
                 .child = ui::make<HvText>({.data = it != p.labels.end() ? it->second : s,
                                            .style = style,
                                            .uppercase = true,
                                            .textAlign = ui::TextAlign::center})});
            auto onSelect = p.onSelect;
            ui::ViewPtr tab = ui::make<HvPressable>({.onTap = [onSelect, s] {
                                                         if (onSelect) onSelect(s);
                                                     },
                                                     .motion = InteractionMotion::subtle,
                                                     .role = HvPressRole::tab,
                                                     .selected = selected,
                                                     .behavior = ui::HitTestBehavior::opaque,
                                                     .child = box});
            tabs.push_back(m.stacked ? tab : ui::ViewPtr(ui::make<ui::Expanded>({.child = tab})));
        }
        if (m.stacked) {
            return ui::ViewPtr(ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                     .spacing = 4,
                                                     .children = std::move(tabs)}));
        }
        return ui::ViewPtr(ui::make<ui::Row>({.spacing = 8, .children = std::move(tabs)}));
    }});
}

ui::Size HvNewspaperLogo::pictureSizeFor(double width) {
    const double w = width - gapFor(width);
    return {w, w / 5.1};
}

ui::ViewPtr HvNewspaperLogo::build(ui::BuildContext&) const {
    const double g = gapFor(props_.width);
    const ui::Size picture = pictureSizeFor(props_.width);
    auto part = [&](double fraction, ui::Alignment alignment) {
        return ui::make<ui::SizedBox>(
            {.width = picture.width * fraction,
             .height = picture.height,
             .child = ui::make<ui::ClipRect>(
                 {.child = ui::make<ui::OverflowBox>(
                      {.alignment = alignment,
                       .maxWidth = picture.width,
                       .maxHeight = picture.height,
                       .child = ui::ImageView::asset(kNewspaperMastheadPicture,
                                                     {.excludeFromSemantics = true,
                                                      .width = picture.width,
                                                      .height = picture.height,
                                                      .fit = ui::BoxFit::cover})})})});
    };
    ui::ViewPtr row = ui::make<ui::SizedBox>(
        {.width = props_.width,
         .child = ui::make<ui::Row>({.children = {part(0.2361878453038674, ui::Alignment::centerLeft()),
                                                  ui::make<ui::SizedBox>({.width = g}),
                                                  part(0.7638121546961326, ui::Alignment::centerRight())}})});
    return ui::make<ui::Semantics>(
        {.label = "THE KLAXO", .image = true, .child = ui::make<ui::ExcludeSemantics>({.child = ui::make<ForcedLtr>({.child = row})})});
}

}  // namespace hv
