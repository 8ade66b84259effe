#pragma once
// HvPressable: the press, hover and focus behaviour under every clickable element of the design
// system. It tracks the hovered and pressed states (a mouse region and a tap recogniser), dims its
// content while pressed, plays the press's sound cue on the feedback player of its place (silent outside
// HvFeedback), runs its tap callback or opens its link, and describes itself to accessibility with its
// role, label, selection and identifier.
//
//   ui::make<HvPressable>({.onTap = save, .sound = SoundEffect::confirm, .testId = "roster-save",
//                          .builder = [](ui::BuildContext&, ui::InteractionStates s) { return face(s); }});

#include <functional>
#include <optional>
#include <string>

#include "src/services/sound/sound_cues.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvPressRole { button, link, tab, none };
enum class InteractionMotion { button, subtle };

// Opens a link target of a pressable (an in-app path or an http(s) address). The navigation installs
// its own handler; the default opens http and https addresses in the browser.
using HvLinkHandler = std::function<void(const std::string& link)>;
HvLinkHandler setHvLinkHandler(HvLinkHandler handler);
void openHvLink(const std::string& link);

struct HvPressableProps {
    // None: not pressable (also when `enabled` is false).
    std::function<void()> onTap = nullptr;
    std::optional<std::string> link = std::nullopt;
    bool enabled = true;
    // How long the pressed look stays at least after a quick tap.
    ui::Duration pressDuration = ui::milliseconds(120);
    InteractionMotion motion = InteractionMotion::button;
    // Opacity of the content while pressed (0.78 when absent).
    std::optional<double> pressedOpacity = std::nullopt;
    std::optional<SoundEffect> sound = std::nullopt;
    HvPressRole role = HvPressRole::button;
    std::optional<bool> selected = std::nullopt;
    std::optional<std::string> semanticsLabel = std::nullopt;
    ui::HitTestBehavior behavior = ui::HitTestBehavior::deferToChild;
    std::optional<std::string> testId = std::nullopt;
    // The content for the current interaction states; `child` when absent.
    std::function<ui::ViewPtr(ui::BuildContext&, ui::InteractionStates)> builder = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPressable final : public ui::StatefulView {
public:
    using Props = HvPressableProps;
    explicit HvPressable(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    bool pressable() const { return props_.enabled && (props_.onTap || props_.link); }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
