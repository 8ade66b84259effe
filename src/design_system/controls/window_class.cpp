#include "src/design_system/controls/window_class.h"

#include "src/design_system/foundation/design_scopes.h"
#include "src/theme/color_helpers.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {
double windowWidth(ui::BuildContext& context) {
    auto size = ui::MediaQuery::maybeSizeOf(context);
    return size ? size->width : 1024.0;
}
}  // namespace

bool isNarrowWindow(ui::BuildContext& context) {
    return windowWidth(context) < 1024;
}

WindowClass windowClassFor(double width) {
    if (width >= 1024) return WindowClass::desktop;
    if (width >= 768) return WindowClass::tablet;
    return WindowClass::mobile;
}

WindowClass windowClassOf(ui::BuildContext& context) {
    return windowClassFor(windowWidth(context));
}

ui::Color readableInkOn(ui::Color fill) {
    return contrastRatio(kAccentInk, fill) >= contrastRatio(ui::Color::white(), fill) ? kAccentInk
                                                                                        : ui::Color::white();
}

ui::Color inkOnAccent(ui::BuildContext& context) {
    return readableInkOn(accentColorOf(context));
}

}  // namespace hv
