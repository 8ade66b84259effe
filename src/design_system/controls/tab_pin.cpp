#include "src/design_system/controls/tab_pin.h"

#include <numbers>

#include "src/design_system/controls/control_records.h"
#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/surface.h"
#include "toolkit/views/animated.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

constexpr char32_t kPinnedGlyph = 60859;
constexpr char32_t kUnpinnedGlyph = 60860;

class TabPinState final : public ui::State<HvTabPin> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const HvTabScope* tab = HvTabScope::of(context, HvTabAspect::states);
        const ui::InteractionStates tabStates = tab ? tab->states() : ui::InteractionStates{};
        // A desktop pointer can hover: the tab's hover or focus reveals the pin.
        const bool shown = p.available && (p.pinned || hovered_ || tabStates.has(ui::InteractionState::hovered) ||
                                           tabStates.has(ui::InteractionState::focused));
        const HvTabScope* layout = HvTabScope::of(context, HvTabAspect::layout);
        const double trailingGap = layout ? layout->layoutB() : 4;
        ui::ViewPtr content;
        if (shown) {
            content = ui::make<ui::Padding>(
                {.padding = ui::EdgeInsetsDirectional::only(trailingGap, 0, 0, 0), .child = pinButton(context)});
        } else {
            content = ui::make<ui::SizedBox>({.width = 0, .height = 24});
        }
        if (!animationsDisabledOf(context)) {
            content = ui::make<ui::AnimatedSize>({.duration = ui::milliseconds(350),
                                                  .curve = ui::Curves::easeOutCubic,
                                                  .alignment = ui::AlignmentDirectional::centerStart(),
                                                  .child = content});
        }
        return ui::make<ui::MouseRegion>({
            .onEnter = [this](const ui::PointerEnterEvent&) { setState([this] { hovered_ = true; }); },
            .onExit = [this](const ui::PointerExitEvent&) { setState([this] { hovered_ = false; }); },
            .child = content,
        });
    }

private:
    ui::ViewPtr pinButton(ui::BuildContext& context) const {
        const auto& p = view().props();
        const ui::Color accent = accentColorOf(context);
        const auto* iconTheme = context.dependOnInheritedViewOfExactType<ui::IconTheme>();
        const ui::Color ambient =
            iconTheme && iconTheme->data().color ? *iconTheme->data().color : ui::Color::white();
        const ui::Color icon = p.pinned ? inkOnAccent(context) : ambient;
        const ui::Color outline = (p.pinned || hovered_) ? accent : icon.withOpacity(0.35);
        const ui::Color fill = p.pinned ? accent
                                        : ui::Color::alphaBlend(accent.withOpacity(hovered_ ? 0.16 : 0.06),
                                                                HvColorScheme::of(context).card);
        ui::ViewPtr glyph = ui::make<ui::Transform>(
            {.transform = ui::Matrix4::rotationZ(std::numbers::pi / 4),
             .alignment = ui::AlignmentGeometry(ui::Alignment::center()),
             .child = ui::make<HvIcon>({.icon = ui::IconData{p.pinned ? kPinnedGlyph : kUnpinnedGlyph, "Ionicons"},
                                        .size = 16,
                                        .color = icon})});
        return ui::make<HvPressable>({
            .onTap = p.onToggle,
            .motion = InteractionMotion::icon,
            .pressedOpacity = 0.7,
            .sound = SoundEffect::toggle,
            .role = HvPressRole::button,
            .selected = p.pinned,
            .semanticsLabel = p.label,
            .child = ui::make<HvSurface>({.shape = CutCornerBorder::make({.side = {.color = outline, .width = 1}, .cut = 5}),
                                          .color = fill,
                                          .alignment = ui::Alignment::center(),
                                          .width = 24,
                                          .height = 24,
                                          .child = glyph}),
        });
    }

    bool hovered_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvTabPin::createState() const { return std::make_unique<TabPinState>(); }

}  // namespace hv
