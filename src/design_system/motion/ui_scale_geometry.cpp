#include "src/design_system/motion/ui_scale_geometry.h"

#include "src/design_system/foundation/theme_scopes.h"
#include "toolkit/rendering/box.h"

namespace hv {

ui::Offset localToUiScaleRoot(const ui::RenderBox& box, ui::Offset point) {
    // The search starts at the parent: a root measuring itself measures in the coordinates around it.
    ui::RenderObject* parent = box.parent();
    const UiScaleRootBox* root = parent != nullptr ? findUiScaleRoot(*parent) : nullptr;
    return box.localToGlobal(point, root);
}

std::optional<ui::Rect> uiScaleRootRectOf(const ui::RenderBox& box) {
    if (!box.attached() || !box.hasSize()) return std::nullopt;
    const ui::Offset origin = localToUiScaleRoot(box, ui::Offset{0, 0});
    return ui::Rect::fromLTWH(origin.dx, origin.dy, box.size().width, box.size().height);
}

}  // namespace hv
