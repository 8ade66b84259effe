#include "toolkit/views/error_view.h"

#include "toolkit/core/guard.h"
#include "toolkit/rendering/decorated_box.h"

namespace ui {

std::shared_ptr<RenderObject> ErrorView::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderErrorBox>(message_);
}

ErrorView::Builder& ErrorView::builder() {
    static Builder b = [](const std::exception_ptr& error) -> ViewPtr {
        return make<ErrorView>({.message = describeException(error)});
    };
    return b;
}

}  // namespace ui
