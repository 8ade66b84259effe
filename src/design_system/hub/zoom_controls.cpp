#include "src/design_system/hub/zoom_controls.h"

#include <cmath>

#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/core/checked_int.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"

namespace hv {

namespace {

constexpr char32_t kZoomInGlyph = 0xEA04;
constexpr char32_t kZoomOutGlyph = 0xEE21;
constexpr char32_t kResetGlyph = 0xED65;
constexpr char32_t kToggleOnGlyph = 0xED94;
constexpr char32_t kToggleOffGlyph = 0xEDC7;

struct ButtonSpec {
    char32_t glyph;
    bool enabled;
    std::function<void()> onTap;
    double size = 18;
    bool emphasised = false;
    std::optional<std::string> label = std::nullopt;
    std::string testId;
};

ui::ViewPtr zoomButton(ui::BuildContext& context, const ButtonSpec& b) {
    const HvColorScheme& scheme = HvColorScheme::of(context);
    ui::Color color = b.emphasised ? scheme.hardActive : scheme.textSecondary;
    if (!b.enabled) color = color.withAlpha(static_cast<int>(std::lround(color.alpha() * 0.35)));
    return ui::make<HvPressable>(
        {.onTap = b.enabled ? b.onTap : nullptr,
         .enabled = b.enabled,
         .motion = InteractionMotion::subtle,
         .pressedOpacity = 0.7,
         .role = b.label ? HvPressRole::button : HvPressRole::none,
         .semanticsLabel = b.label,
         .behavior = ui::HitTestBehavior::opaque,
         .testId = b.testId,
         .child = ui::make<ui::SizedBox>(
             {.width = 28,
              .height = 28,
              .child = ui::make<ui::Center>({.child = ui::make<HvIcon>(
                                                 {.icon = ui::IconData{.codePoint = b.glyph, .fontFamily = "Ionicons"},
                                                  .size = b.size,
                                                  .color = color})})})});
}

ui::ViewPtr readoutView(ui::BuildContext& context, double percent) {
    const HvColorScheme& scheme = HvColorScheme::of(context);
    return ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = scheme.card, .borderRadius = ui::BorderRadius::circular(6)}),
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::symmetric(0, 4),
              .child = ui::make<ui::ConstrainedBox>(
                  {.constraints = ui::BoxConstraints{42, ui::kInfinity, 0, ui::kInfinity},
                   .child = ui::make<HvText>({.data = HvZoomControls::readoutText(percent),
                                              .style = ui::TextStyle{.color = scheme.textSecondary,
                                                                     .fontFamily = std::string("RedHatDisplay"),
                                                                     .fontSize = 12,
                                                                     .fontWeight = ui::FontWeight::w600},
                                              .textAlign = ui::TextAlign::right,
                                              .testId = std::string(zoomControlsIds::readout)})})})});
}

ui::ViewPtr row(ui::BuildContext& context, std::vector<ui::ViewPtr> buttons, ui::ViewPtr readout) {
    const HvColorScheme& scheme = HvColorScheme::of(context);
    ui::ViewPtr group = ui::make<ui::DecoratedBox>(
        {.decoration = ui::BoxDecoration::make({.color = scheme.card,
                                                .border = ui::Border::all(scheme.border, 1),
                                                .borderRadius = ui::BorderRadius::circular(8)}),
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(4),
              .child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .spacing = 4, .children = std::move(buttons)})})});
    if (!readout) return group;
    return ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min, .spacing = 8, .children = {group, readout}});
}

}  // namespace

std::string HvZoomControls::readoutText(double percent) {
    return std::to_string(ui::clampToInt(ui::truncateToInt64(std::round(percent)))) + "%";
}

ui::ViewPtr HvZoomControls::build(ui::BuildContext& context) const {
    if (isNarrowWindow(context)) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
    const auto& p = props_;
    if (p.controller) {
        const auto controller = p.controller;
        auto inButton = ui::make<ui::ValueListenableBuilder<bool>>(
            {.valueListenable = controller->canZoomIn(),
             .builder = [controller](ui::BuildContext& c, const bool& can, const ui::ViewPtr&) {
                 return zoomButton(c, {kZoomInGlyph, can, [controller] { controller->zoomIn(); }, 18, false, std::nullopt,
                                       zoomControlsIds::zoomIn});
             }});
        auto outButton = ui::make<ui::ValueListenableBuilder<bool>>(
            {.valueListenable = controller->canZoomOut(),
             .builder = [controller](ui::BuildContext& c, const bool& can, const ui::ViewPtr&) {
                 return zoomButton(c, {kZoomOutGlyph, can, [controller] { controller->zoomOut(); }, 18, false, std::nullopt,
                                       zoomControlsIds::zoomOut});
             }});
        auto resetButton = zoomButton(context, {kResetGlyph, true, [controller] { controller->reset(true); }, 18, true,
                                                std::nullopt, zoomControlsIds::reset});
        auto readout = ui::make<ui::ValueListenableBuilder<int>>(
            {.valueListenable = controller->percent(),
             .builder = [](ui::BuildContext& c, const int& percent, const ui::ViewPtr&) { return readoutView(c, percent); }});
        return row(context, {inButton, outButton, resetButton}, readout);
    }
    std::vector<ui::ViewPtr> buttons{
        zoomButton(context, {kZoomInGlyph, p.canZoomIn, p.onZoomIn, 18, false, std::nullopt, zoomControlsIds::zoomIn}),
        zoomButton(context, {kZoomOutGlyph, p.canZoomOut, p.onZoomOut, 18, false, std::nullopt, zoomControlsIds::zoomOut}),
        zoomButton(context, {kResetGlyph, true, p.onReset, 18, true, std::nullopt, zoomControlsIds::reset})};
    if (p.onToggle && p.toggled) {
        buttons.push_back(zoomButton(context, {*p.toggled ? kToggleOnGlyph : kToggleOffGlyph, true, p.onToggle, 16, false,
                                               *p.toggled ? p.toggleOnLabel : p.toggleOffLabel, zoomControlsIds::toggle}));
    }
    return row(context, std::move(buttons), p.percent ? readoutView(context, *p.percent) : nullptr);
}

}  // namespace hv
