#include "src/design_system/controls/anchored_popup_placement.h"

#include <algorithm>

namespace hv {

AnchoredPopupPlacement placeAnchoredPopup(const AnchoredPopupRequest& r) {
    constexpr double least = 1;
    const double minLeft = r.safe.left + kPopupScreenMargin;
    const double rightMargin = r.safe.right + kPopupScreenMargin;
    const double width = std::min(r.width, std::max(r.area.width - minLeft - rightMargin, least));
    const double wantedLeft = r.alignEnd ? r.anchorOrigin.dx + r.anchor.width - width : r.anchorOrigin.dx;
    const double maxLeft = std::max(minLeft, r.area.width - rightMargin - width);
    // maxLeft is at least minLeft, so the bounds never cross.
    const double left = std::clamp(wantedLeft, minLeft, maxLeft);

    const double want = std::min(r.maxHeight, r.preferredHeight.value_or(r.maxHeight));
    const double below = r.area.height - (r.safe.bottom + kPopupScreenMargin) - r.anchorOrigin.dy - r.anchor.height -
                         kPopupAnchorGap;
    const double above = r.anchorOrigin.dy - (r.safe.top + kPopupScreenMargin) - kPopupAnchorGap;
    const bool openAbove = below < want && below < above;
    const double room = std::max(openAbove ? above : below, least);
    const double height = std::min(r.maxHeight, room);
    const double top = openAbove ? r.anchorOrigin.dy - kPopupAnchorGap - height
                                 : r.anchorOrigin.dy + r.anchor.height + kPopupAnchorGap;
    return {ui::Rect::fromLTWH(left, top, width, height), openAbove};
}

bool isInsideOptionPopup(ui::BuildContext& context) {
    return context.getInheritedViewOfExactType<HvOptionPopupScope>() != nullptr;
}

}  // namespace hv
