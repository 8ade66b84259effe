#include "src/shell/chrome/ui_scale_viewport.h"

#include "src/state/ui_scale.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"

namespace hv {

ui::ViewPtr UiScaleViewport::build(ui::BuildContext& context) const {
    const double scale = normalizeUiScale(props_.percent) / 100.0;
    if (scale == 1.0) return props_.child;
    const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context);
    ui::MediaQueryData data = media ? *media : ui::MediaQueryData{};
    data.size = ui::Size(data.size.width / scale, data.size.height / scale);
    data.padding = data.padding / scale;
    data.viewPadding = data.viewPadding / scale;
    data.viewInsets = data.viewInsets / scale;
    data.devicePixelRatio = data.devicePixelRatio * scale;
    ui::ViewPtr child = props_.child;
    return ui::make<ui::LayoutBuilder>(
        {.builder = [scale, data, child](ui::BuildContext&, const ui::BoxConstraints& constraints) {
            const double width = constraints.maxWidth / scale;
            const double height = constraints.maxHeight / scale;
            return ui::make<ui::Transform>({
                .transform = ui::Matrix4::diagonal3Values(scale, scale),
                .alignment = ui::Alignment::topLeft(),
                .child = ui::make<ui::OverflowBox>({
                    .alignment = ui::Alignment::topLeft(),
                    .minWidth = width,
                    .maxWidth = width,
                    .minHeight = height,
                    .maxHeight = height,
                    .child = ui::make<ui::MediaQuery>({.data = data, .child = child}),
                }),
            });
        }});
}

}  // namespace hv
