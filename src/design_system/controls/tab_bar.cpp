#include "src/design_system/controls/tab_bar.h"

#include <cmath>
#include <map>
#include <memory>

#include "src/design_system/controls/control_records.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/small_tab_row.h"
#include "src/design_system/controls/tab_bar_layout.h"
#include "src/design_system/controls/tab_bar_rules.h"
#include "src/design_system/controls/tab_bar_style.h"
#include "src/design_system/controls/tab_pin.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/motion/edge_fade.h"
#include "src/design_system/painting/surface.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/container.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

constexpr ui::Color kClassicLightFill{0xFFDDDDDD};
constexpr ui::Color kClassicDarkFill{0xFF343A44};

}  // namespace

ui::ViewPtr HvTab::build(ui::BuildContext& context) const {
    const HvTabScope* selectedScope = HvTabScope::of(context, HvTabAspect::selected);
    const HvTabScope* layoutScope = HvTabScope::of(context, HvTabAspect::layout);
    const bool selected = selectedScope && selectedScope->selected();
    const double iconGap = layoutScope ? layoutScope->layoutA() : 6;
    const double trailingGap = layoutScope ? layoutScope->layoutB() : 4;
    std::vector<ui::ViewPtr> row;
    const ui::ViewPtr icon = selected && props_.selectedIcon ? props_.selectedIcon : props_.icon;
    if (icon) {
        row.push_back(icon);
        row.push_back(ui::make<ui::SizedBox>({.width = iconGap}));
    }
    row.push_back(ui::make<ui::Flexible>({.child = ui::make<ui::Text>({.data = upperCaseUnicode(collapseTabLabel(props_.label)),
                                                                         .softWrap = false,
                                                                         .overflow = ui::TextOverflow::ellipsis,
                                                                         .maxLines = 1})}));
    if (props_.trailing) {
        // The pin spaces itself.
        if (!dynamic_cast<const HvTabPin*>(props_.trailing.get())) row.push_back(ui::make<ui::SizedBox>({.width = trailingGap}));
        row.push_back(props_.trailing);
    }
    return ui::make<ui::Row>({.mainAxisAlignment = ui::MainAxisAlignment::center,
                              .mainAxisSize = ui::MainAxisSize::min,
                              .children = std::move(row)});
}

namespace {

class TabBarState final : public ui::State<HvTabBar> {
public:
    void initState() override { scheduleReveal(); }

    void didUpdateView(const HvTabBar& old) override {
        const auto& a = old.props().tabs;
        const auto& b = view().props().tabs;
        bool changed = a.size() != b.size() || old.props().selectedIndex != view().props().selectedIndex;
        for (std::size_t i = 0; !changed && i < a.size(); ++i) {
            changed = a[i].tabKey != b[i].tabKey || a[i].label != b[i].label;
        }
        if (changed) {
            lastRevealed_.reset();
            scheduleReveal();
        }
    }

    void dispose() override { *alive_ = false; }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool narrow = isNarrowWindow(context);
        const bool classic = isClassicInterface(context);
        const HvColorScheme scheme = HvColorScheme::of(context);
        const ui::TextStyle label = HvTextTheme::of(context).base().merge(
            ui::TextStyle{.fontSize = 12, .fontWeight = ui::FontWeight::w700, .letterSpacing = 0.8});
        const HvTabBarStyle style = resolveTabBarStyle(
            HvTabBarTheme::of(context).style, p.dense,
            {.narrow = narrow, .classic = classic, .lightBackground = hasLightBackground(context),
             .accent = accentColorOf(context), .border = scheme.border, .background = scheme.background,
             .textSecondary = scheme.textSecondary, .labelStyle = label});
        scrollAnimation_ = animationsDisabledOf(context) ? HvScrollMotion{} : *style.scrollAnimation;
        const int count = static_cast<int>(p.tabs.size());
        const std::optional<int> selected = tabBarSelection(p.selectedIndex, count);

        // Keys follow tab identity; tabs that left take their keys with them.
        std::map<std::string, std::shared_ptr<ui::GlobalKey<>>> kept;
        for (int i = 0; i < count; ++i) {
            const std::string id = identityOf(i);
            auto it = tabKeys_.find(id);
            kept[id] = it != tabKeys_.end() ? it->second : std::make_shared<ui::GlobalKey<>>("tab-" + id);
        }
        tabKeys_ = std::move(kept);

        std::vector<ui::ViewPtr> children;
        for (const HvTabBarChild& c : tabBarChildren(count, narrow)) {
            if (c.separator) {
                children.push_back(ui::make<ui::Center>({.child = ui::make<ui::Container>(
                    {.color = *style.separatorColor, .width = style.separatorSize->width,
                     .height = style.separatorSize->height})}));
            } else {
                children.push_back(tabView(context, c.index, selected == c.index, style, narrow, classic));
            }
        }
        const bool stretch = tabBarStretchesTabs(narrow, count);
        const double gap = *style.gap;
        const ui::Key contentKey = contentKey_;
        const auto controller = controller_;
        bool anyLink = false;
        for (const HvTabProps& t : p.tabs) anyLink = anyLink || t.link.has_value();
        // Assistive tools hear a tab list unless the tabs are links.
        const ui::SemanticsRole role = anyLink ? ui::SemanticsRole::none : ui::SemanticsRole::tabBar;
        const ui::ScrollBehaviorPtr behavior = ui::ScrollConfiguration::of(context)->copyWith({.scrollbars = false});
        auto scrollable = [children, stretch, gap, contentKey, controller, behavior, role, this](std::optional<double> width) {
            ui::ViewPtr content;
            if (stretch) {
                content = ui::make<HvSmallTabRow>({.gap = gap, .targetWidth = width, .children = children, .key = contentKey});
            } else {
                std::vector<ui::ViewPtr> spaced;
                for (std::size_t i = 0; i < children.size(); ++i) {
                    if (i > 0) spaced.push_back(ui::make<ui::SizedBox>({.width = gap}));
                    spaced.push_back(children[i]);
                }
                content = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .children = std::move(spaced),
                                             .key = contentKey});
            }
            if (!children.empty()) {
                content = ui::make<ui::Semantics>(
                    {.container = true, .explicitChildNodes = true, .role = role, .child = content});
            }
            return ui::make<ui::ScrollConfiguration>({.behavior = behavior, .child = ui::make<ui::NotificationListener<ui::ScrollMetricsNotification>>(
                {.onNotification = [this, alive = alive_](const ui::ScrollMetricsNotification& n) {
                     if (*alive) onMetrics(n.metrics);
                     return false;
                 },
                 .child = ui::make<HvEdgeFade>(
                     {.mode = EdgeFadeMode::scroll, .axis = ui::Axis::horizontal, .size = 32,
                      .child = ui::make<ui::SingleChildScrollView>(
                          {.scrollDirection = ui::Axis::horizontal, .controller = controller, .child = content})})})});
        };
        ui::ViewPtr strip;
        if (stretch) {
            strip = ui::make<ui::LayoutBuilder>({.builder = [scrollable](ui::BuildContext&, const ui::BoxConstraints& c) {
                return scrollable(std::isfinite(c.maxWidth) ? std::optional(c.maxWidth) : std::nullopt);
            }});
        } else {
            strip = scrollable(std::nullopt);
        }
        ui::EdgeInsets padding = *style.padding;
        if (classic) padding.bottom += 2;
        strip = ui::make<ui::Container>({.alignment = ui::AlignmentGeometry(ui::AlignmentDirectional::centerStart()),
                                         .padding = ui::EdgeInsetsGeometry(padding),
                                         .height = *style.height,
                                         .child = strip});
        if (classic) {
            const auto accent = HvAccent::maybeOf(context);
            std::optional<ui::Color> fill;
            if (!p.transparent) fill = hasLightBackground(context) ? kClassicLightFill : kClassicDarkFill;
            strip = ui::make<ui::DecoratedBox>(
                {.decoration = ui::BoxDecoration::make(
                     {.color = fill,
                      .border = ui::Border::only(ui::BorderSide::none(), ui::BorderSide::none(),
                                                ui::BorderSide{.color = accent.value_or(paletteOf(context)[HvToken::orange]),
                                                               .width = 2})}),
                 .child = strip});
        }
        if (!p.trailing) return strip;
        return ui::make<HvTabBarLayout>({.tabs = strip,
                                         .trailing = ui::make<ui::Padding>({.padding = *style.trailingPadding,
                                                                            .child = p.trailing}),
                                         .minTabsWidth = *style.minTabsWidth});
    }

private:
    std::string identityOf(int i) const {
        const auto& t = view().props().tabs[static_cast<std::size_t>(i)];
        return t.tabKey ? "k:" + *t.tabKey : "i:" + std::to_string(i);
    }

    ui::ViewPtr tabView(ui::BuildContext& context, int i, bool selected, const HvTabBarStyle& style, bool narrow,
                        bool classic) {
        const HvTabProps& tab = view().props().tabs[static_cast<std::size_t>(i)];
        const ui::EdgeInsets pad = *style.tabPadding;
        const HvTabBox box = tabBoxOf(pad, *style.iconSize);
        const ui::EdgeInsets surfacePad = narrow ? pad : ui::EdgeInsets::fromLTRB(pad.left, 0, pad.right, 0);
        const bool light = hasLightBackground(context);
        const ui::Color selectedColor = *style.selectedColor;
        auto foreground = style.foregroundColor;
        auto labelStyle = *style.labelStyle;
        const double iconSize = *style.iconSize;
        const double iconGap = *style.iconGap;
        const double trailingGap = *style.trailingGap;
        const ui::ViewPtr content = ui::make<HvTab>(tab);
        auto builder = [=](ui::BuildContext& ctx, ui::InteractionStates states) -> ui::ViewPtr {
            std::optional<ui::Color> color = foreground ? foreground(states) : std::nullopt;
            if (color) {
                const ui::Color backdrop = classic ? (selected ? selectedColor : (light ? kClassicLightFill : kClassicDarkFill))
                                                   : selectedColor;
                color = classic || selected ? readableOnSurfaces(ctx, *color, backdrop) : readableOnSurfaces(ctx, *color);
            }
            ui::TextStyle text = labelStyle;
            if (color) text.color = *color;
            ui::ViewPtr body = ui::make<HvSurface>({.shape = selected ? style.selectedShape : nullptr,
                                                    .color = selected ? std::optional(selectedColor) : std::nullopt,
                                                    .padding = ui::EdgeInsetsGeometry(surfacePad),
                                                    .child = content});
            if (!narrow) {
                body = ui::make<ui::ConstrainedBox>(
                    {.constraints = ui::BoxConstraints{0, ui::kInfinity, box.minHeight, ui::kInfinity},
                     .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(0, box.inner),
                                                     .child = ui::make<ui::Center>({.heightFactor = 1.0, .child = body})})});
            }
            return ui::make<HvTabScope>(
                {.selected = selected, .states = states, .layoutA = iconGap, .layoutB = trailingGap,
                 .child = ui::make<ui::IconTheme>(
                     {.data = {.color = color, .size = iconSize},
                      .child = ui::make<ui::DefaultTextStyle>({.style = text, .child = body})})});
        };
        auto onSelected = view().props().onTabSelected;
        return ui::make<ui::KeyedSubtree>(
            {.child = ui::make<HvPressable>({.onTap = [this, i, onSelected, alive = alive_] {
                                                 if (*alive && reveal(i)) lastRevealed_ = i;
                                                 if (onSelected) onSelected(i);
                                             },
                                             .link = tab.link,
                                             .motion = *style.motion,
                                             .pressedOpacity = *style.pressedOpacity,
                                             .role = tab.link ? HvPressRole::link : HvPressRole::tab,
                                             .selected = selected,
                                             .semanticsLabel = collapseTabLabel(tab.label),
                                             .behavior = ui::HitTestBehavior::opaque,
                                             .testId = tab.identifier,
                                             .builder = builder}),
             .key = *tabKeys_.at(identityOf(i))});
    }

    void onMetrics(const ui::ScrollMetrics& m) {
        const std::pair<double, double> now{m.viewportDimension(), m.maxScrollExtent()};
        if (lastMetrics_ && *lastMetrics_ == now) return;
        lastRevealed_.reset();
        scheduleReveal();
    }

    void scheduleReveal() {
        if (revealScheduled_) return;
        revealScheduled_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_](ui::Duration) {
            if (!*alive) return;
            revealScheduled_ = false;
            if (!mounted()) return;
            const auto selected = tabBarSelection(view().props().selectedIndex, static_cast<int>(view().props().tabs.size()));
            if (!selected || selected == lastRevealed_) return;
            if (reveal(*selected)) lastRevealed_ = *selected;
        });
    }

    std::optional<double> targetOffset(int i) {
        if (!controller_->hasClients() || i >= static_cast<int>(view().props().tabs.size())) return std::nullopt;
        auto it = tabKeys_.find(identityOf(i));
        if (it == tabKeys_.end()) return std::nullopt;
        auto* tab = dynamic_cast<ui::RenderBox*>(it->second->currentRenderObject());
        auto* content = dynamic_cast<ui::RenderBox*>(contentKey_.currentRenderObject());
        if (!tab || !content || !tab->hasSize() || !content->hasSize()) return std::nullopt;
        const ui::ScrollPosition& pos = controller_->position();
        const double viewport = pos.viewportDimension();
        lastMetrics_ = std::pair{viewport, pos.maxScrollExtent()};
        // Left edge in the content's unscrolled coordinates, left to right.
        const double x = tab->localToGlobal({0, 0}).dx - content->localToGlobal({0, 0}).dx;
        const bool rtl = ui::Directionality::of(context()) == ui::TextDirection::rtl;
        return tabRevealOffset({.tabLeft = rtl ? content->size().width - x - tab->size().width : x,
                                .tabWidth = tab->size().width,
                                .contentWidth = content->size().width,
                                .viewportWidth = viewport,
                                .rtl = rtl});
    }

    bool reveal(int i) {
        const std::optional<double> target = targetOffset(i);
        if (!target) return false;
        if (std::abs(*target - controller_->offset()) <= kTabRevealTolerance) return true;
        if (scrollAnimation_.duration != ui::Duration(0)) {
            controller_->animateTo(*target, scrollAnimation_.duration, scrollAnimation_.curve);
        } else {
            controller_->jumpTo(*target);
        }
        return true;
    }

    std::shared_ptr<ui::ScrollController> controller_ = std::make_shared<ui::ScrollController>();
    std::map<std::string, std::shared_ptr<ui::GlobalKey<>>> tabKeys_;
    ui::GlobalKey<> contentKey_{"tab-bar-content"};
    bool revealScheduled_ = false;
    std::optional<int> lastRevealed_;
    std::optional<std::pair<double, double>> lastMetrics_;
    HvScrollMotion scrollAnimation_{ui::milliseconds(300), ui::Curves::easeInOut};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<ui::StateBase> HvTabBar::createState() const { return std::make_unique<TabBarState>(); }

}  // namespace hv
