#pragma once
// Icons drawn from an icon font ("Ionicons", "Feather"): one glyph in a square of the icon size, centred,
// coloured and sized by the Icon's own values or else the ambient IconTheme. Icons follow the text scaler
// only when the icon theme says so (applyTextScaling); by default they keep their size.

#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/view.h"

namespace ui {

struct IconData {
    char32_t codePoint = 0;
    std::string fontFamily = {};
    // Mirror the glyph in right-to-left text (arrows that point "forward").
    bool matchTextDirection = false;
    bool operator==(const IconData&) const = default;
};

struct IconProps {
    // Absent: an empty square of the icon size.
    std::optional<IconData> icon = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<Color> color = std::nullopt;
    std::optional<std::string> semanticLabel = std::nullopt;
    std::optional<TextDirection> textDirection = std::nullopt;
    Key key = {};
};

class Icon final : public StatelessView {
public:
    using Props = IconProps;
    explicit Icon(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Icon);

}  // namespace ui
