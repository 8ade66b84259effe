#include "src/platform/desktop_window_frame.h"

#include "src/platform/caption_buttons.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {

ui::ViewPtr DesktopWindowFrame::build(ui::BuildContext& /*context*/) const {
    return ui::make<ui::Stack>({
        .textDirection = ui::TextDirection::ltr,
        .fit = ui::StackFit::expand,
        .children =
            {
                ui::Positioned::fill(props_.child ? props_.child : ui::make<ui::SizedBox>({})),
                ui::make<ui::Positioned>({.top = 0, .right = 0, .child = ui::make<WindowsCaptionButtons>()}),
            },
    });
}

}  // namespace hv
