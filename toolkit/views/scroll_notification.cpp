#include "toolkit/views/scroll_notification.h"

#include "toolkit/rendering/viewport.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

bool ViewportNotification::visitAncestor(Element& element) {
    if (auto* roe = dynamic_cast<RenderObjectElement*>(&element)) {
        if (dynamic_cast<RenderAbstractViewport*>(&roe->renderObject())) ++depth_;
    }
    return Notification::visitAncestor(element);
}

}  // namespace ui
