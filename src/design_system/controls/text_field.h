#pragma once
// HvTextField: the design-system framed text field: an optional upper-case label above a box of the
// scheme's input colour with a 1-pixel outline (the accent while focused, the danger colour with an
// error), an optional leading icon and trailing view, and a footer with a footer or error text and a
// length counter in UTF-16 units. The text lays out in the direction of its first strong character.
// Enter runs the submit action. Inside an HvTextSelectionScope a secondary click shows the
// application's text context menu (without Copy and Cut for obscured text).
//
//   ui::make<HvTextField>({.controller = query, .placeholder = translate("shared.search"),
//                          .leadingIcon = ui::icon(ui::Ionicon::search), .height = 42,
//                          .onSubmitted = [this](const std::string&) { search(); }, .testId = "find"});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/text_types.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/text_input_formatter.h"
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
    // Caption above the box (upper-cased); also the accessibility label without `semanticsLabel`.
    std::optional<std::string> label = std::nullopt;
    std::string placeholder = {};
    // Shown below the box when there is no error text.
    std::optional<std::string> footerText = std::nullopt;
    // Shown below the box in the danger colour; a non-empty one turns the outline to danger too.
    std::optional<std::string> errorText = std::nullopt;
    std::optional<ui::IconData> leadingIcon = std::nullopt;
    // The square box the leading icon is centred in.
    double leadingIconBoxSize = 32;
    double leadingIconSize = 18;
    // A trailing view inside the box (clear buttons, eye toggles, units) in a box of `suffixSize`.
    ui::ViewPtr suffix = nullptr;
    ui::Size suffixSize = {32, 32};
    bool enabled = true;
    bool multiline = false;
    // Visible lines of a multiline field.
    int lines = 4;
    // Box height of a single-line field (absent: as tall as the text needs).
    std::optional<double> height = std::nullopt;
    // Limit in UTF-16 code units.
    std::optional<int> maxLength = std::nullopt;
    // Shows "length/limit" in the footer (only with `maxLength`).
    bool showCounter = false;
    ui::TextAlign textAlign = ui::TextAlign::start;
    bool obscureText = false;
    HvTextCapitalization capitalization = HvTextCapitalization::none;
    bool autofocus = false;
    // Applied before the length limit.
    std::vector<std::shared_ptr<const ui::TextInputFormatter>> inputFormatters = {};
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
