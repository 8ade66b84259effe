#include "src/design_system/controls/pressable.h"

#include <vector>

#include "src/design_system/animation/spring_value.h"
#include "src/design_system/controls/focus_ring.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/theme/motion.h"
#include "toolkit/core/guard.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/actions.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/focusable_action_detector.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"
#include "toolkit/views/transitions.h"

namespace hv {

InteractionScales interactionScalesOf(InteractionMotion motion) {
    switch (motion) {
        case InteractionMotion::button: return {1.015, 0.965};
        case InteractionMotion::subtle: return {1.006, 0.982};
        case InteractionMotion::row: return {1.003, 0.99};
        case InteractionMotion::icon: return {1.06, 0.9};
        case InteractionMotion::none: break;
    }
    return {1.0, 1.0};
}

std::optional<SoundEffect> pressCueOf(std::optional<SoundEffect> sound, bool silent, HvPressRole role) {
    if (silent) return std::nullopt;
    if (sound) return sound;
    switch (role) {
        case HvPressRole::checkbox:
        case HvPressRole::radio:
        case HvPressRole::toggle: return SoundEffect::toggle;
        case HvPressRole::link:
        case HvPressRole::tab: return SoundEffect::navigate;
        case HvPressRole::none:
        case HvPressRole::button: break;
    }
    return SoundEffect::tap;
}

namespace {

bool& keyboardFlag() {
    static bool keyboard = false;
    return keyboard;
}

bool isModifierHeld() {
    return ui::HardwareKeyboard::instance().isControlPressed() || ui::HardwareKeyboard::instance().isAltPressed() ||
           ui::HardwareKeyboard::instance().isMetaPressed();
}

}  // namespace

bool HvInputModality::keyboard() { return keyboardFlag(); }
void HvInputModality::setKeyboardForTesting(bool keyboard) { keyboardFlag() = keyboard; }

void HvInputModality::ensureRegistered() {
    static int keyHandler = 0;
    if (keyHandler != 0) ui::HardwareKeyboard::instance().removeHandler(keyHandler);
    keyHandler = ui::HardwareKeyboard::instance().addHandler([](const ui::KeyEvent& event) {
        // The modifiers are those after the event: a Control down itself counts as held.
        if (event.isDown() && !isModifierHeld()) keyboardFlag() = true;
        return false;
    });
    static bool routed = false;
    if (routed) return;
    routed = true;
    // Lives as long as the process: the route is never removed.
    static ui::Remover remover = ui::PointerBinding::instance().addGlobalRoute([](const ui::PointerEvent& event) {
        if (dynamic_cast<const ui::PointerDownEvent*>(&event)) keyboardFlag() = false;
    });
}

namespace {

HvLinkHandler& linkHandler() {
    static HvLinkHandler handler;
    return handler;
}

class PressableState;

// What descendants hold on to: outlives the state, so a hold released late finds it gone.
struct PressableHandle {
    PressableState* state = nullptr;
};
using HeldList = std::vector<std::weak_ptr<PressableHandle>>;

class PressableScope final : public ui::InheritedView {
public:
    PressableScope(std::shared_ptr<PressableHandle> handle, ui::ViewPtr child)
        : InheritedView(ui::Key{}, std::move(child)), handle_(std::move(handle)) {}
    const std::shared_ptr<PressableHandle>& handle() const { return handle_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const PressableScope&>(oldView).handle_ != handle_;
    }

private:
    std::shared_ptr<PressableHandle> handle_;
};

enum class Pose { idle, hovered, focused, pressed };

using S = ui::InteractionState;

class PressableState final : public ui::TickerProviderStateMixin<HvPressable> {
public:
    void initState() override {
        handle_ = std::make_shared<PressableHandle>();
        handle_->state = this;
        HvInputModality::ensureRegistered();
        ringVisible_ = std::make_shared<ui::ValueNotifier<bool>>(false);
        removeRingListener_ = ringVisible_->addListener([this] { reportFocusRing(); });
        states_ = states_.with(S::disabled, !view().pressable()).with(S::selected, view().props().selected.value_or(false));
        attachFocus();
        scale_ = std::make_shared<SpringValue>(*this, 1.0);
        opacity_ = std::make_shared<TimedValue>(*this, 1.0);
        pose_ = computePose();
        (void)scale_->jumpTo(scaleOn() ? scaleTarget(pose_) : 1.0);
        (void)opacity_->jumpTo(fadeOn() ? opacityTarget(pose_) : 1.0);
    }

    void didChangeDependencies() override {
        TickerProviderStateMixin::didChangeDependencies();
        const bool instant = animationsDisabledOf(context());
        scale_->setInstant(instant);
        opacity_->setInstant(instant);
    }

    void didUpdateView(const HvPressable& old) override {
        const auto& p = view().props();
        if (old.props().focusNode != p.focusNode) attachFocus();
        const bool enabled = view().pressable();
        if (old.pressable() != enabled) {
            states_ = states_.with(S::disabled, !enabled);
            if (!enabled) {
                const bool wasPressed = states_.has(S::pressed);
                longPressActive_ = false;
                states_ = states_.with(S::pressed, false).with(S::hovered, false);
                defer([wasPressed](PressableState& s) {
                    if (wasPressed && s.view().props().onPressedChanged) s.view().props().onPressedChanged(false);
                    if (s.view().pressable()) return;
                    s.reportHover(false);
                    s.releaseHoverHold();
                    s.releasePressHold();
                });
            } else if (inside_) {
                defer([](PressableState& s) {
                    if (!s.view().pressable() || !s.inside_) return;
                    s.holdAncestorsForHover();
                    s.recomputeHover();
                });
            }
        }
        states_ = states_.with(S::selected, p.selected.value_or(false));
        const bool oldScaleOn = old.props().motion != InteractionMotion::none && old.props().enableScale;
        const bool oldFadeOn = old.props().motion != InteractionMotion::none && old.props().enableFade;
        if (oldScaleOn != scaleOn()) (void)scale_->jumpTo(scaleOn() ? scaleTarget(pose_) : 1.0);
        if (oldFadeOn != fadeOn()) (void)opacity_->jumpTo(fadeOn() ? opacityTarget(pose_) : 1.0);
        updatePose();
    }

    void dispose() override {
        // Ancestors are released in a microtask, as a removal mid-frame must not rebuild them now.
        auto hover = std::move(heldHover_);
        auto press = std::move(heldPress_);
        heldHover_.reset();
        heldPress_.reset();
        if (hover || press) {
            ui::scheduleMicrotask([hover = std::move(hover), press = std::move(press)] {
                ui::runGuarded("pressable release", [&] {
                    if (hover) releaseHover(*hover);
                    if (press) releasePress(*press);
                });
            });
        }
        ui::runAndClear(removeFocusListener_);
        ui::runAndClear(removeRingListener_);
        ownedFocus_.reset();
        scale_->dispose();
        opacity_->dispose();
        handle_->state = nullptr;
        TickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool enabled = view().pressable();
        ui::ViewPtr result = p.builder ? p.builder(context, states_) : p.child;
        if (p.showFocusRing)
            result = ui::make<HvFocusRing>({.visible = ringVisible_, .focusRingRadius = p.focusRingRadius, .child = result});
        if (p.motion != InteractionMotion::none) {
            if (fadeOn()) result = ui::make<ui::FadeTransition>({.opacity = opacity_, .child = result});
            if (scaleOn()) result = ui::make<ui::ScaleTransition>({.scale = scale_, .child = result});
        }
        result = buildGestures(enabled, result);
        result = ui::make<ui::MouseRegion>({
            .onEnter = [this](const ui::PointerEnterEvent&) { pointerEntered(); },
            .onExit = [this](const ui::PointerExitEvent&) { pointerLeft(); },
            .cursor = cursor(enabled),
            .child = result,
        });
        result = ui::make<ui::FocusableActionDetector>({
            .enabled = enabled && p.canRequestFocus,
            .focusNode = focusNode(),
            .autofocus = p.autofocus,
            .actions = {ui::onIntent<ui::ActivateIntent>([this](const ui::ActivateIntent&) { activateFromKeyboard(); }),
                        ui::onIntent<ui::ButtonActivateIntent>(
                            [this](const ui::ButtonActivateIntent&) { activateFromKeyboard(); })},
            .onShowFocusHighlight = [this](bool show) { if (!show) ringVisible_->setValue(false); },
            .onFocusChange = [this](bool focused) { focusChanged(focused); },
            .includeFocusSemantics = false,
            .child = result,
        });
        if (!p.excludeFromSemantics) result = buildSemantics(enabled, result);
        return std::make_shared<PressableScope>(handle_, result);
    }

private:
    // ---- feedback ----
    bool scaleOn() const { return view().props().motion != InteractionMotion::none && view().props().enableScale; }
    bool fadeOn() const { return view().props().motion != InteractionMotion::none && view().props().enableFade; }
    double scaleTarget(Pose pose) const {
        const auto scales = interactionScalesOf(view().props().motion);
        if (pose == Pose::pressed) return scales.pressScale;
        if (pose == Pose::focused) return scales.focusScale;
        return 1.0;
    }
    double opacityTarget(Pose pose) const {
        return pose == Pose::pressed ? view().props().pressedOpacity.value_or(0.78) : 1.0;
    }
    Pose computePose() const {
        if (states_.has(S::disabled)) return Pose::idle;
        if (states_.has(S::pressed)) return Pose::pressed;
        if (states_.has(S::focused) && !pointerFocus_) return Pose::focused;
        if (states_.has(S::hovered)) return Pose::hovered;
        return Pose::idle;
    }
    void updatePose() {
        const Pose pose = computePose();
        if (pose == pose_) return;
        pose_ = pose;
        if (scaleOn()) {
            const double target = scaleTarget(pose);
            if (pose == Pose::pressed) {
                (void)scale_->animateTo(target, ui::milliseconds(90), hvInOutQuad);
            } else if (pose == Pose::idle) {
                (void)scale_->springTo(target, {.mass = 0.72, .stiffness = 300, .damping = 24});
            } else {
                (void)scale_->springTo(target, {.mass = 0.8, .stiffness = 240, .damping = 26});
            }
        }
        if (fadeOn())
            (void)opacity_->animateTo(opacityTarget(pose), ui::milliseconds(pose == Pose::pressed ? 90 : 140), hvInOutQuad);
    }
    void setStates(ui::InteractionStates states) {
        if (states == states_) return;
        setState([&] { states_ = states; });
        updatePose();
    }
    void writeState(S state, bool on) { setStates(states_.with(state, on)); }

    // ---- deferred work: runs only while the pressable lives ----
    template <class F>
    void defer(F f) {
        ui::scheduleMicrotask([weak = std::weak_ptr<PressableHandle>(handle_), f = std::move(f)] {
            auto handle = weak.lock();
            if (!handle || !handle->state || !handle->state->mounted()) return;
            ui::runGuarded("pressable", [&] { f(*handle->state); });
        });
    }

    // ---- nesting ----
    HeldList collectAncestors() const {
        HeldList out;
        context().visitAncestorElements([&](ui::Element& e) {
            if (const auto* scope = dynamic_cast<const PressableScope*>(&e.view())) out.push_back(scope->handle());
            return true;
        });
        return out;
    }
    static void releaseHover(const HeldList& held) {
        for (const auto& weak : held) {
            auto h = weak.lock();
            PressableState* s = h ? h->state : nullptr;
            if (!s || s->hoverHolds_ <= 0) continue;
            if (--s->hoverHolds_ == 0) s->recomputeHover();
        }
    }
    static void releasePress(const HeldList& held) {
        for (const auto& weak : held) {
            auto h = weak.lock();
            PressableState* s = h ? h->state : nullptr;
            if (s && s->pressHolds_ > 0) --s->pressHolds_;
        }
    }
    void holdAncestorsForHover() {
        if (heldHover_) return;
        heldHover_ = collectAncestors();
        for (const auto& weak : *heldHover_) {
            auto h = weak.lock();
            if (h && h->state && ++h->state->hoverHolds_ == 1) h->state->recomputeHover();
        }
    }
    void releaseHoverHold() {
        if (!heldHover_) return;
        HeldList held = std::move(*heldHover_);
        heldHover_.reset();
        releaseHover(held);
    }
    void holdAncestorsForPress() {
        if (heldPress_) return;
        heldPress_ = collectAncestors();
        for (const auto& weak : *heldPress_) {
            auto h = weak.lock();
            if (h && h->state && ++h->state->pressHolds_ == 1 && h->state->states_.has(S::pressed)) h->state->release();
        }
    }
    void releasePressHold() {
        if (!heldPress_) return;
        HeldList held = std::move(*heldPress_);
        heldPress_.reset();
        releasePress(held);
    }

    // ---- hover ----
    void pointerEntered() {
        inside_ = true;
        if (view().pressable()) holdAncestorsForHover();
        recomputeHover();
    }
    void pointerLeft() {
        inside_ = false;
        releaseHoverHold();
        recomputeHover();
    }
    void recomputeHover() {
        const bool hovered = inside_ && view().pressable() && hoverHolds_ == 0;
        writeState(S::hovered, hovered);
        reportHover(hovered);
    }
    void reportHover(bool hovered) {
        if (hovered == lastHover_) return;
        lastHover_ = hovered;
        if (view().props().onHoverChanged) view().props().onHoverChanged(hovered);
    }

    // ---- press ----
    void pressStart() {
        if (pressHolds_ >= 1) return;
        writeState(S::pressed, true);
        if (view().props().onPressedChanged) view().props().onPressedChanged(true);
        holdAncestorsForPress();
    }
    void release() {
        if (!states_.has(S::pressed)) return;
        writeState(S::pressed, false);
        if (view().props().onPressedChanged) view().props().onPressedChanged(false);
        releasePressHold();
    }
    void pressAction() {
        const auto& p = view().props();
        if (!view().tappable()) return;
        const auto cue = pressCueOf(p.sound, p.silent, p.role);
        const FeedbackPlayer* player = cue ? &HvFeedback::playerOf(context()) : nullptr;
        // Copies: the action may rebuild or remove this pressable.
        if (p.onTap) {
            auto onTap = p.onTap;
            onTap();
        } else if (p.link) {
            openHvLink(std::string(*p.link));
        }
        if (player) player->play(*cue);
    }
    void activateFromKeyboard() {
        if (!view().pressable()) return;
        pressStart();
        release();
        pressAction();
    }
    ui::ViewPtr buildGestures(bool enabled, ui::ViewPtr child) {
        const auto& p = view().props();
        if (!enabled)
            return ui::make<ui::GestureDetector>(
                {.behavior = ui::HitTestBehavior::opaque, .excludeFromSemantics = true, .child = std::move(child)});
        ui::GestureDetectorProps g{
            .onTapDown =
                [this](const ui::TapDownDetails& d) {
                    if (!view().pressable()) return;
                    if (d.kind == ui::PointerDeviceKind::mouse) focusFromPointer();
                    pressStart();
                },
            .onTapUp =
                [this](const ui::TapUpDetails& d) {
                    if (!view().pressable()) return;
                    if (!states_.has(S::pressed)) pressStart();
                    release();
                    const bool newTab = d.kind == ui::PointerDeviceKind::mouse &&
                                        (d.modifiers.control() || d.modifiers.meta());
                    // Nothing opens links in a new tab yet; the click still runs the action.
                    if (!newTab && !primaryFocusIsEditable()) focusFromPointer();
                    pressAction();
                },
            .onTapCancel =
                [this] {
                    defer([](PressableState& s) {
                        if (!s.longPressActive_) s.release();
                    });
                },
            .behavior = ui::HitTestBehavior::opaque,
            .excludeFromSemantics = true,
            .child = std::move(child),
        };
        if (p.onLongPress) {
            g.onLongPressStart = [this](const ui::LongPressStartDetails&) {
                if (!view().pressable()) return;
                longPressActive_ = true;
                if (!states_.has(S::pressed)) pressStart();
                if (view().props().onLongPress) view().props().onLongPress();
            };
            g.onLongPressEnd = [this](const ui::LongPressEndDetails&) { longPressEnded(); };
            g.onLongPressCancel = [this] { longPressEnded(); };
            g.longPressDuration = p.longPressDuration;
        }
        return ui::make<ui::GestureDetector>(std::move(g));
    }
    void longPressEnded() {
        if (!longPressActive_) return;
        longPressActive_ = false;
        release();
    }
    ui::MouseCursor cursor(bool enabled) const {
        const auto& p = view().props();
        if (p.cursorFor) return p.cursorFor(states_);
        if (p.mouseCursor) return *p.mouseCursor;
        return enabled ? ui::MouseCursor::click() : ui::MouseCursor::defer();
    }

    // ---- focus ----
    std::shared_ptr<ui::FocusNode> focusNode() {
        if (view().props().focusNode) return view().props().focusNode;
        if (!ownedFocus_) ownedFocus_ = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "HvPressable"});
        return ownedFocus_;
    }
    void attachFocus() {
        ui::runAndClear(removeFocusListener_);
        focus_ = focusNode();
        removeFocusListener_ = focus_->addListener([this] { focusNodeChanged(); });
        hasFocus_ = false;
        pointerFocus_ = false;
        ringVisible_->setValue(false);
        focusNodeChanged();
    }
    static bool primaryFocusIsEditable() {
        const ui::FocusNode* primary = ui::FocusManager::instance().primaryFocus();
        if (!primary || !primary->context()) return false;
        bool editable = dynamic_cast<const ui::EditableText*>(&primary->context()->view()) != nullptr;
        int depth = 0;
        primary->context()->visitAncestorElements([&](ui::Element& e) {
            if (dynamic_cast<const ui::EditableText*>(&e.view())) editable = true;
            return !editable && ++depth < 6;
        });
        return editable;
    }
    void focusFromPointer() {
        if (!view().props().canRequestFocus) return;
        auto node = focusNode();
        if (!node->canRequestFocus()) return;
        pointerFocus_ = true;
        node->requestFocus();
        defer([weakNode = std::weak_ptr<ui::FocusNode>(node)](PressableState& s) {
            auto n = weakNode.lock();
            if (n && n == s.focus_ && !n->hasFocus()) {
                s.pointerFocus_ = false;
                s.updatePose();
            }
        });
    }
    void focusChanged(bool focused) {
        writeState(S::focused, focused);
        if (view().props().onFocusChanged) view().props().onFocusChanged(focused);
    }
    void focusNodeChanged() {
        const bool focused = focus_->hasFocus();
        if (focused == hasFocus_) return;
        hasFocus_ = focused;
        if (focused) {
            const auto mode = ui::FocusManager::instance().highlightModeIfKnown();
            const bool traditional = !mode || *mode == ui::FocusHighlightMode::traditional;
            ringVisible_->setValue(!pointerFocus_ && traditional && HvInputModality::keyboard());
        } else {
            ringVisible_->setValue(false);
            pointerFocus_ = false;
        }
        updatePose();
    }
    void reportFocusRing() {
        if (!view().props().onFocusRingChanged) return;
        if (ui::Scheduler::instance().phase() == ui::SchedulerPhase::persistentCallbacks) {
            ui::Scheduler::instance().addPostFrameCallback(
                [weak = std::weak_ptr<PressableHandle>(handle_)](ui::Duration) {
                    auto h = weak.lock();
                    if (h && h->state && h->state->mounted())
                        ui::runGuarded("pressable focus ring", [&] { h->state->deliverFocusRing(); });
                });
            return;
        }
        deliverFocusRing();
    }
    void deliverFocusRing() {
        const bool visible = ringVisible_->value();
        if (visible == lastRingReported_ || !view().props().onFocusRingChanged) return;
        lastRingReported_ = visible;
        view().props().onFocusRingChanged(visible);
    }

    ui::ViewPtr buildSemantics(bool enabled, ui::ViewPtr child) {
        const auto& p = view().props();
        const bool tab = p.role == HvPressRole::tab;
        const bool checkable = p.role == HvPressRole::checkbox || p.role == HvPressRole::radio;
        return ui::make<ui::Semantics>({
            .container = true,
            .identifier = p.testId.value_or(""),
            .label = p.semanticsLabel.value_or(""),
            .hint = p.semanticsHint.value_or(""),
            .linkUrl = enabled && p.link ? *p.link : std::string(),
            .enabled = tab ? (p.onTap != nullptr) : enabled,
            .checked = checkable ? p.marked : std::nullopt,
            .toggled = p.role == HvPressRole::toggle ? p.marked : std::nullopt,
            .selected = tab ? std::optional<bool>(p.selected.value_or(false)) : p.selected,
            .button = p.role == HvPressRole::button,
            .link = p.role == HvPressRole::link || (enabled && p.link),
            .inMutuallyExclusiveGroup = p.role == HvPressRole::radio,
            .role = tab ? ui::SemanticsRole::tab : ui::SemanticsRole::none,
            .onTap = view().tappable() ? std::function<void()>([this] { pressAction(); }) : nullptr,
            .onLongPress = enabled ? p.onLongPress : nullptr,
            .child = std::move(child),
        });
    }

    std::shared_ptr<PressableHandle> handle_;
    ui::InteractionStates states_{};
    std::shared_ptr<SpringValue> scale_;
    std::shared_ptr<TimedValue> opacity_;
    std::shared_ptr<ui::FocusNode> ownedFocus_;
    std::shared_ptr<ui::FocusNode> focus_;
    ui::Remover removeFocusListener_;
    std::shared_ptr<ui::ValueNotifier<bool>> ringVisible_;
    ui::Remover removeRingListener_;
    bool lastRingReported_ = false;
    bool hasFocus_ = false;
    bool pointerFocus_ = false;
    Pose pose_ = Pose::idle;
    bool longPressActive_ = false;
    bool inside_ = false;
    bool lastHover_ = false;
    int hoverHolds_ = 0;
    int pressHolds_ = 0;
    std::optional<HeldList> heldHover_;
    std::optional<HeldList> heldPress_;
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
