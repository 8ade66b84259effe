#include "src/design_system/decor/showcase.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/hv_effects.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/motion/reveal_scope.h"
#include "src/design_system/painting/pixel_snap.h"
#include "src/design_system/motion/panel_body.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/path.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

struct Fragment {
    double start;
    double width;
    double alpha;
};
constexpr std::array<Fragment, 6> kFragments{{{0, 158, 1.0}, {166, 58, 0.8}, {233, 34, 0.6}, {276, 18, 0.42},
                                              {302, 10, 0.26}, {315, 5, 0.14}}};

const std::array<ui::Path, 6>& fragmentPaths() {
    static const std::array<ui::Path, 6> paths = [] {
        std::array<ui::Path, 6> out;
        for (std::size_t i = 0; i < kFragments.size(); ++i) {
            const Fragment& f = kFragments[i];
            out[i].moveTo(f.start + 2, 0);
            out[i].lineTo(f.start + f.width, 0);
            out[i].lineTo(f.start + f.width - 2, 4);
            out[i].lineTo(f.start, 4);
            out[i].close();
        }
        return out;
    }();
    return paths;
}

}  // namespace

ShowcaseRulePainter::ShowcaseRulePainter(ui::Color color, double progress, double devicePixelRatio,
                                         std::shared_ptr<ui::Listenable> repaint, std::function<double()> liveProgress)
    : CustomPainter(std::move(repaint)), color_(color), progress_(progress), dpr_(devicePixelRatio),
      liveProgress_(std::move(liveProgress)) {}

double ShowcaseRulePainter::progress() const {
    const double p = liveProgress_ ? liveProgress_() : progress_;
    return std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
}

void ShowcaseRulePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double scale = std::min(size.width / 320, size.height / 4);
    if (!(scale > 0)) return;
    const double progress = this->progress();
    const ui::Offset origin = PixelSnap::forCanvas(canvas, dpr_).snap(ui::Offset{0, 0});
    canvas.save();
    canvas.translate(origin.dx + (size.width - 320 * scale) / 2, origin.dy + (size.height - 4 * scale) / 2);
    canvas.scale(scale, scale);
    canvas.clipRect(ui::Rect::fromLTWH(0, 0, 320 * progress, 4));
    ui::Paint paint;
    for (std::size_t i = 0; i < kFragments.size(); ++i) {
        paint.color = color_.withOpacity(color_.a() * kFragments[i].alpha);
        canvas.drawPath(fragmentPaths()[i], paint);
    }
    canvas.restore();
}

bool ShowcaseRulePainter::shouldRepaint(const ui::CustomPainter& old) const {
    const auto& o = static_cast<const ShowcaseRulePainter&>(old);
    return !(o.color_ == color_) || o.progress_ != progress_ || o.dpr_ != dpr_ || static_cast<bool>(liveProgress_) ||
           static_cast<bool>(o.liveProgress_);
}

void ShowcaseRailPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!(size.width > 0)) return;
    const double cy = size.height / 2;
    const double right = std::max(size.width - 6, 6.0);
    const ui::Rect line = PixelSnap::forCanvas(canvas, dpr_).snapRect(ui::Rect::fromLTRB(6, cy - 0.5, right, cy + 0.5));
    const double h = 3 * std::sqrt(2.0);
    ui::Path path;
    auto diamond = [&](double x) {
        path.moveTo(x, cy - h);
        path.lineTo(x + h, cy);
        path.lineTo(x, cy + h);
        path.lineTo(x - h, cy);
        path.close();
    };
    diamond(3);
    path.addRect(line);
    diamond(size.width - 3);
    ui::Paint paint;
    paint.color = color_;
    canvas.drawPath(path, paint);
}

bool ShowcaseRailPainter::shouldRepaint(const ui::CustomPainter& old) const {
    const auto& o = static_cast<const ShowcaseRailPainter&>(old);
    return !(o.color_ == color_) || o.dpr_ != dpr_;
}

namespace {

// The rule under a heading: drawn whole, not yet, or growing over 900 ms once the reveal has happened.
class HeadingRule final : public ui::StatefulView {
public:
    HeadingRule(ui::Color color, double maxWidth) : StatefulView({}), color_(color), maxWidth_(maxWidth) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    ui::Color color_;
    double maxWidth_;
};

class HeadingRuleState final : public ui::SingleTickerProviderStateMixin<HeadingRule> {
public:
    void initState() override {
        controller_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = ui::milliseconds(900), .vsync = this});
        stopTier_ = HvEffects::tier().addListener([this] {
            if (mounted()) setState();
        });
    }
    void dispose() override {
        if (stopTier_) stopTier_();
        controller_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
        const ui::Color color = view().color_;
        ui::CustomPainterPtr painter;
        const RevealScopeData* reveal = RevealScope::maybeOf(context);
        if (HvEffects::tier().value() == PerformanceTier::low || animationsDisabledOf(context)) {
            painter = std::make_shared<ShowcaseRulePainter>(color, 1.0, dpr);
        } else if (reveal && (reveal->pending || reveal->hidden)) {
            painter = std::make_shared<ShowcaseRulePainter>(color, 0.0, dpr);
        } else {
            if (!started_) {
                started_ = true;
                (void)controller_->animateTo(1.0, std::nullopt, ui::Curves::easeInOutCubic);
            }
            auto controller = controller_;
            painter = std::make_shared<ShowcaseRulePainter>(color, 0.0, dpr, controller,
                                                            [controller] { return controller->value(); });
        }
        const double maxWidth = view().maxWidth_;
        return ui::make<ui::IgnorePointer>(
            {.child = ui::make<ui::ExcludeSemantics>(
                 {.child = ui::make<ui::LayoutBuilder>(
                      {.builder = [painter, maxWidth](ui::BuildContext&, const ui::BoxConstraints& c) -> ui::ViewPtr {
                          const double width = std::isfinite(c.maxWidth) ? std::min(maxWidth, 0.85 * c.maxWidth) : maxWidth;
                          return ui::make<ui::CustomPaint>({.painter = painter, .size = {width, 4}});
                      }})})});
    }

private:
    std::shared_ptr<ui::AnimationController> controller_;
    ui::Remover stopTier_;
    bool started_ = false;
};

std::unique_ptr<ui::StateBase> HeadingRule::createState() const { return std::make_unique<HeadingRuleState>(); }

}  // namespace

ui::ViewPtr ShowcaseHeading::build(ui::BuildContext& context) const {
    const ui::Color color = props_.color.value_or(accentColorOf(context));
    const bool classic = isClassicInterface(context);
    const HvColorScheme scheme = HvColorScheme::of(context);
    ui::TextStyle style{.color = scheme.textPrimary,
                        .fontFamily = std::string(classic ? "RedHatDisplay" : "BigShoulders"),
                        .fontSize = props_.compact ? 22.0 : 28.0,
                        .fontWeight = classic ? ui::FontWeight::w700 : ui::FontWeight::w900,
                        .letterSpacing = 0.5};
    if (!classic) {
        style.fontStyle = ui::FontStyle::italic;
        style.fontFamilyFallback = std::vector<std::string>{"RedHatDisplay"};
    }
    const bool hasBadge = props_.badge && !props_.badge->empty();
    ui::ViewPtr title = ui::make<ui::Align>(
        {.alignment = ui::Alignment::centerLeft(), .widthFactor = 1, .child = ui::make<HvText>({.data = props_.title, .style = style})});
    if (props_.flexibleTitle) {
        title = ui::make<ui::Flexible>(
            {.child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::only(0, 0, 6, 0), .child = title})});
    }
    ui::ViewPtr leading = props_.leading ? props_.leading
                                         : ui::make<HvIcon>({.icon = props_.icon, .size = props_.compact ? 20.0 : 22.0, .color = color});
    leading = ui::make<ui::Align>({.alignment = ui::Alignment::centerLeft(), .widthFactor = 1, .child = leading});
    std::vector<ui::ViewPtr> row{leading, title};
    if (hasBadge) {
        row.push_back(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .widthFactor = 1,
             .child = ui::make<HvBadge>({.label = ui::make<HvText>({.data = *props_.badge}),
                                         .style = HvBadgeStyle{.backgroundColor = color,
                                                               .foregroundColor = readableInkOn(color),
                                                               .cut = 4.0}})}));
    }
    ui::ViewPtr rowView = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                             .crossAxisAlignment = hasBadge ? ui::CrossAxisAlignment::stretch
                                                                            : ui::CrossAxisAlignment::center,
                                             .spacing = props_.compact ? 4.0 : 8.0,
                                             .children = std::move(row)});
    if (hasBadge) rowView = ui::make<ui::IntrinsicHeight>({.child = rowView});
    std::vector<ui::ViewPtr> column{rowView};
    if (!classic) {
        column.push_back(ui::make<ui::SizedBox>({.height = props_.compact ? 4.0 : 8.0}));
        column.push_back(std::make_shared<HeadingRule>(color, props_.compact ? 240.0 : 320.0));
    }
    return ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::only(0, 0, 0, props_.compact ? 0.0 : 8.0),
         .child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                        .crossAxisAlignment = ui::CrossAxisAlignment::start,
                                        .children = std::move(column)})});
}

ui::ViewPtr ShowcaseAction::build(ui::BuildContext& context) const {
    const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
    return ui::make<ui::Stack>(
        {.clipBehavior = ui::Clip::none,
         .children = {ui::make<ui::Positioned>(
                          {.left = 0,
                           .right = 0,
                           .bottom = 15,
                           .height = 6,
                           .child = ui::make<ui::IgnorePointer>({.child = ui::make<ui::CustomPaint>(
                                                                     {.painter = std::make_shared<ShowcaseRailPainter>(
                                                                          accentColorOf(context), dpr)})})}),
                      ui::make<ui::Padding>(
                          {.padding = ui::EdgeInsets::only(0, 20, 0, 4),
                           .child = ui::make<HvPanelFooter>(
                               {.actions = {ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = props_.label}),
                                                                     .onPressed = props_.onPressed,
                                                                     .icon = ui::make<HvIcon>({.icon = props_.icon}),
                                                                     .variant = HvPanelActionVariant::normal})},
                                .alignment = HvPanelFooterAlignment::center,
                                .style = HvPanelFooterStyle{.color = ui::Color(0x00000000)},
                                .axis = ui::Axis::horizontal})})}});
}

ui::ViewPtr ShowcaseSection::build(ui::BuildContext& context) const {
    const bool entrance = shouldAnimatePanelEntrance(context);
    const Props p = props_;
    auto content = [p, entrance](bool fill) -> ui::ViewPtr {
        ui::ViewPtr body = p.body ? p.body : ui::SizedBox::shrink();
        if (entrance) body = ui::make<PanelEntranceBoundary>({.child = body});
        std::vector<ui::ViewPtr> children{body};
        if (p.action) {
            if (fill) children.push_back(ui::make<ui::Spacer>({}));
            children.push_back(ui::make<ShowcaseAction>(
                {.label = p.action->label, .icon = p.action->icon, .onPressed = p.action->onPressed}));
        }
        return ui::make<ui::Column>({.mainAxisSize = fill ? ui::MainAxisSize::max : ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .children = std::move(children)});
    };
    auto bodyBlock = [p, entrance, content](bool fill) -> ui::ViewPtr {
        return ui::make<PanelBody>(
            {.child = content(fill), .entrance = entrance, .heightKey = p.title, .placeholder = FramePlaceholder});
    };
    auto heading = ui::make<ShowcaseHeading>({.icon = p.icon, .title = p.title, .badge = p.badge});
    ui::ViewPtr column;
    if (p.fill) {
        column = ui::make<ui::LayoutBuilder>({.builder = [heading, bodyBlock](ui::BuildContext&, const ui::BoxConstraints& c) -> ui::ViewPtr {
            const bool fill = std::isfinite(c.maxHeight);
            ui::ViewPtr block = bodyBlock(fill);
            if (fill) block = ui::make<ui::Expanded>({.child = block});
            return ui::make<ui::Column>({.mainAxisSize = fill ? ui::MainAxisSize::max : ui::MainAxisSize::min,
                                         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                         .children = {heading, block}});
        }});
    } else {
        column = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                       .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                       .children = {heading, bodyBlock(false)}});
    }
    return ui::make<HvPanel>(
        {.variant = HvPanelVariant::section,
         .expand = p.fill,
         .padding = ui::EdgeInsetsGeometry(ui::EdgeInsets::all(0)),
         .style = HvPanelStyle{.fill = ui::Color(0x00000000), .borderColor = ui::Color(0x00000000)},
         .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::only(16, 12, 16, 16), .child = column})});
}

}  // namespace hv
