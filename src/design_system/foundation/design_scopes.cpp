#include "src/design_system/foundation/design_scopes.h"

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/views/media_query.h"

namespace hv {

HvInteractionFlags HvInteractionFlags::fromControls(const ui::Json& controls) {
    auto read = [&](const char* key, bool fallback) {
        if (!controls.isObject()) return fallback;
        const ui::Json* v = controls.find(key);
        return v && v->isBool() ? v->asBool() : fallback;
    };
    return {read("nextGamePreview", true), read("sliders", true), read("numericInputs", true),
            read("scrollbars", false)};
}

bool HvInteractionPreferences::updateShouldNotify(const ui::InheritedView& oldView) const {
    return !(static_cast<const HvInteractionPreferences&>(oldView).flags_ == flags_);
}

const HvInteractionPreferences* HvInteractionPreferences::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvInteractionPreferences>();
}

ui::ViewPtr HvInteractionPreferences::wrap(ui::ViewPtr child) const {
    return ui::make<HvInteractionPreferences>({.flags = flags_, .child = std::move(child)});
}

bool HvInterfaceLayout::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const HvInterfaceLayout&>(oldView).flat_ != flat_;
}

bool isClassicInterface(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvInterfaceLayout>();
    return scope && scope->flat();
}

bool animationsDisabledOf(ui::BuildContext& context) { return ui::MediaQuery::disableAnimationsOf(context); }

bool HvAccent::updateShouldNotify(const ui::InheritedView& oldView) const {
    return !(static_cast<const HvAccent&>(oldView).color_ == color_);
}

std::optional<ui::Color> HvAccent::maybeOf(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HvAccent>();
    if (!scope) return std::nullopt;
    return scope->color();
}

ui::Color accentColorOf(ui::BuildContext& context) {
    if (auto accent = HvAccent::maybeOf(context)) return *accent;
    return HvColorScheme::of(context).accent;
}

bool HvPanelHeaderTheme::isAbove(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvPanelHeaderTheme>() != nullptr;
}

bool PanelEntranceScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const PanelEntranceScope&>(oldView);
    return old.revealBoundary_ != revealBoundary_ || old.suppress_ != suppress_;
}

const PanelEntranceScope* PanelEntranceScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<PanelEntranceScope>();
}

bool shouldAnimatePanelEntrance(ui::BuildContext& context, bool enabled) {
    if (!enabled) return false;
    const PanelEntranceScope* scope = PanelEntranceScope::maybeOf(context);
    return !(scope && scope->suppressEntrance());
}

namespace {

std::function<void(SoundEffect)>& appSink() {
    static std::function<void(SoundEffect)> sink;
    return sink;
}

class AppSoundPlayer final : public FeedbackPlayer {
public:
    void play(SoundEffect cue) const override {
        if (appSink()) appSink()(cue);
    }
};

class SilentFeedbackPlayer final : public FeedbackPlayer {
public:
    void play(SoundEffect) const override {}
};

}  // namespace

const FeedbackPlayer& HvFeedback::appPlayer() {
    static const AppSoundPlayer player;
    return player;
}

const FeedbackPlayer& HvFeedback::silentPlayer() {
    static const SilentFeedbackPlayer player;
    return player;
}

const FeedbackPlayer& HvFeedback::playerOf(ui::BuildContext& context) {
    return context.getInheritedViewOfExactType<HvFeedback>() ? appPlayer() : silentPlayer();
}

std::function<void(SoundEffect)> HvFeedback::setAppSink(std::function<void(SoundEffect)> sink) {
    std::swap(appSink(), sink);
    return sink;
}

}  // namespace hv
