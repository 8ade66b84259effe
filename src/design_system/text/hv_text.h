#pragma once
// HvText: the one text view of the design system. On top of the toolkit's rich text it decides:
// - the style cascade: the text theme's base style, then the nearest HvTextDefaults, then its own style;
// - upper-casing for the text's language (Turkish and Azerbaijani dotted capital I);
// - white-space collapsing for one-line text and trailing line-break trimming for other plain text;
// - the direction from the text's own content, aligned right in right-to-left layouts;
// - whole-pixel line boxes for the two application fonts and a paint-only ink offset that puts the
//   glyphs on the pixel grid and centres letter-spaced text;
// - heading semantics, a stable identifier, and (inside an HvClampedTextScope) a tooltip with the full
//   text while a line-limited text is truncated.
// When the system fonts change, every HvText is built again under a new key (HvFontsEpoch).
//
//   ui::make<HvText>({.data = translate("team.roster"), .style = titleStyle, .uppercase = true,
//                     .maxLines = 1, .testId = "roster-title"});

#include <optional>
#include <string>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/text_scaler.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvTextProps {
    // Plain text; when given, `textSpan` is ignored.
    std::optional<std::string> data = std::nullopt;
    ui::InlineSpanPtr textSpan = nullptr;
    std::optional<ui::TextStyle> style = std::nullopt;
    std::optional<bool> uppercase = std::nullopt;
    std::optional<int> maxLines = std::nullopt;
    std::optional<ui::TextAlign> textAlign = std::nullopt;
    std::optional<bool> softWrap = std::nullopt;
    std::optional<ui::TextOverflow> overflow = std::nullopt;
    bool header = false;
    std::optional<std::string> semanticsLabel = std::nullopt;
    // The language of upper-casing; absent: the context's language.
    std::optional<std::string> languageTag = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    bool truncationTooltip = true;
    bool fontMetrics = true;
    ui::Key key = {};
};

class HvText final : public ui::StatelessView {
public:
    using Props = HvTextProps;
    explicit HvText(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;
    std::unique_ptr<ui::Element> createElement() const override;

private:
    Props props_;
};

struct HvClampedTextScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Enables the truncation tooltips of the HvText views below it (looked up without a dependency).
class HvClampedTextScope final : public ui::InheritedView {
public:
    using Props = HvClampedTextScopeProps;
    explicit HvClampedTextScope(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
};

// The paint offset that moves a text onto the pixel grid: half the letter spacing against the reading
// direction, and, for an explicit line height in an application font, the whole-pixel baseline minus
// the baseline of an even leading distribution.
ui::Offset inkOffsetFor(const ui::TextStyle& style, std::string_view plainText, ui::TextDirection direction,
                        const ui::TextScaler& scaler);
// Whether no span of the tree sets a family, size, height or letter spacing other than the style's.
bool hasUniformSpanMetrics(const ui::InlineSpan& span, const ui::TextStyle& style);
// Whether a text built here must wait to be selectable until it is shown (tickers off under a selection
// area). This toolkit has no selection areas yet, so it is false.
bool shouldDeferSelection(ui::BuildContext& context);

// The width limit of a tooltip's content on a screen: max(1, min(400, screen width - 64)).
double tooltipContentMaxWidth(double screenWidth);
// Whether the first paragraph in the subtree of `root` is truncated: it exceeded its line limit, or it is
// limited to one line and its full width exceeds its laid-out width by more than 1.
bool isTruncatedParagraphIn(ui::RenderObject& root);
// `child` inside a tooltip with the full `text`, shown after 350 ms and only while `child` is truncated.
ui::ViewPtr hvTruncatedLabel(ui::BuildContext& context, ui::ViewPtr child, const std::string& text);

// The font epoch: 0 at start, raised by one on every change of the system fonts; the texts are then
// built again (once per change, after the next frame).
struct HvFontsEpoch {
    static int value();
    // Makes sure the listener on the font registry is in place (done by the first HvText build).
    static void ensureListening();
    // What a font change does (the registry's listener calls it; tests call it directly).
    static void bump();
};

}  // namespace hv
