#include "src/design_system/controls/text_context_menu.h"

#include "src/design_system/foundation/text_selection_scope.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/overlay.h"

namespace hv {

const HvTextContextMenuScope* HvTextContextMenuScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<HvTextContextMenuScope>();
}

std::shared_ptr<ui::OverlayEntry> showHvTextContextMenu(ui::BuildContext& context,
                                                         const ui::TextContextMenuRequest& request) {
    // Read without a dependency: this runs from a pointer event, not from a build.
    if (context.getInheritedViewOfExactType<HvTextSelectionScope>() == nullptr) return nullptr;
    if (!appTextContextMenuBuilder()) return nullptr;
    ui::OverlayState* overlay = ui::Overlay::maybeOf(context, true);
    if (overlay == nullptr) return nullptr;

    // The entry is known only once made; the close action reaches it through this slot.
    auto slot = std::make_shared<std::weak_ptr<ui::OverlayEntry>>();
    const auto close = [slot] {
        if (auto shown = slot->lock()) shown->remove();
    };
    const ui::Offset anchor = request.globalPosition;
    auto entry = ui::OverlayEntry::create({
        .builder = [request, close, anchor](ui::BuildContext&) -> ui::ViewPtr {
            return ui::make<HvTextContextMenuScope>({
                .request = request,
                .close = close,
                .child = ui::make<ui::TapRegion>({
                    .onTapOutside = [close](const ui::PointerDownEvent&) { close(); },
                    .child = ui::make<ui::Builder>({.builder = [anchor](ui::BuildContext& menuContext) {
                        // The builder may have been replaced since: the menu shown is always the current one.
                        const HvTextContextMenuBuilder& build = appTextContextMenuBuilder();
                        return build ? build(menuContext, anchor) : nullptr;
                    }}),
                }),
            });
        },
        .debugLabel = "text context menu"});
    *slot = entry;
    overlay->insert(entry);
    return entry;
}

}  // namespace hv
