#pragma once
// Where an anchored popup goes: directly below its anchor (or above it when the preferred height does
// not fit below and there is more room above), 4 pixels from it, at the wanted width shrunk to the
// window, aligned with the anchor's start edge (or end edge), and kept 16 pixels inside the window's
// safe area. Everything is in the anchor's coordinate space, so a scaled anchor gets a popup scaled
// the same way. HvOptionPopupScope marks the content of an option popup: controls inside adapt to it.
//
//   const auto placed = placeAnchoredPopup({.area = {800, 600}, .anchorOrigin = {100, 40}, .anchor = {120, 32},
//                                           .width = 240, .maxHeight = 320});

#include <optional>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/views/inherited.h"

namespace hv {

inline constexpr double kPopupScreenMargin = 16;
inline constexpr double kPopupAnchorGap = 4;

struct AnchoredPopupRequest {
    // The route's area and the anchor's origin in it (in the anchor's units).
    ui::Size area;
    ui::Offset anchorOrigin;
    ui::Size anchor;
    // Per side the larger of the window's padding and its view insets (the on-screen keyboard).
    ui::EdgeInsets safe = {};
    double width = 0;
    double maxHeight = 0;
    // Decides the side only; the height limit stays `maxHeight`.
    std::optional<double> preferredHeight = std::nullopt;
    bool alignEnd = false;
};

struct AnchoredPopupPlacement {
    ui::Rect rect;
    bool above = false;
};

AnchoredPopupPlacement placeAnchoredPopup(const AnchoredPopupRequest& request);

struct HvOptionPopupScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvOptionPopupScope final : public ui::InheritedView {
public:
    using Props = HvOptionPopupScopeProps;
    explicit HvOptionPopupScope(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
};

// Whether an option popup's content lies around `context`.
bool isInsideOptionPopup(ui::BuildContext& context);

}  // namespace hv
