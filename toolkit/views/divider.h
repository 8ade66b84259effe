#pragma once
// Dividers: a thin line across the available width (Divider) or height (VerticalDivider), centred in
// a band of its own extent.
//
//   make<Divider>({.height = 1, .color = hairline})               // a 1 px line and nothing around it
//   make<VerticalDivider>({.width = 24, .indent = 4, .endIndent = 4})

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/views/view.h"

namespace ui {

// A divider's colour when it names none: black at 12 % opacity.
inline constexpr Color kDefaultDividerColor{0x1F000000};

struct DividerProps {
    // The extent of the band the line is centred in.
    double height = 16;
    double thickness = 1;
    // Space before the line's start and after its end (start and end follow the text direction).
    double indent = 0;
    double endIndent = 0;
    Color color = kDefaultDividerColor;
    Key key = {};
};
class Divider final : public StatelessView {
public:
    using Props = DividerProps;
    explicit Divider(Props props) : StatelessView(props.key), props_(props) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct VerticalDividerProps {
    double width = 16;
    double thickness = 1;
    // Space above and below the line.
    double indent = 0;
    double endIndent = 0;
    Color color = kDefaultDividerColor;
    Key key = {};
};
class VerticalDivider final : public StatelessView {
public:
    using Props = VerticalDividerProps;
    explicit VerticalDivider(Props props) : StatelessView(props.key), props_(props) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Divider);
UI_EXTERN_MAKE(VerticalDivider);

}  // namespace ui
