#pragma once
// HvCutLineDivider: the horizontal section divider, a hairline across the available width ended by a
// small dot at each end, with an optional label in the middle on a cut-corner plate (pill) or between
// two angle brackets (brackets). With a tap handler the label is a button (screens collapse or expand
// the section below with it) that reports its expanded state. Lines and dots land on whole device
// pixels at every scale.
//
//   ui::make<HvCutLineDivider>({.label = "Youth", .variant = HvCutLineDividerVariant::pill,
//                               .onPressed = toggle, .expanded = open});

#include <functional>
#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvCutLineDividerVariant { pill, brackets };

struct HvCutLineDividerProps {
    std::optional<std::string> label = std::nullopt;
    // Shown instead of the text label.
    ui::ViewPtr labelView = nullptr;
    HvCutLineDividerVariant variant = HvCutLineDividerVariant::pill;
    std::function<void()> onPressed = nullptr;
    std::optional<bool> expanded = std::nullopt;
    // The accent colour when absent.
    std::optional<ui::Color> lineColor = std::nullopt;
    std::optional<ui::Color> plateColor = std::nullopt;
    std::optional<ui::Color> borderColor = std::nullopt;
    double borderWidth = 1.5;
    double cut = 10;
    double endSize = 8;
    double lineThickness = 1;
    std::optional<ui::TextStyle> labelStyle = std::nullopt;
    std::optional<ui::EdgeInsets> labelPadding = std::nullopt;
    ui::Key key = {};
};

class HvCutLineDivider final : public ui::StatelessView {
public:
    using Props = HvCutLineDividerProps;
    explicit HvCutLineDivider(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
