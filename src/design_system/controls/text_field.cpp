#include "src/design_system/controls/text_field.h"

#include "src/design_system/controls/text_context_menu.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/text_selection_scope.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/icons/hv_icon.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

constexpr double kHorizontalPadding = 10;
constexpr double kIconInset = 4;

class HvTextFieldState final : public ui::State<HvTextField> {
public:
    void initState() override {
        ownController_ = std::make_shared<ui::TextEditingController>();
        ownFocus_ = std::make_shared<ui::FocusNode>();
        listenToFocus();
    }

    void didUpdateView(const HvTextField& oldView) override {
        if (oldView.props().focusNode != view().props().focusNode) listenToFocus();
    }

    void dispose() override {
        if (removeFocusListener_) removeFocusListener_();
        closeMenu();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const HvTextFieldProps& p = view().props();
        const HvColorScheme scheme = HvColorScheme::of(context);
        const ui::TextStyle base = HvTextTheme::of(context).base().merge(ui::TextStyle{.color = scheme.textPrimary});
        // Registers the dependency, so that the field follows the scope appearing or going.
        inSelectionScope_ = HvTextSelectionScope::maybeOf(context) != nullptr;

        ui::ViewPtr editable = ui::make<ui::EditableText>({
            .controller = controller(),
            .focusNode = focusNode(),
            .style = base,
            .placeholder = p.placeholder,
            .placeholderStyle = ui::TextStyle{.color = scheme.textMuted},
            .autofocus = p.autofocus,
            .textAlign = p.textAlign,
            .cursorColor = scheme.accent,
            .onChanged = p.onChanged,
            .onSubmitted = p.onSubmitted,
            .onContextMenu = [this](const ui::TextContextMenuRequest& request) { showMenu(request); },
            .identifier = p.testId.value_or(""),
        });
        if (p.semanticsLabel && *p.semanticsLabel != p.placeholder) {
            editable = ui::make<ui::Semantics>({.container = true, .label = *p.semanticsLabel, .child = editable});
        }

        std::vector<ui::ViewPtr> children;
        if (p.leadingIcon) {
            children.push_back(ui::make<ui::SizedBox>({
                .width = p.leadingIconBoxSize,
                .height = p.leadingIconBoxSize,
                .child = ui::make<ui::Center>({.child = ui::make<HvIcon>({.icon = *p.leadingIcon,
                                                                          .size = p.leadingIconSize,
                                                                          .color = scheme.textSecondary})}),
            }));
        }
        children.push_back(ui::make<ui::Expanded>({.child = editable}));

        ui::ViewPtr row = ui::make<ui::Padding>({
            .padding = ui::EdgeInsetsDirectional::only(p.leadingIcon ? kIconInset : kHorizontalPadding, 0,
                                                       kHorizontalPadding, 0),
            .child = ui::make<ui::Row>({.children = std::move(children)}),
        });
        const bool focused = focusNode()->hasFocus();
        ui::ViewPtr box = ui::make<ui::DecoratedBox>({
            .decoration = ui::BoxDecoration::make(
                {.color = scheme.input, .border = ui::Border::all(focused ? scheme.focusRing : scheme.border, 1)}),
            .child = row,
        });
        return ui::make<ui::SizedBox>({.height = p.height, .child = box});
    }

private:
    std::shared_ptr<ui::TextEditingController> controller() const {
        return view().props().controller ? view().props().controller : ownController_;
    }
    std::shared_ptr<ui::FocusNode> focusNode() const {
        return view().props().focusNode ? view().props().focusNode : ownFocus_;
    }

    void listenToFocus() {
        if (removeFocusListener_) removeFocusListener_();
        removeFocusListener_ = focusNode()->addListener([this] { setState(); });
    }

    void showMenu(const ui::TextContextMenuRequest& request) {
        closeMenu();
        if (!inSelectionScope_) return;
        menu_ = showHvTextContextMenu(context(), request);
    }

    void closeMenu() {
        if (menu_) menu_->remove();
        menu_ = nullptr;
    }

    std::shared_ptr<ui::TextEditingController> ownController_;
    std::shared_ptr<ui::FocusNode> ownFocus_;
    ui::Remover removeFocusListener_;
    std::shared_ptr<ui::OverlayEntry> menu_;
    bool inSelectionScope_ = false;
};

}  // namespace

HvTextField::HvTextField(Props p)
    : StatefulView(p.key.isNull() && p.testId ? ui::Key(ui::ValueKey(*p.testId)) : p.key), props_(std::move(p)) {}

std::unique_ptr<ui::StateBase> HvTextField::createState() const {
    return std::make_unique<HvTextFieldState>();
}

}  // namespace hv
