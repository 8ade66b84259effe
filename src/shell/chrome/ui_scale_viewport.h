#pragma once
// Lays the whole application out at the interface scale the manager chose and draws it scaled to the
// window: at 130 percent a 1300 logical pixel wide window lays its content out 1000 wide. The content
// sees the window size, paddings, insets and pixel ratio of that layout (so a 60 pixel keyboard inset at
// 120 percent reaches it as 50). Percentages outside 80 to 130 are held at the nearest end, in steps of
// five.
//
//   make<UiScaleViewport>({.percent = ref.watch(uiScaleProvider), .child = app});

#include "toolkit/views/view.h"

namespace hv {

struct UiScaleViewportProps {
    int percent = 100;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class UiScaleViewport final : public ui::StatelessView {
public:
    using Props = UiScaleViewportProps;
    explicit UiScaleViewport(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
