#include "src/design_system/controls/bare_text_input.h"

#include "src/design_system/controls/text_context_menu.h"
#include "src/design_system/controls/utf16_length_limit.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/text_selection_scope.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text_editing_controller.h"

namespace hv {

namespace {

class BareTextInputState final : public ui::State<HvBareTextInput> {
public:
    void initState() override { ownFocus_ = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "HvBareTextInput"}); }
    void didUpdateView(const HvBareTextInput&) override { resync(); }
    void dispose() override {
        alive_.kill();
        if (menu_) menu_->remove();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const HvColorScheme scheme = HvColorScheme::of(context);
        const ui::Color cursor = p.cursorColor.value_or(accentColorOf(context));
        inSelectionScope_ = HvTextSelectionScope::maybeOf(context) != nullptr;
        ui::TextInputFormatters formatters = p.inputFormatters;
        if (p.maxLength) formatters.push_back(std::make_shared<Utf16LengthLimitingFormatter>(*p.maxLength));
        ui::ViewPtr result = ui::make<ui::EditableText>({
            .controller = controller(),
            .focusNode = focusNode(),
            .style = p.style,
            .placeholder = p.placeholder.value_or(""),
            .placeholderStyle = ui::TextStyle{.color = scheme.textMuted},
            .readOnly = !p.enabled,
            .autofocus = p.autofocus,
            .inputFormatters = std::move(formatters),
            .cursorColor = cursor,
            .selectionColor = cursor.withOpacity(0.35),
            .cursorBlinks = false,
            .onChanged = [this](const std::string& text) { changed(text); },
            .onSubmitted = p.onSubmitted,
            .onContextMenu = [this](const ui::TextContextMenuRequest& request) { showMenu(request); },
            .identifier = p.testId.value_or(""),
        });
        if (!(p.padding == ui::EdgeInsets{})) result = ui::make<ui::Padding>({.padding = p.padding, .child = result});
        if (p.decoration) result = ui::make<ui::DecoratedBox>({.decoration = p.decoration, .child = result});
        if (p.height) result = ui::make<ui::SizedBox>({.height = p.height, .child = result});
        if (!p.enabled && p.disabledOpacity < 1) {
            result = ui::make<HvLayerOpacity>(
                {.opacity = p.disabledOpacity, .insets = ui::EdgeInsets::symmetric(24, 8), .child = result});
        }
        result = ui::make<ui::MouseRegion>(
            {.cursor = p.enabled ? ui::MouseCursor::text() : ui::MouseCursor::basic(), .child = result});
        result = ui::make<ui::GestureDetector>({.onTap = p.enabled ? std::function<void()>([this] { requestKeyboard(); }) : nullptr,
                                                .behavior = ui::HitTestBehavior::opaque,
                                                .child = result});
        if (p.semanticsLabel) result = ui::make<ui::Semantics>({.container = true, .label = *p.semanticsLabel, .child = result});
        return result;
    }

private:
    std::shared_ptr<ui::TextEditingController> controller() {
        if (view().props().controller) return view().props().controller;
        if (!ownController_) {
            ownController_ = std::make_shared<ui::TextEditingController>();
            ownController_->setText(view().props().value);
        }
        return ownController_;
    }
    std::shared_ptr<ui::FocusNode> focusNode() const {
        return view().props().focusNode ? view().props().focusNode : ownFocus_;
    }

    void changed(const std::string& text) {
        if (view().props().onChanged) view().props().onChanged(text);
        // After the frame the caller has decided what the text is.
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (token && mounted()) resync();
        });
        ui::Scheduler::instance().scheduleFrame();
    }

    // Brings the owned text back in line with the caller's value.
    void resync() {
        const auto& p = view().props();
        if (p.controller) return;
        auto c = controller();
        if (c->text() == p.value) return;
        const ui::TextEditingValue target = ui::TextEditingValue::fromUtf8(p.value);
        const ui::TextSelection current = c->value().selection;
        ui::TextSelection selection = ui::TextSelection::collapsed(target.length());
        if (p.resync == HvBareTextResync::keepSelection && current.baseOffset >= 0 && current.extentOffset >= 0 &&
            current.baseOffset <= target.length() && current.extentOffset <= target.length()) {
            selection = current;
        }
        c->setValue(ui::TextEditingValue{.text = target.text, .selection = selection});
    }

    void requestKeyboard() {
        auto c = controller();
        if (!c->value().selection.isValid()) c->setSelection(ui::TextSelection::collapsed(c->value().length()));
        focusNode()->requestFocus();
    }

    void showMenu(const ui::TextContextMenuRequest& request) {
        if (menu_) menu_->remove();
        menu_ = nullptr;
        if (inSelectionScope_) menu_ = showHvTextContextMenu(context(), request);
    }

    std::shared_ptr<ui::TextEditingController> ownController_;
    std::shared_ptr<ui::FocusNode> ownFocus_;
    std::shared_ptr<ui::OverlayEntry> menu_;
    bool inSelectionScope_ = false;
    ui::Liveness alive_{};
};

}  // namespace

HvBareTextInput::HvBareTextInput(Props p)
    : StatefulView(p.key.isNull() && p.testId ? ui::Key(ui::ValueKey(*p.testId)) : p.key), props_(std::move(p)) {}

std::unique_ptr<ui::StateBase> HvBareTextInput::createState() const { return std::make_unique<BareTextInputState>(); }

}  // namespace hv
