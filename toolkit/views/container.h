#pragma once
// Container: the common combination of sizing, spacing, decoration and alignment around one child.
//
//   make<Container>({.padding = EdgeInsets::all(12),
//                    .decoration = BoxDecoration::make({.color = panel, .border = Border::all(frame, 2),
//                                                       .borderRadius = BorderRadius::circular(8)}),
//                    .margin = EdgeInsets::symmetric(0, 4),
//                    .clipBehavior = Clip::antiAlias,
//                    .child = rows})
//
// From the outside in: margin, transform, constraints (width and height tighten them), decoration
// (and `color`, a plain colour instead of a decoration), clip to the decoration's shape, padding (the
// decoration's own insets, a border's width, are added to it so the child never covers the border),
// alignment, child. Without a child (and without tight constraints) it is as large as its parent
// allows, or as small as possible where the parent is unbounded.

#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/view.h"

namespace ui {

struct ContainerProps {
    std::optional<AlignmentGeometry> alignment = std::nullopt;
    std::optional<EdgeInsetsGeometry> padding = std::nullopt;
    // A plain background colour; not together with `decoration`.
    std::optional<Color> color = std::nullopt;
    DecorationPtr decoration = nullptr;
    DecorationPtr foregroundDecoration = nullptr;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<BoxConstraints> constraints = std::nullopt;
    std::optional<EdgeInsetsGeometry> margin = std::nullopt;
    std::optional<Matrix4> transform = std::nullopt;
    // Where the transform's origin lies in the box (the top left corner when absent).
    std::optional<AlignmentGeometry> transformAlignment = std::nullopt;
    // Clips the child to the decoration's shape; needs a decoration.
    Clip clipBehavior = Clip::none;
    ViewPtr child = nullptr;
    Key key = {};
};

class Container final : public StatelessView {
public:
    using Props = ContainerProps;
    // Throws std::invalid_argument for both a colour and a decoration, a clip without a decoration,
    // or a negative padding or margin.
    explicit Container(Props props);
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Container);

}  // namespace ui
