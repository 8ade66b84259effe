#pragma once
// HvAnchoredPopupFrame: the frame of a popup anchored to a control, which may be drawn scaled or
// moved (a menu growing out of its button). Its content sees a media query of the popup's own size
// whose padding, view padding and view insets are the screen's, re-expressed in the popup's frame
// (anchoredPopupInsets): a popup drawn at half size under a 20-pixel top padding reads 10.
//
//   ui::make<HvAnchoredPopupFrame>({.transform = ui::Matrix4::diagonal3Values(0.5, 0.5), .child = menu});

#include "toolkit/painting/matrix4.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvAnchoredPopupFrameProps {
    // The popup's transform from its own coordinates to the screen's.
    ui::Matrix4 transform = ui::Matrix4::identity();
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvAnchoredPopupFrame final : public ui::StatelessView {
public:
    using Props = HvAnchoredPopupFrameProps;
    explicit HvAnchoredPopupFrame(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
