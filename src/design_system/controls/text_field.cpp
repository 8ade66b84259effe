#include "src/design_system/controls/text_field.h"

#include "src/design_system/controls/text_context_menu.h"
#include "src/design_system/controls/utf16_length_limit.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/views/text.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/text_editing_controller.h"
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
        const bool focused = p.enabled && focusNode()->hasFocus();
        const ui::Color accent = accentColorOf(context);

        ui::TextInputFormatters formatters = p.inputFormatters;
        if (p.maxLength) formatters.push_back(std::make_shared<Utf16LengthLimitingFormatter>(*p.maxLength));
        ui::ViewPtr editable = ui::make<ui::EditableText>({
            .controller = controller(),
            .focusNode = focusNode(),
            .style = base,
            .placeholder = p.placeholder,
            .placeholderStyle = ui::TextStyle{.color = scheme.textMuted},
            .multiline = p.multiline,
            .minLines = p.multiline ? p.lines : 1,
            .maxLines = p.multiline ? std::optional<int>(p.lines) : std::nullopt,
            .obscureText = p.obscureText,
            .readOnly = !p.enabled,
            .autofocus = p.autofocus,
            .inputFormatters = std::move(formatters),
            .textAlign = p.textAlign,
            .cursorColor = scheme.accent,
            .onChanged = p.onChanged,
            .onSubmitted = p.onSubmitted,
            .onContextMenu = [this](const ui::TextContextMenuRequest& request) { showMenu(request); },
            .identifier = p.testId.value_or(""),
        });
        const std::optional<std::string> label = p.semanticsLabel ? p.semanticsLabel : p.label;
        if (label && *label != p.placeholder) {
            editable = ui::make<ui::Semantics>({.container = true, .label = *label, .child = editable});
        }

        std::vector<ui::ViewPtr> children;
        if (p.leadingIcon) {
            children.push_back(ui::make<ui::SizedBox>({
                .width = p.leadingIconBoxSize,
                .height = p.leadingIconBoxSize,
                .child = ui::make<ui::Center>({.child = ui::make<HvIcon>({.icon = *p.leadingIcon,
                                                                          .size = p.leadingIconSize,
                                                                          .color = focused ? accent : scheme.textMuted})}),
            }));
        }
        children.push_back(ui::make<ui::Expanded>({.child = editable}));
        if (p.suffix) {
            children.push_back(ui::make<ui::ExcludeFocus>({.excluding = !p.enabled,
                                                           .child = ui::make<ui::SizedBox>({.width = p.suffixSize.width,
                                                                                            .height = p.suffixSize.height,
                                                                                            .child = p.suffix})}));
        }

        ui::ViewPtr row = ui::make<ui::Padding>({
            .padding = ui::EdgeInsetsDirectional::only(p.leadingIcon ? kIconInset : kHorizontalPadding, 0,
                                                       p.suffix ? 8 : kHorizontalPadding, 0),
            .child = ui::make<ui::Row>({.children = std::move(children)}),
        });
        const bool hasError = p.errorText && !p.errorText->empty();
        const ui::Color outline = hasError ? scheme.danger : focused ? accent : scheme.border;
        ui::ViewPtr box = ui::make<ui::DecoratedBox>({
            .decoration = ui::BoxDecoration::make({.color = scheme.input, .border = ui::Border::all(outline, 1)}),
            .child = row,
        });
        const std::optional<double> height =
            p.multiline ? std::optional<double>((p.lines - 1) * 20.0 + 42) : p.height;
        box = ui::make<ui::SizedBox>({.height = height, .child = box});
        if (!p.enabled) box = ui::make<ui::IgnorePointer>({.child = ui::make<ui::Opacity>({.opacity = 0.4, .child = box})});

        const bool counter = p.showCounter && p.maxLength;
        if (!p.label && !p.errorText && !p.footerText && !counter) return box;
        std::vector<ui::ViewPtr> column;
        if (p.label) {
            column.push_back(ui::make<ui::Text>({.data = upperCaseUnicode(*p.label),
                                                 .style = ui::TextStyle{.color = scheme.textMuted,
                                                                        .fontFamily = "RedHatDisplay",
                                                                        .fontSize = 10,
                                                                        .fontWeight = ui::FontWeight::w700,
                                                                        .letterSpacing = 0.5}}));
            column.push_back(ui::make<ui::SizedBox>({.height = 6}));
        }
        column.push_back(box);
        if (p.errorText || p.footerText || counter) {
            column.push_back(ui::make<ui::SizedBox>({.height = 4}));
            column.push_back(footer(scheme, counter));
        }
        return ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                     .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                     .children = std::move(column)});
    }

private:
    ui::ViewPtr footer(const HvColorScheme& scheme, bool counter) {
        const HvTextFieldProps& p = view().props();
        const bool isError = p.errorText.has_value();
        const std::optional<std::string>& text = isError ? p.errorText : p.footerText;
        std::vector<ui::ViewPtr> row;
        if (!text) {
            row.push_back(ui::make<ui::Spacer>({}));
        } else {
            row.push_back(ui::make<ui::Expanded>(
                {.child = ui::make<ui::Text>({.data = *text,
                                            .style = ui::TextStyle{.color = isError ? scheme.danger : scheme.textMuted,
                                                                   .fontFamily = "RedHatDisplay",
                                                                   .fontSize = 10,
                                                                   .fontWeight = isError ? ui::FontWeight::w700
                                                                                         : ui::FontWeight::w600}})}));
        }
        if (counter) {
            const int limit = *p.maxLength;
            const ui::TextStyle style{.color = scheme.textMuted, .fontFamily = "RedHatDisplay", .fontSize = 10,
                                      .fontWeight = ui::FontWeight::w700};
            row.push_back(ui::make<ui::ListenableBuilder>({
                .listenable = controller(),
                .builder = [controller = controller(), limit, style](ui::BuildContext&, const ui::ViewPtr&) -> ui::ViewPtr {
                    const std::string count = std::to_string(controller->value().length()) + "/" + std::to_string(limit);
                    return ui::make<ui::Text>({.data = count, .style = style});
                },
            }));
        }
        return ui::make<ui::Row>({.spacing = 8, .children = std::move(row)});
    }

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
        ui::TextContextMenuRequest offered = request;
        // Obscured text (a password) never leaves the field through the menu.
        if (view().props().obscureText) offered.canCopy = offered.canCut = false;
        menu_ = showHvTextContextMenu(context(), offered);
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
