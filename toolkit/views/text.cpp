#include "toolkit/views/text.h"

#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/selection_area.h"
#include "toolkit/views/semantics.h"

namespace ui {

// ---------------------------------------------------------------- DefaultTextStyle

ViewPtr DefaultTextStyle::wrap(ViewPtr child) const {
    Props props = props_;
    props.child = std::move(child);
    props.key = {};
    return make<DefaultTextStyle>(std::move(props));
}

bool DefaultTextStyle::updateShouldNotify(const InheritedView& oldView) const {
    const Props& o = static_cast<const DefaultTextStyle&>(oldView).props_;
    return !(o.style == props_.style) || o.textAlign != props_.textAlign || o.softWrap != props_.softWrap ||
           o.overflow != props_.overflow || o.maxLines != props_.maxLines ||
           o.textWidthBasis != props_.textWidthBasis || o.textHeightBehavior != props_.textHeightBehavior;
}

const DefaultTextStyle& DefaultTextStyle::fallback() {
    static const DefaultTextStyle* instance = new DefaultTextStyle(Props{});
    return *instance;
}

const DefaultTextStyle& DefaultTextStyle::of(BuildContext& context) {
    const DefaultTextStyle* scope = context.dependOnInheritedViewOfExactType<DefaultTextStyle>();
    return scope ? *scope : fallback();
}

namespace {

class DefaultTextStyleMerge final : public StatelessView {
public:
    using Props = DefaultTextStyle::MergeProps;
    explicit DefaultTextStyleMerge(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ViewPtr build(BuildContext& context) const override {
        const DefaultTextStyle::Props& parent = DefaultTextStyle::of(context).props();
        return make<DefaultTextStyle>({
            .style = parent.style.merge(props_.style),
            .textAlign = props_.textAlign ? props_.textAlign : parent.textAlign,
            .softWrap = props_.softWrap.value_or(parent.softWrap),
            .overflow = props_.overflow.value_or(parent.overflow),
            .maxLines = props_.maxLines ? props_.maxLines : parent.maxLines,
            .textWidthBasis = props_.textWidthBasis.value_or(parent.textWidthBasis),
            .textHeightBehavior =
                props_.textHeightBehavior ? props_.textHeightBehavior : parent.textHeightBehavior,
            .child = props_.child,
        });
    }

private:
    Props props_;
};

}  // namespace

ViewPtr DefaultTextStyle::merge(MergeProps props) {
    return make<DefaultTextStyleMerge>(std::move(props));
}

// ---------------------------------------------------------------- RichText

namespace {

std::optional<std::string> localeTag(const std::optional<Locale>& own, BuildContext& context) {
    if (own) return own->toLanguageTag();
    if (auto ambient = LocaleScope::maybeOf(context)) return ambient->toLanguageTag();
    return std::nullopt;
}

RenderParagraphOptions optionsFor(const RichTextProps& p, BuildContext& context) {
    RenderParagraphOptions o;
    o.text = p.text;
    o.textAlign = p.textAlign;
    o.textDirection = p.textDirection ? *p.textDirection : Directionality::of(context);
    o.softWrap = p.softWrap;
    o.overflow = p.overflow;
    o.textScaler = p.textScaler;
    o.maxLines = p.maxLines;
    o.locale = localeTag(p.locale, context);
    o.textWidthBasis = p.textWidthBasis;
    o.textHeightBehavior = p.textHeightBehavior;
    return o;
}

}  // namespace

std::string RichText::plainText() const {
    return props_.text ? props_.text->toPlainText(false, true) : std::string();
}

std::shared_ptr<RenderObject> RichText::createRenderObject(BuildContext& context) const {
    auto paragraph = std::make_shared<RenderParagraph>(optionsFor(props_, context));
    paragraph->setSelectionRegistrar(SelectionRegistrarScope::maybeOf(context));
    return paragraph;
}

void RichText::updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
    auto& r = static_cast<RenderParagraph&>(renderObject);
    RenderParagraphOptions o = optionsFor(props_, context);
    r.setText(o.text);
    r.setTextAlign(o.textAlign);
    r.setTextDirection(o.textDirection);
    r.setSoftWrap(o.softWrap);
    r.setOverflow(o.overflow);
    r.setTextScaler(o.textScaler);
    r.setMaxLines(o.maxLines);
    r.setLocale(o.locale);
    r.setTextWidthBasis(o.textWidthBasis);
    r.setTextHeightBehavior(o.textHeightBehavior);
    r.setSelectionRegistrar(SelectionRegistrarScope::maybeOf(context));
}

// ---------------------------------------------------------------- Text

std::shared_ptr<const Text> Text::rich(InlineSpanPtr span, Props props) {
    props.textSpan = std::move(span);
    return make<Text>(std::move(props));
}

std::string Text::plainText() const {
    return props_.textSpan ? props_.textSpan->toPlainText(false, true) : props_.data;
}

ViewPtr Text::build(BuildContext& context) const {
    const DefaultTextStyle::Props& defaults = DefaultTextStyle::of(context).props();
    const TextStyle effectiveStyle = defaults.style.merge(props_.style);

    TextSpanProps span;
    span.style = effectiveStyle;
    if (props_.textSpan) {
        span.children = {props_.textSpan};
    } else {
        span.text = props_.data;
    }

    RichTextProps rich;
    rich.text = TextSpan::make(std::move(span));
    rich.textAlign = props_.textAlign.value_or(defaults.textAlign.value_or(TextAlign::start));
    rich.textDirection = props_.textDirection;
    rich.softWrap = props_.softWrap.value_or(defaults.softWrap);
    rich.overflow = props_.overflow.value_or(defaults.overflow);
    rich.textScaler = props_.textScaler ? *props_.textScaler : MediaQuery::textScalerOf(context);
    rich.maxLines = props_.maxLines ? props_.maxLines : defaults.maxLines;
    rich.locale = props_.locale;
    rich.textWidthBasis = props_.textWidthBasis.value_or(defaults.textWidthBasis);
    rich.textHeightBehavior =
        props_.textHeightBehavior.value_or(defaults.textHeightBehavior.value_or(TextHeightBehavior{}));
    ViewPtr result = make<RichText>(std::move(rich));

    if (props_.semanticsLabel) {
        result = make<Semantics>({
            .label = *props_.semanticsLabel,
            .textDirection = props_.textDirection,
            .child = make<ExcludeSemantics>({.child = result}),
        });
    }
    return result;
}

UI_INSTANTIATE_MAKE(DefaultTextStyle);
UI_INSTANTIATE_MAKE(RichText);
UI_INSTANTIATE_MAKE(Text);

}  // namespace ui
