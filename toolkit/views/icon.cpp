#include "toolkit/views/icon.h"

#include "toolkit/core/script_text.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/selection_area.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"
#include "toolkit/views/theme.h"

namespace ui {

ViewPtr Icon::build(BuildContext& context) const {
    const TextDirection direction =
        props_.textDirection ? *props_.textDirection : Directionality::of(context);
    const IconThemeData theme = IconTheme::of(context);
    double size = props_.size.value_or(*theme.size);
    if (theme.applyTextScaling.value_or(false)) size = MediaQuery::textScalerOf(context).scale(size);
    Color color = props_.color.value_or(*theme.color);
    const double opacity = theme.opacity.value_or(1.0);
    if (opacity != 1.0) color = color.withOpacity(color.opacity() * opacity);

    const std::string label = props_.semanticLabel.value_or(std::string());
    if (!props_.icon) {
        return make<Semantics>({.label = label, .child = make<SizedBox>({.width = size, .height = size})});
    }

    TextStyle style;
    style.inherit = false;
    style.color = color;
    style.fontSize = size;
    style.fontFamily = props_.icon->fontFamily;
    style.height = 1.0;
    style.leadingDistribution = TextLeadingDistribution::even;
    TextSpanProps span;
    appendUtf8(span.text.emplace(), props_.icon->codePoint);
    span.style = style;
    ViewPtr glyph = make<RichText>({
        .text = TextSpan::make(std::move(span)),
        .textDirection = direction,
        .overflow = TextOverflow::visible,
    });
    // Icons are never part of selected text.
    if (SelectionRegistrarScope::maybeOf(context)) {
        glyph = make<SelectionContainer>({.enabled = false, .child = glyph});
    }
    if (props_.icon->matchTextDirection && direction == TextDirection::rtl) {
        glyph = make<Transform>({
            .transform = Matrix4::diagonal3Values(-1.0, 1.0, 1.0),
            .alignment = Alignment::center(),
            .transformHitTests = false,
            .child = glyph,
        });
    }
    return make<Semantics>({
        .label = label,
        .child = make<ExcludeSemantics>({
            .child = make<SizedBox>({.width = size, .height = size, .child = make<Center>({.child = glyph})}),
        }),
    });
}

UI_INSTANTIATE_MAKE(Icon);

}  // namespace ui
