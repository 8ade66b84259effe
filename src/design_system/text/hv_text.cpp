#include "src/design_system/text/hv_text.h"

#include <cmath>
#include <set>

#include "src/design_system/controls/tooltip.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/text/content_direction.h"
#include "src/design_system/text/text_normalization.h"
#include "src/i18n/language_scope.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

// --- the ink offset: paints the child shifted, layout and hit testing untouched

class RenderInkOffset final : public ui::RenderProxyBox {
public:
    explicit RenderInkOffset(ui::Offset offset) : offset_(offset) {}
    ui::Offset offset() const { return offset_; }
    void setOffset(ui::Offset offset) {
        if (offset == offset_) return;
        offset_ = offset;
        markNeedsPaint();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        ui::RenderProxyBox::paint(context, offset + offset_);
    }

private:
    ui::Offset offset_;
};

struct InkOffsetProps {
    ui::Offset offset{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class InkOffset final : public ui::SingleChildRenderObjectView {
public:
    using Props = InkOffsetProps;
    explicit InkOffset(Props p) : SingleChildRenderObjectView(p.key, p.child), offset_(p.offset) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderInkOffset>(offset_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderInkOffset&>(ro).setOffset(offset_);
    }

private:
    ui::Offset offset_;
};

// --- a pass-through box whose render object a truncation test can reach

using ProbeHandle = std::shared_ptr<std::weak_ptr<ui::RenderObject>>;

struct TruncationProbeProps {
    ProbeHandle handle = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class TruncationProbe final : public ui::SingleChildRenderObjectView {
public:
    using Props = TruncationProbeProps;
    explicit TruncationProbe(Props p) : SingleChildRenderObjectView(p.key, p.child), handle_(std::move(p.handle)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<ui::RenderProxyBox>();
        *handle_ = box;
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        *handle_ = std::static_pointer_cast<ui::RenderObject>(ro.shared_from_this());
    }

private:
    ProbeHandle handle_;
};

// --- the font epoch

struct EpochState {
    int epoch = 0;
    bool listening = false;
    bool refreshScheduled = false;
    std::set<ui::Element*> texts;
    ui::Remover remover;
};

EpochState& epochState() {
    static EpochState state;
    return state;
}

class HvTextElement final : public ui::StatelessElement {
public:
    void mount(ui::Element* parent, ui::Slot slot) override {
        epochState().texts.insert(this);
        ui::StatelessElement::mount(parent, slot);
    }
    void unmount() override {
        epochState().texts.erase(this);
        ui::StatelessElement::unmount();
    }
};

const ui::RenderParagraph* firstParagraph(ui::RenderObject& root) {
    if (auto* p = dynamic_cast<const ui::RenderParagraph*>(&root)) return p;
    const ui::RenderParagraph* found = nullptr;
    root.visitChildren([&](ui::RenderObject& child) {
        if (!found) found = firstParagraph(child);
    });
    return found;
}

}  // namespace

int HvFontsEpoch::value() {
    return epochState().epoch;
}

void HvFontsEpoch::ensureListening() {
    EpochState& s = epochState();
    if (s.listening) return;
    s.listening = true;
    s.remover = ui::FontRegistry::instance().addFontsChangedListener([] { bump(); });
}

void HvFontsEpoch::bump() {
    EpochState& s = epochState();
    ++s.epoch;
    if (s.refreshScheduled) return;
    s.refreshScheduled = true;
    ui::Scheduler::instance().addPostFrameCallback([](ui::Duration) {
        EpochState& st = epochState();
        st.refreshScheduled = false;
        const std::set<ui::Element*> texts = st.texts;
        for (ui::Element* e : texts) {
            if (epochState().texts.count(e)) e->markNeedsBuild();
        }
    });
    ui::Scheduler::instance().scheduleFrame();
}

ui::Offset inkOffsetFor(const ui::TextStyle& style, std::string_view plainText, ui::TextDirection direction,
                        const ui::TextScaler& scaler) {
    double dx = 0;
    const double spacing = style.letterSpacing.value_or(0);
    if (spacing != 0 && std::isfinite(spacing)) dx = direction == ui::TextDirection::rtl ? spacing / 2 : -spacing / 2;

    double dy = 0;
    const FontLineMetrics* metrics = style.fontFamily ? HvFontMetrics::forFamily(*style.fontFamily) : nullptr;
    if (style.height && *style.height > 0 && metrics && fontMetricsCover(plainText)) {
        const double size = scaler.scale(style.fontSize.value_or(14));
        if (size > 0) {
            const double h = *style.height;
            const double lineBox = h * size;
            const double quantised = std::floor(lineBox * 64) / 64;
            const double a = metrics->ascent * size;
            const double d = metrics->descent * size;
            const double ascent = roundHalfUp(a);
            const double descent = roundHalfUp(d);
            const long long units = std::llround((quantised - ascent - descent) * 64);  // halves away from zero
            const double halfLeading = std::floor(static_cast<double>(units / 2) / 64);
            dy = (ascent + halfLeading) - (a + (lineBox - a - d) / 2);
        }
    }
    if (std::abs(dx) < 1e-9 && std::abs(dy) < 1e-9) return {};
    return {dx, dy};
}

bool hasUniformSpanMetrics(const ui::InlineSpan& span, const ui::TextStyle& style) {
    bool uniform = true;
    span.visitChildren([&](const ui::InlineSpan& s) {
        const auto& st = s.style();
        if (!st) return true;
        if ((st->fontFamily && st->fontFamily != style.fontFamily) || (st->fontSize && st->fontSize != style.fontSize) ||
            (st->height && st->height != style.height) ||
            (st->letterSpacing && st->letterSpacing != style.letterSpacing)) {
            uniform = false;
            return false;
        }
        return true;
    });
    return uniform;
}

bool shouldDeferSelection(ui::BuildContext& context) {
    if (ui::TickerMode::valueOf(context)) return false;
    // No selection registrar exists in this toolkit yet, so nothing can be selected before it is shown.
    return false;
}

double tooltipContentMaxWidth(double screenWidth) {
    return std::max(1.0, std::min(400.0, screenWidth - 64));
}

bool isTruncatedParagraphIn(ui::RenderObject& root) {
    const ui::RenderParagraph* p = firstParagraph(root);
    if (!p || !p->hasSize()) return false;
    if (p->didExceedMaxLines()) return true;
    if (p->maxLines() == 1) {
        auto& box = const_cast<ui::RenderParagraph&>(*p);
        return box.getMaxIntrinsicWidth(ui::kInfinity) - p->size().width > 1;
    }
    return false;
}

ui::ViewPtr hvTruncatedLabel(ui::BuildContext& context, ui::ViewPtr child, const std::string& text) {
    auto handle = std::make_shared<std::weak_ptr<ui::RenderObject>>();
    const double screenWidth = ui::MediaQuery::maybeSizeOf(context).value_or(ui::Size{1024, 768}).width;
    return ui::make<HvTooltip>(
        {.child = ui::make<TruncationProbe>({.handle = handle, .child = std::move(child)}),
         .contentBuilder = [text, screenWidth](ui::BuildContext& c) -> ui::ViewPtr {
             return ui::make<ui::ConstrainedBox>(
                 {.constraints = ui::BoxConstraints{0, tooltipContentMaxWidth(screenWidth), 0, ui::kInfinity},
                  .child = ui::make<HvText>({.data = text,
                                             .style = ui::TextStyle{.color = HvColorScheme::of(c).textPrimary,
                                                                    .fontFamily = "RedHatDisplay",
                                                                    .fontSize = 12,
                                                                    .fontWeight = ui::FontWeight::w400},
                                             .truncationTooltip = false})});
         },
         .enabled =
             [handle] {
                 auto ro = handle->lock();
                 return ro && ro->attached() && isTruncatedParagraphIn(*ro);
             },
         .delay = ui::milliseconds(350)});
}

std::unique_ptr<ui::Element> HvText::createElement() const {
    return std::make_unique<HvTextElement>();
}

ui::ViewPtr HvText::build(ui::BuildContext& context) const {
    const HvTextDefaults* defaults = HvTextDefaults::maybeOf(context);
    const std::string tag = props_.languageTag.value_or(std::string(languageCode(languageOf(context))));
    const bool uppercase = props_.uppercase.value_or(defaults ? defaults->uppercase() : false);
    const std::optional<int> maxLines = props_.maxLines ? props_.maxLines : (defaults ? defaults->maxLines() : std::nullopt);
    const bool oneLine = maxLines == 1;

    ui::TextStyle merged = HvTextTheme::of(context).base();
    if (defaults) merged = merged.merge(defaults->style());
    merged = merged.merge(props_.style);

    std::string plain;
    ui::InlineSpanPtr content;
    bool isPlain = props_.data.has_value();
    if (isPlain) {
        plain = *props_.data;
        if (uppercase) plain = upperCaseForLocale(plain, tag);
        plain = oneLine ? collapseWhiteSpace(plain) : trimTrailingLineBreak(plain);
    } else {
        content = props_.textSpan ? props_.textSpan : ui::TextSpan::make({.text = std::string()});
        if (uppercase) content = upperCaseSpan(content, tag);
        if (oneLine) content = collapseSpanWhiteSpace(content);
        plain = content->toPlainText(false, true);
    }

    const ui::TextStyle effective = props_.fontMetrics ? applyFontLineHeight(merged, plain) : merged;
    const ui::InlineSpanPtr span = isPlain ? ui::TextSpan::make({.text = plain, .style = effective})
                                           : ui::TextSpan::make({.children = {content}, .style = effective});

    const ui::TextDirection direction = contentTextDirection(plain).value_or(ui::TextDirection::ltr);
    const bool ambientRtl = ui::Directionality::maybeOf(context) == ui::TextDirection::rtl;
    const ui::TextAlign align =
        props_.textAlign.value_or(defaults && defaults->textAlign() ? *defaults->textAlign()
                                                                      : (ambientRtl ? ui::TextAlign::right : ui::TextAlign::start));
    const bool softWrap = props_.softWrap.value_or(!oneLine);
    const ui::TextOverflow overflow =
        props_.overflow.value_or(maxLines ? ui::TextOverflow::ellipsis : ui::TextOverflow::visible);
    const ui::TextScaler scaler = ui::MediaQuery::maybeTextScalerOf(context).value_or(ui::TextScaler{});

    ui::ViewPtr result = ui::make<ui::RichText>({.text = span,
                                                 .textAlign = align,
                                                 .textDirection = direction,
                                                 .softWrap = softWrap,
                                                 .overflow = overflow,
                                                 .textScaler = scaler,
                                                 .maxLines = maxLines,
                                                 .textWidthBasis = ui::TextWidthBasis::parent,
                                                 .textHeightBehavior = {.applyHeightToFirstAscent = true,
                                                                        .applyHeightToLastDescent = true,
                                                                        .leadingDistribution =
                                                                            ui::TextLeadingDistribution::even}});
    if (props_.semanticsLabel) {
        result = ui::make<ui::Semantics>(
            {.label = *props_.semanticsLabel, .child = ui::make<ui::ExcludeSemantics>({.child = result})});
    }
    (void)shouldDeferSelection(context);

    HvFontsEpoch::ensureListening();
    if (const int epoch = HvFontsEpoch::value(); epoch > 0) {
        result = ui::make<ui::KeyedSubtree>({.child = result, .key = ui::ValueKey<int>(epoch)});
    }

    if (props_.fontMetrics && (isPlain || hasUniformSpanMetrics(*content, merged))) {
        const ui::Offset ink = inkOffsetFor(merged, plain, direction, scaler);
        if (!(ink == ui::Offset{})) result = ui::make<InkOffset>({.offset = ink, .child = result});
    }

    if (maxLines && *maxLines > 0 && props_.truncationTooltip &&
        context.getInheritedViewOfExactType<HvClampedTextScope>()) {
        result = hvTruncatedLabel(context, result, plain);
    }
    if (props_.header) result = ui::make<ui::Semantics>({.header = true, .child = result});
    if (props_.testId) {
        result = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<ui::Semantics>({.identifier = *props_.testId, .child = result}),
             .key = ui::ValueKey(*props_.testId)});
    }
    return result;
}

}  // namespace hv
