#include "src/platform/window_class.h"

#include "toolkit/views/media_query.h"

namespace hv {

HvWindowClass windowClassForWidth(double width) {
    if (width >= 1024) return HvWindowClass::desktop;
    if (width >= 768) return HvWindowClass::tablet;
    return HvWindowClass::mobile;
}

HvWindowClass windowClassOf(const ui::BuildContext& context) {
    const auto* media = context.getInheritedViewOfExactType<ui::MediaQuery>();
    return media ? windowClassForWidth(media->data().size.width) : HvWindowClass::desktop;
}

}  // namespace hv
