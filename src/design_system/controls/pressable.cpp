#include "src/design_system/controls/pressable.h"

#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/core/liveness.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

HvLinkHandler& linkHandler() {
    static HvLinkHandler handler;
    return handler;
}

class PressableState final : public ui::State<HvPressable> {
public:
    void dispose() override {
        releaseTimer_.cancel();
        alive_.kill();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool active = view().pressable();
        ui::InteractionStates states = states_;
        if (!active) states = states.with(ui::InteractionState::disabled);
        if (p.selected.value_or(false)) states = states.with(ui::InteractionState::selected);
        ui::ViewPtr content = p.builder ? p.builder(context, states) : p.child;
        if (states.has(ui::InteractionState::pressed)) {
            const double dim = p.pressedOpacity.value_or(p.motion == InteractionMotion::subtle ? 0.9 : 0.78);
            content = ui::make<ui::Opacity>({.opacity = dim, .child = content});
        }
        ui::ViewPtr result = ui::make<ui::GestureDetector>({
            .onTapDown = active ? std::function<void(const ui::TapDownDetails&)>(
                                      [this](const ui::TapDownDetails&) { setPressed(true); })
                                : nullptr,
            .onTapUp = active ? std::function<void(const ui::TapUpDetails&)>(
                                    [this](const ui::TapUpDetails&) { releaseSoon(); })
                              : nullptr,
            .onTap = active ? std::function<void()>([this] { activate(); }) : nullptr,
            .onTapCancel = active ? std::function<void()>([this] { setPressed(false); }) : nullptr,
            .behavior = p.behavior,
            .excludeFromSemantics = true,
            .child = content,
        });
        result = ui::make<ui::MouseRegion>({
            .onEnter = [this](const ui::PointerEnterEvent&) { setHovered(true); },
            .onExit = [this](const ui::PointerExitEvent&) { setHovered(false); },
            .cursor = active ? ui::MouseCursor::click() : ui::MouseCursor::defer(),
            .child = result,
        });
        return ui::make<ui::Semantics>({
            .container = true,
            .identifier = p.testId.value_or(""),
            .label = p.semanticsLabel.value_or(""),
            .enabled = active,
            .selected = p.selected,
            .button = p.role == HvPressRole::button || p.role == HvPressRole::tab,
            .link = p.role == HvPressRole::link,
            .onTap = active ? std::function<void()>([this] { activate(); }) : nullptr,
            .child = result,
        });
    }

private:
    void setHovered(bool on) {
        if (states_.has(ui::InteractionState::hovered) == on) return;
        setState([&] { states_ = states_.with(ui::InteractionState::hovered, on); });
    }
    void setPressed(bool on) {
        releaseTimer_.cancel();
        if (states_.has(ui::InteractionState::pressed) == on) return;
        setState([&] { states_ = states_.with(ui::InteractionState::pressed, on); });
    }
    void releaseSoon() {
        releaseTimer_.cancel();
        releaseTimer_ = ui::startTimer(view().props().pressDuration, [this, token = alive_.token()] {
            if (token && mounted()) setPressed(false);
        });
    }
    void activate() {
        const auto& p = view().props();
        if (!view().pressable()) return;
        if (p.sound) HvFeedback::playerOf(context()).play(*p.sound);
        if (p.onTap) {
            p.onTap();
        } else if (p.link) {
            openHvLink(*p.link);
        }
    }

    ui::InteractionStates states_{};
    ui::Timer releaseTimer_{};
    ui::Liveness alive_{};
};

}  // namespace

HvLinkHandler setHvLinkHandler(HvLinkHandler handler) {
    std::swap(linkHandler(), handler);
    return handler;
}

void openHvLink(const std::string& link) {
    if (linkHandler()) {
        linkHandler()(link);
        return;
    }
    ui::UrlLauncher::instance().openInBrowser(link);
}

std::unique_ptr<ui::StateBase> HvPressable::createState() const {
    return std::make_unique<PressableState>();
}

}  // namespace hv
