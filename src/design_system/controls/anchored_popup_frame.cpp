#include "src/design_system/controls/anchored_popup_frame.h"

#include "src/design_system/controls/control_records.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"

namespace hv {

ui::ViewPtr HvAnchoredPopupFrame::build(ui::BuildContext&) const {
    return ui::make<ui::LayoutBuilder>({.builder = [transform = props_.transform, child = props_.child](
                                                       ui::BuildContext& context,
                                                       const ui::BoxConstraints& constraints) -> ui::ViewPtr {
        const ui::MediaQueryData* screen = ui::MediaQuery::maybeOf(context);
        ui::MediaQueryData data = screen ? *screen : ui::MediaQueryData{};
        // The popup's own size: what it is offered, or the least it may take where that is unbounded.
        const ui::Size size{constraints.hasBoundedWidth() ? constraints.maxWidth : constraints.minWidth,
                            constraints.hasBoundedHeight() ? constraints.maxHeight : constraints.minHeight};
        data.size = size;
        data.padding = anchoredPopupInsets(data.padding, transform, size);
        data.viewPadding = anchoredPopupInsets(data.viewPadding, transform, size);
        data.viewInsets = anchoredPopupInsets(data.viewInsets, transform, size);
        return ui::make<ui::MediaQuery>({.data = std::move(data), .child = child});
    }});
}

}  // namespace hv
