#pragma once
// HvPressable: the press, hover and focus behaviour under every clickable element of the design
// system. It turns pointer, keyboard and focus input into interaction states (disabled, hovered,
// focused, pressed, selected), runs the tap and long-press actions (a tap plays its sound cue after the
// action), gives press feedback (a spring scale and a timed fade), draws the focus ring for keyboard
// focus only, sets the cursor and describes the element to accessibility. Nested pressables cooperate:
// only the innermost one under the pointer shows hover and press.
//
//   ui::make<HvPressable>({.onTap = save, .sound = SoundEffect::confirm, .testId = "roster-save",
//                          .builder = [](ui::BuildContext&, ui::InteractionStates s) { return face(s); }});

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/services/sound/sound_cues.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/mouse_tracking.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/key.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvPressRole { none, button, link, tab, checkbox, radio, toggle };

// Which scale pair the press feedback uses; `none` switches scale and fade off.
enum class InteractionMotion { button, subtle, row, icon, none };
struct InteractionScales {
    double focusScale;
    double pressScale;
};
InteractionScales interactionScalesOf(InteractionMotion motion);

// The sound cue a tap plays: none when silent, else the given cue, else the role's.
std::optional<SoundEffect> pressCueOf(std::optional<SoundEffect> sound, bool silent, HvPressRole role);

// Process-wide memory of the last input kind: a key-down without Control, Alt or Meta marks the
// keyboard, any pointer-down clears it. Decides whether gaining focus shows the focus ring.
class HvInputModality {
public:
    static bool keyboard();
    // Registers the key handler (once) and the global pointer route (once per process).
    static void ensureRegistered();
    static void setKeyboardForTesting(bool keyboard);
};

// Opens a link target of a pressable (an in-app path or an http(s) address). The navigation installs
// its own handler; the default opens http and https addresses in the browser.
using HvLinkHandler = std::function<void(const std::string& link)>;
HvLinkHandler setHvLinkHandler(HvLinkHandler handler);
void openHvLink(const std::string& link);

struct HvPressableProps {
    std::function<void()> onTap = nullptr;
    // A link opened by a tap when there is no `onTap`; also the link of the semantics node.
    std::optional<std::string> link = std::nullopt;
    // False disables the element whatever its callbacks.
    bool enabled = true;
    std::function<void()> onLongPress = nullptr;
    ui::Duration longPressDuration = ui::milliseconds(500);
    std::function<void(bool)> onPressedChanged = nullptr;
    std::function<void(bool)> onHoverChanged = nullptr;
    std::function<void(bool)> onFocusChanged = nullptr;
    std::function<void(bool)> onFocusRingChanged = nullptr;
    InteractionMotion motion = InteractionMotion::button;
    // Opacity of the content while pressed (0.78 when absent).
    std::optional<double> pressedOpacity = std::nullopt;
    bool enableFade = true;
    bool enableScale = true;
    // The tap's sound cue; when absent the cue follows the role.
    std::optional<SoundEffect> sound = std::nullopt;
    bool silent = false;
    HvPressRole role = HvPressRole::button;
    std::optional<bool> selected = std::nullopt;
    // Ticked state of a checkbox or radio, on state of a toggle.
    std::optional<bool> marked = std::nullopt;
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<std::string> semanticsHint = std::nullopt;
    bool excludeFromSemantics = false;
    // The cursor over the element; `cursorFor` resolves it from the states when given.
    std::optional<ui::MouseCursor> mouseCursor = std::nullopt;
    std::function<ui::MouseCursor(ui::InteractionStates)> cursorFor = nullptr;
    // Supplied by the owner; otherwise the pressable owns one.
    std::shared_ptr<ui::FocusNode> focusNode = nullptr;
    bool autofocus = false;
    bool canRequestFocus = true;
    double focusRingRadius = 0;
    bool showFocusRing = true;
    ui::HitTestBehavior behavior = ui::HitTestBehavior::opaque;
    // The stable element key: the string key of the subtree and the semantics identifier.
    std::optional<std::string> testId = std::nullopt;
    // The content for the current interaction states; `child` when absent.
    std::function<ui::ViewPtr(ui::BuildContext&, ui::InteractionStates)> builder = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPressable final : public ui::StatefulView {
public:
    using Props = HvPressableProps;
    // Keyed by `testId` unless a key is given, so tests and tools find the element by it.
    explicit HvPressable(Props p) : StatefulView(keyOf(p)), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    // Enabled: a tap, a long press or a link to run, and not switched off.
    bool pressable() const { return props_.enabled && (props_.onTap || props_.onLongPress || props_.link); }
    bool tappable() const { return props_.enabled && (props_.onTap || props_.link); }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    static ui::Key keyOf(const Props& p) {
        if (p.key || !p.testId) return p.key;
        return ui::ValueKey<std::string>(*p.testId);
    }
    Props props_;
};

}  // namespace hv
