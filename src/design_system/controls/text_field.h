#pragma once
// HvTextField: the design-system one-line text field: an EditableText in a box of the scheme's input
// colour with a 1-pixel border (the focus ring colour while focused), an optional leading icon centred
// in a box of its own, the design-system base text style in the scheme's primary text colour and the
// placeholder in its muted colour. Enter runs the submit action. Inside an HvTextSelectionScope a
// secondary click shows the application's text context menu.
//
//   ui::make<HvTextField>({.controller = query, .placeholder = translate("shared.search"),
//                          .leadingIcon = ui::icon(ui::Ionicon::search), .height = 42,
//                          .onSubmitted = [this](const std::string&) { search(); }, .testId = "find"});

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/painting/text_types.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/view.h"

namespace ui {
class TextEditingController;
class FocusNode;
}

namespace hv {

// How the platform keyboard capitalises what is typed. Desktop keyboards type what is pressed, so
// this is carried for the platforms that honour it and changes nothing here.
enum class HvTextCapitalization { none, sentences, words, characters };

struct HvTextFieldProps {
    // Absent: the field keeps its own.
    std::shared_ptr<ui::TextEditingController> controller = nullptr;
    // Absent: the field keeps its own.
    std::shared_ptr<ui::FocusNode> focusNode = nullptr;
    std::string placeholder = {};
    std::optional<ui::IconData> leadingIcon = std::nullopt;
    // The square box the leading icon is centred in.
    double leadingIconBoxSize = 32;
    double leadingIconSize = 18;
    // Absent: as tall as the text needs.
    std::optional<double> height = std::nullopt;
    ui::TextAlign textAlign = ui::TextAlign::start;
    HvTextCapitalization capitalization = HvTextCapitalization::none;
    bool autofocus = false;
    std::function<void(const std::string&)> onChanged = nullptr;
    std::function<void(const std::string&)> onSubmitted = nullptr;
    // Absent: the placeholder names the field for assistive technology.
    std::optional<std::string> semanticsLabel = std::nullopt;
    // The semantics identifier tests find the field by (also the view's key).
    std::optional<std::string> testId = std::nullopt;
    ui::Key key = {};
};

class HvTextField final : public ui::StatefulView {
public:
    using Props = HvTextFieldProps;
    explicit HvTextField(Props p);
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
