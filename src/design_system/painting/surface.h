#pragma once
// HvSurface: the painted body of panels, cards and dialogs: a shape (in practice a CutCornerBorder)
// filled with a colour or gradient and stroked, optionally over a background layer (an image, a
// texture) clipped to the shape, with padding, alignment and size limits. It tells its content which
// colours it is drawn on through HvSurfaceColors (surface_colors.h), so that text can stay readable on it.
//
//   ui::make<HvSurface>({.shape = CutCornerBorder::make({.side = {.color = HvColors::border, .width = 1}}),
//                        .color = HvColors::bgPanel,
//                        .padding = ui::EdgeInsets::all(16),
//                        .child = body});

#include <optional>
#include <vector>

#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/foundation/surface_colors.h"
#include "src/theme/hv_palette.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/views/inherited.h"

namespace hv {

struct HvSurfaceProps {
    ui::ShapeBorderPtr shape = nullptr;
    // Ignored when a gradient is set.
    std::optional<ui::Color> color = std::nullopt;
    ui::GradientPtr gradient = nullptr;
    // Drawn inside the shape, under the border and the content, sized to the whole surface.
    ui::ViewPtr layer = nullptr;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    std::optional<ui::AlignmentGeometry> alignment = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<ui::BoxConstraints> constraints = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvSurface final : public ui::StatelessView {
public:
    using Props = HvSurfaceProps;
    explicit HvSurface(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvSnappedLayerProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// A repaint boundary that starts on a device pixel.
class HvSnappedLayer final : public ui::StatelessView {
public:
    using Props = HvSnappedLayerProps;
    explicit HvSnappedLayer(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
