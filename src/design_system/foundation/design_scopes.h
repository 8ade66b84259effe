#pragma once
// Interface-wide choices carried down the view tree:
// - HvInteractionPreferences: which optional controls the user's interface selections enable;
// - HvInterfaceLayout: whether the flat surface style (the classic interface) is in force, so that
//   components draw square corners;
// - HvAccent: the accent colour of a subtree;
// - HvPanelHeaderTheme: headers below it take their title colour and top border from their tint;
// - PanelEntranceScope: the reveal boundary of panels below it and whether their entrance motion is
//   suppressed;
// - HvFeedback: presses below it give sound feedback (HvFeedback::playerOf).
//
//   if (isClassicInterface(context)) cut = 0;
//   HvFeedback::playerOf(context).play(SoundEffect::tap);

#include <functional>
#include <memory>
#include <optional>

#include "src/services/sound/sound_cues.h"
#include "toolkit/core/json.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvInteractionFlags {
    bool nextGamePreview = true;
    bool sliders = true;
    bool numericInputs = true;
    bool scrollbars = false;
    bool operator==(const HvInteractionFlags&) const = default;

    // From the "controls" map of the interface selections: a missing or non-boolean entry counts as
    // true, except "scrollbars", which then counts as false.
    static HvInteractionFlags fromControls(const ui::Json& controls);
};

struct HvInteractionPreferencesProps {
    HvInteractionFlags flags{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvInteractionPreferences final : public ui::InheritedView {
public:
    using Props = HvInteractionPreferencesProps;
    explicit HvInteractionPreferences(Props p) : InheritedView(p.key, p.child), flags_(p.flags) {}
    const HvInteractionFlags& flags() const { return flags_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest scope (with a dependency), or none.
    static const HvInteractionPreferences* maybeOf(ui::BuildContext& context);
    // The same flags around another subtree (overlays capture the scopes above them).
    ui::ViewPtr wrap(ui::ViewPtr child) const;

private:
    HvInteractionFlags flags_;
};

struct HvInterfaceLayoutProps {
    // The configured surface style is "flat".
    bool flat = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvInterfaceLayout final : public ui::InheritedView {
public:
    using Props = HvInterfaceLayoutProps;
    explicit HvInterfaceLayout(Props p) : InheritedView(p.key, p.child), flat_(p.flat) {}
    bool flat() const { return flat_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

private:
    bool flat_;
};

// Whether the nearest HvInterfaceLayout says the classic (flat) interface is in force; false without
// one. Registers a dependency.
bool isClassicInterface(ui::BuildContext& context);

// The platform's disable-animations (reduced motion) flag of the nearest media data; false when it is
// not reported. Registers a dependency on that flag only.
bool animationsDisabledOf(ui::BuildContext& context);

struct HvAccentProps {
    ui::Color color{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvAccent final : public ui::InheritedView {
public:
    using Props = HvAccentProps;
    explicit HvAccent(Props p) : InheritedView(p.key, p.child), color_(p.color) {}
    ui::Color color() const { return color_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    static std::optional<ui::Color> maybeOf(ui::BuildContext& context);

private:
    ui::Color color_;
};

// The accent colour of a context: the nearest HvAccent, else the colour scheme's accent.
ui::Color accentColorOf(ui::BuildContext& context);

struct HvPanelHeaderThemeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPanelHeaderTheme final : public ui::InheritedView {
public:
    using Props = HvPanelHeaderThemeProps;
    explicit HvPanelHeaderTheme(Props p) : InheritedView(p.key, p.child) {}
    // A header theme never rebuilds its dependants by itself.
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
    static bool isAbove(ui::BuildContext& context);
};

struct PanelEntranceScopeProps {
    // The reveal boundary that panels below report to (opaque to the panels), or none.
    std::shared_ptr<void> revealBoundary = nullptr;
    bool suppressEntrance = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PanelEntranceScope final : public ui::InheritedView {
public:
    using Props = PanelEntranceScopeProps;
    explicit PanelEntranceScope(Props p)
        : InheritedView(p.key, p.child), revealBoundary_(std::move(p.revealBoundary)),
          suppress_(p.suppressEntrance) {}
    const std::shared_ptr<void>& revealBoundary() const { return revealBoundary_; }
    bool suppressEntrance() const { return suppress_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    static const PanelEntranceScope* maybeOf(ui::BuildContext& context);

private:
    std::shared_ptr<void> revealBoundary_;
    bool suppress_;
};

// False when `enabled` is false; otherwise true unless the nearest PanelEntranceScope suppresses
// entrance motion.
bool shouldAnimatePanelEntrance(ui::BuildContext& context, bool enabled = true);

// Plays the sound cue of a press.
class FeedbackPlayer {
public:
    virtual ~FeedbackPlayer() = default;
    virtual void play(SoundEffect cue) const = 0;
};

struct HvFeedbackProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvFeedback final : public ui::InheritedView {
public:
    using Props = HvFeedbackProps;
    explicit HvFeedback(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }

    // Inside an HvFeedback the application's sound player, else the silent one (no dependency).
    static const FeedbackPlayer& playerOf(ui::BuildContext& context);
    static const FeedbackPlayer& appPlayer();
    static const FeedbackPlayer& silentPlayer();
    // Where the application's player sends its cues (the sound service, wired at start-up). Returns the
    // previous sink.
    static std::function<void(SoundEffect)> setAppSink(std::function<void(SoundEffect)> sink);
};

}  // namespace hv
