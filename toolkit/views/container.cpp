#include "toolkit/views/container.h"

#include <stdexcept>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/path.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace ui {

namespace {

// Clips to the outline of a decoration (a box decoration's rounded or circular shape; the box for
// other kinds).
class DecorationClipper final : public CustomClipper<Path> {
public:
    DecorationClipper(DecorationPtr decoration, TextDirection direction)
        : decoration_(std::move(decoration)), direction_(direction) {}
    Path getClip(Size size) const override {
        const Rect box = Rect::fromOffsetSize({}, size);
        if (auto* box_decoration = dynamic_cast<const BoxDecoration*>(decoration_.get())) {
            return box_decoration->shapePath(box, direction_);
        }
        Path path;
        path.addRect(box);
        return path;
    }
    bool shouldReclip(const CustomClipper<Path>& oldClipper) const override {
        auto* old = dynamic_cast<const DecorationClipper*>(&oldClipper);
        return !old || old->direction_ != direction_ || !decorationsEqual(old->decoration_, decoration_);
    }

private:
    DecorationPtr decoration_;
    TextDirection direction_;
};

}  // namespace

Container::Container(Props props) : StatelessView(props.key), props_(std::move(props)) {
    if (props_.color && props_.decoration) {
        throw std::invalid_argument(
            "A Container takes a colour or a decoration, not both: give the colour to the decoration");
    }
    if (props_.clipBehavior != Clip::none && !props_.decoration) {
        throw std::invalid_argument(
            "A Container clips to its decoration's shape: the clip needs a decoration");
    }
    if ((props_.padding && !props_.padding->isNonNegative()) ||
        (props_.margin && !props_.margin->isNonNegative())) {
        throw std::invalid_argument("A Container's padding and margin must not be negative");
    }
}

ViewPtr Container::build(BuildContext& context) const {
    std::optional<BoxConstraints> constraints = props_.constraints;
    if (props_.width || props_.height) {
        constraints = constraints ? constraints->tighten(props_.width, props_.height)
                                  : BoxConstraints::tightFor(props_.width, props_.height);
    }

    ViewPtr current = props_.child;
    if (!current && (!constraints || !constraints->isTight())) {
        // Fills the parent, or shrinks to nothing where the parent is unbounded.
        current =
            make<LimitedBox>({.maxWidth = 0,
                              .maxHeight = 0,
                              .child = make<ConstrainedBox>({.constraints = BoxConstraints::expand()})});
    } else if (props_.alignment && current) {
        current = make<Align>({.alignment = *props_.alignment, .child = current});
    }

    std::optional<EdgeInsetsGeometry> padding = props_.padding;
    if (props_.decoration) {
        const EdgeInsetsGeometry inset = props_.decoration->padding();
        if (!(inset == EdgeInsetsGeometry{})) padding = padding ? *padding + inset : inset;
    }
    if (padding) current = make<Padding>({.padding = *padding, .child = current});

    if (props_.color) current = make<ColoredBox>({.color = *props_.color, .child = current});
    if (props_.clipBehavior != Clip::none) {
        current = make<ClipPath>(
            {.clipper = std::make_shared<DecorationClipper>(props_.decoration, Directionality::of(context)),
             .clipBehavior = props_.clipBehavior,
             .child = current});
    }
    if (props_.decoration) current = make<DecoratedBox>({.decoration = props_.decoration, .child = current});
    if (props_.foregroundDecoration) {
        current = make<DecoratedBox>({.decoration = props_.foregroundDecoration,
                                      .position = DecorationPosition::foreground,
                                      .child = current});
    }
    if (constraints) current = make<ConstrainedBox>({.constraints = *constraints, .child = current});
    if (props_.margin) current = make<Padding>({.padding = *props_.margin, .child = current});
    if (props_.transform) {
        current = make<Transform>(
            {.transform = *props_.transform, .alignment = props_.transformAlignment, .child = current});
    }
    return current;
}

UI_INSTANTIATE_MAKE(Container);

}  // namespace ui
