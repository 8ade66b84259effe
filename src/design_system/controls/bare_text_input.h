#pragma once
// HvBareTextInput: a single-line input without a frame, label or footer; the caller draws what
// surrounds it. It is controlled: the caller holds `value`, hears of every edit through `onChanged`
// and decides what the text becomes; after the frame the input brings its text back in line with
// `value` (a caller that rejects or rewrites an edit is obeyed). With its own controller the caller
// keeps full control and `value` rewrites nothing.
//
//   ui::make<HvBareTextInput>({.value = hex, .onChanged = [this](const std::string& t) { setHex(upper(t)); },
//                              .maxLength = 7, .resync = HvBareTextResync::keepSelection, .testId = "hex"});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/text_input_formatter.h"
#include "toolkit/views/view.h"

namespace ui {
class TextEditingController;
class FocusNode;
}  // namespace ui

namespace hv {

// Where the caret goes when the text is brought back in line with the caller's value.
enum class HvBareTextResync { caretToEnd, keepSelection };

struct HvBareTextInputProps {
    std::string value = {};
    std::function<void(const std::string&)> onChanged = nullptr;
    ui::TextStyle style = {};
    std::optional<std::string> placeholder = std::nullopt;
    // Absent: the context's accent.
    std::optional<ui::Color> cursorColor = std::nullopt;
    // Limit in UTF-16 code units.
    std::optional<int> maxLength = std::nullopt;
    bool enabled = true;
    double disabledOpacity = 1;
    ui::DecorationPtr decoration = nullptr;
    ui::EdgeInsets padding = {};
    std::optional<double> height = std::nullopt;
    HvBareTextResync resync = HvBareTextResync::caretToEnd;
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    // When given, `value` never rewrites the text.
    std::shared_ptr<ui::TextEditingController> controller = nullptr;
    std::shared_ptr<ui::FocusNode> focusNode = nullptr;
    bool autofocus = false;
    // Applied before the length limit.
    std::vector<std::shared_ptr<const ui::TextInputFormatter>> inputFormatters = {};
    std::function<void(const std::string&)> onSubmitted = nullptr;
    ui::Key key = {};
};

class HvBareTextInput final : public ui::StatefulView {
public:
    using Props = HvBareTextInputProps;
    explicit HvBareTextInput(Props p);
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
