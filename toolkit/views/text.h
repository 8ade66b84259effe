#pragma once
// Text views.
//
// - DefaultTextStyle: the text style (and line options) of a subtree. DefaultTextStyle::merge builds a
//   scope whose style is the ambient style merged with the given one (TextStyle's merge rule: a style
//   that does not inherit replaces the ambient one).
// - Text: a string (or, with Text::rich, a span tree) in the ambient default style merged with its own
//   style; alignment, wrapping, overflow and line limits fall back to the DefaultTextStyle, the text
//   scaler to the MediaQuery (no scaling without one), the direction to the Directionality and the
//   locale to the LocaleScope. A semantics label replaces what the text reads as.
// - RichText: the render-level text view: a span tree exactly as given (no ambient style).

#include <optional>
#include <string>

#include "toolkit/painting/text_scaler.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"
#include "toolkit/views/inherited_theme.h"
#include "toolkit/views/locale.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

struct DefaultTextStyleProps {
    TextStyle style = {};
    std::optional<TextAlign> textAlign = std::nullopt;
    bool softWrap = true;
    TextOverflow overflow = TextOverflow::clip;
    std::optional<int> maxLines = std::nullopt;
    TextWidthBasis textWidthBasis = TextWidthBasis::parent;
    std::optional<TextHeightBehavior> textHeightBehavior = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};

class DefaultTextStyle final : public InheritedTheme {
public:
    using Props = DefaultTextStyleProps;
    explicit DefaultTextStyle(Props p) : InheritedTheme(p.key, p.child), props_(std::move(p)) {}
    ViewPtr wrap(ViewPtr child) const override;
    const Props& props() const { return props_; }
    const TextStyle& style() const { return props_.style; }

    bool updateShouldNotify(const InheritedView& oldView) const override;

    // The nearest scope (with a dependency), or the fallback scope: an empty inheriting style, soft
    // wrapping, clipped overflow, no line limit.
    static const DefaultTextStyle& of(BuildContext& context);
    static const DefaultTextStyle& fallback();

    // What merge() takes: absent fields keep the ambient values.
    struct MergeProps {
        std::optional<TextStyle> style = std::nullopt;
        std::optional<TextAlign> textAlign = std::nullopt;
        std::optional<bool> softWrap = std::nullopt;
        std::optional<TextOverflow> overflow = std::nullopt;
        std::optional<int> maxLines = std::nullopt;
        std::optional<TextWidthBasis> textWidthBasis = std::nullopt;
        std::optional<TextHeightBehavior> textHeightBehavior = std::nullopt;
        ViewPtr child = nullptr;
        Key key = {};
    };
    // A scope that merges these values onto the ambient DefaultTextStyle at its place in the tree.
    static ViewPtr merge(MergeProps props);

private:
    Props props_;
};

struct RichTextProps {
    InlineSpanPtr text = nullptr;
    TextAlign textAlign = TextAlign::start;
    // Absent: the ambient Directionality.
    std::optional<TextDirection> textDirection = std::nullopt;
    bool softWrap = true;
    TextOverflow overflow = TextOverflow::clip;
    TextScaler textScaler = {};
    std::optional<int> maxLines = std::nullopt;
    // Absent: the ambient LocaleScope, if any.
    std::optional<Locale> locale = std::nullopt;
    TextWidthBasis textWidthBasis = TextWidthBasis::parent;
    TextHeightBehavior textHeightBehavior = {};
    Key key = {};
};

class RichText final : public LeafRenderObjectView {
public:
    using Props = RichTextProps;
    explicit RichText(Props p) : LeafRenderObjectView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    // The plain text shown (placeholders as U+FFFC).
    std::string plainText() const;

    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

struct TextProps {
    std::string data = {};
    // Text::rich: shown instead of `data` (under the effective style).
    InlineSpanPtr textSpan = nullptr;
    std::optional<TextStyle> style = std::nullopt;
    std::optional<TextAlign> textAlign = std::nullopt;
    std::optional<TextDirection> textDirection = std::nullopt;
    std::optional<Locale> locale = std::nullopt;
    std::optional<bool> softWrap = std::nullopt;
    std::optional<TextOverflow> overflow = std::nullopt;
    // Absent: the MediaQuery's text scaler.
    std::optional<TextScaler> textScaler = std::nullopt;
    std::optional<int> maxLines = std::nullopt;
    // Read by accessibility instead of the text.
    std::optional<std::string> semanticsLabel = std::nullopt;
    std::optional<TextWidthBasis> textWidthBasis = std::nullopt;
    std::optional<TextHeightBehavior> textHeightBehavior = std::nullopt;
    Key key = {};
};

class Text final : public StatelessView {
public:
    using Props = TextProps;
    explicit Text(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    // A text view showing `span` (props.data is ignored).
    static std::shared_ptr<const Text> rich(InlineSpanPtr span, Props props = {});

    const Props& props() const { return props_; }
    const std::string& data() const { return props_.data; }
    // The plain text shown: the span's when given, else the string.
    std::string plainText() const;

    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(DefaultTextStyle);
UI_EXTERN_MAKE(RichText);
UI_EXTERN_MAKE(Text);

}  // namespace ui
