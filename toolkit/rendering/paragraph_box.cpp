#include "toolkit/rendering/paragraph_box.h"

#include <cmath>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/semantics.h"

namespace ui {

namespace {

const char* const kEllipsis = "\u2026";

std::optional<std::string> ellipsisFor(TextOverflow overflow) {
    return overflow == TextOverflow::ellipsis ? std::optional<std::string>(kEllipsis) : std::nullopt;
}

TextPainterProps painterProps(const RenderParagraphOptions& o) {
    TextPainterProps p;
    p.text = o.text;
    p.textAlign = o.textAlign;
    p.textDirection = o.textDirection;
    p.textScaler = o.textScaler;
    p.maxLines = o.maxLines;
    p.ellipsis = ellipsisFor(o.overflow);
    p.locale = o.locale;
    p.textWidthBasis = o.textWidthBasis;
    p.textHeightBehavior = o.textHeightBehavior;
    return p;
}

}  // namespace

RenderParagraph::RenderParagraph(RenderParagraphOptions options)
    : options_(std::move(options)), painter_(painterProps(options_)) {}

RenderParagraph::~RenderParagraph() {
    if (registrar_) registrar_->removeSelectable(*this);
    if (fontsListener_) fontsListener_();
}

void RenderParagraph::attach(PipelineOwner& owner) {
    RenderBox::attach(owner);
    if (registrar_) registrar_->addSelectable(*this);
    if (fontsListener_) fontsListener_();
    // New or changed fonts change every measurement: lay out again.
    fontsListener_ = FontRegistry::instance().addFontsChangedListener([this] {
        forEachPainter([](TextPainter& p) { p.markNeedsLayout(); });
        markNeedsLayout();
    });
}

void RenderParagraph::setSelectionRegistrar(std::shared_ptr<SelectionRegistrar> registrar) {
    if (registrar == registrar_) return;
    if (registrar_ && attached()) registrar_->removeSelectable(*this);
    registrar_ = std::move(registrar);
    if (registrar_ && attached()) registrar_->addSelectable(*this);
    if (!registrar_ && selection_) setSelection(std::nullopt, selectionColor_);
}

void RenderParagraph::setSelection(std::optional<TextRange> range, Color color) {
    if (range && (!range->isValid() || range->isCollapsed())) range.reset();
    if (range == selection_ && (!range || color == selectionColor_)) return;
    selection_ = range;
    selectionColor_ = color;
    markNeedsPaint();
}

void RenderParagraph::detach() {
    if (registrar_) registrar_->removeSelectable(*this);
    if (fontsListener_) fontsListener_();
    fontsListener_ = nullptr;
    RenderBox::detach();
}

TextPainter& RenderParagraph::measuring() {
    if (!measuring_) measuring_ = std::make_unique<TextPainter>(painterProps(options_));
    return *measuring_;
}

void RenderParagraph::markTextNeedsLayout() {
    overflowShader_.reset();
    markNeedsLayout();
}

// --- setters

void RenderParagraph::setText(InlineSpanPtr text) {
    if (text == options_.text) return;
    RenderComparison change = RenderComparison::layout;
    if (text && options_.text) change = text->compareTo(*options_.text);
    options_.text = text;
    forEachPainter([&](TextPainter& p) { p.setText(text); });
    switch (change) {
        case RenderComparison::identical:
            return;
        case RenderComparison::metadata:
            markNeedsSemanticsUpdate();
            return;
        case RenderComparison::paint:
            markNeedsPaint();
            markNeedsSemanticsUpdate();
            return;
        case RenderComparison::layout:
            markTextNeedsLayout();
            markNeedsSemanticsUpdate();
            return;
    }
}

void RenderParagraph::setTextAlign(TextAlign value) {
    if (value == options_.textAlign) return;
    options_.textAlign = value;
    forEachPainter([&](TextPainter& p) { p.setTextAlign(value); });
    // Alignment moves the lines inside the same box.
    markNeedsPaint();
}

void RenderParagraph::setTextDirection(TextDirection value) {
    if (value == options_.textDirection) return;
    options_.textDirection = value;
    forEachPainter([&](TextPainter& p) { p.setTextDirection(value); });
    markTextNeedsLayout();
    markNeedsSemanticsUpdate();
}

void RenderParagraph::setSoftWrap(bool value) {
    if (value == options_.softWrap) return;
    options_.softWrap = value;
    markTextNeedsLayout();
}

void RenderParagraph::setOverflow(TextOverflow value) {
    if (value == options_.overflow) return;
    options_.overflow = value;
    forEachPainter([&](TextPainter& p) { p.setEllipsis(ellipsisFor(value)); });
    markTextNeedsLayout();
}

void RenderParagraph::setTextScaler(TextScaler value) {
    if (value == options_.textScaler) return;
    options_.textScaler = value;
    forEachPainter([&](TextPainter& p) { p.setTextScaler(value); });
    markTextNeedsLayout();
}

void RenderParagraph::setMaxLines(std::optional<int> value) {
    if (value == options_.maxLines) return;
    options_.maxLines = value;
    forEachPainter([&](TextPainter& p) { p.setMaxLines(value); });
    markTextNeedsLayout();
}

void RenderParagraph::setLocale(std::optional<std::string> value) {
    if (value == options_.locale) return;
    options_.locale = value;
    forEachPainter([&](TextPainter& p) { p.setLocale(value); });
    markTextNeedsLayout();
}

void RenderParagraph::setTextWidthBasis(TextWidthBasis value) {
    if (value == options_.textWidthBasis) return;
    options_.textWidthBasis = value;
    forEachPainter([&](TextPainter& p) { p.setTextWidthBasis(value); });
    markTextNeedsLayout();
}

void RenderParagraph::setTextHeightBehavior(TextHeightBehavior value) {
    if (value == options_.textHeightBehavior) return;
    options_.textHeightBehavior = value;
    forEachPainter([&](TextPainter& p) { p.setTextHeightBehavior(value); });
    markTextNeedsLayout();
}

// --- layout

void RenderParagraph::layoutText(TextPainter& painter, double minWidth, double maxWidth) const {
    // Without soft wrapping the lines keep their length; only an ellipsis needs the real width to cut.
    const bool widthMatters = options_.softWrap || options_.overflow == TextOverflow::ellipsis;
    painter.layout(minWidth, widthMatters ? maxWidth : kInfinity);
}

Size RenderParagraph::layoutTextFor(TextPainter& painter, const BoxConstraints& constraints) const {
    layoutText(painter, constraints.minWidth, constraints.maxWidth);
    return painter.size();
}

double RenderParagraph::computeMinIntrinsicWidth(double) {
    TextPainter& p = measuring();
    p.layout(0, kInfinity);
    return p.minIntrinsicWidth();
}

double RenderParagraph::computeMaxIntrinsicWidth(double) {
    TextPainter& p = measuring();
    p.layout(0, kInfinity);
    return p.maxIntrinsicWidth();
}

double RenderParagraph::computeMinIntrinsicHeight(double width) {
    TextPainter& p = measuring();
    layoutText(p, width, width);
    return p.height();
}

double RenderParagraph::computeMaxIntrinsicHeight(double width) {
    return computeMinIntrinsicHeight(width);
}

Size RenderParagraph::computeDryLayout(const BoxConstraints& constraints) {
    return constraints.constrain(layoutTextFor(measuring(), constraints));
}

std::optional<double> RenderParagraph::computeDryBaseline(const BoxConstraints& constraints,
                                                          TextBaseline baseline) {
    TextPainter& p = measuring();
    layoutTextFor(p, constraints);
    return p.computeDistanceToActualBaseline(baseline);
}

std::optional<double> RenderParagraph::computeDistanceToActualBaseline(TextBaseline baseline) {
    layoutTextFor(painter_, constraints());
    return painter_.computeDistanceToActualBaseline(baseline);
}

void RenderParagraph::performLayout() {
    const BoxConstraints& c = constraints();
    textSize_ = layoutTextFor(painter_, c);
    const Size boxSize = c.constrain(textSize_);
    setSize(boxSize);
    didExceedMaxLines_ = painter_.didExceedMaxLines();
    const bool overflowsHeight = boxSize.height < textSize_.height || didExceedMaxLines_;
    const bool overflowsWidth = boxSize.width < textSize_.width;
    hasVisualOverflow_ = overflowsWidth || overflowsHeight;
    overflowShader_.reset();
    needsClipping_ = false;
    if (!hasVisualOverflow_) return;
    switch (options_.overflow) {
        case TextOverflow::visible:
            break;
        case TextOverflow::clip:
        case TextOverflow::ellipsis:
            needsClipping_ = true;
            break;
        case TextOverflow::fade: {
            needsClipping_ = true;
            // The fade is as long as an ellipsis would be, so both overflows look alike in extent.
            TextSpanProps ellipsisSpan;
            ellipsisSpan.text = kEllipsis;
            if (options_.text) ellipsisSpan.style = options_.text->style();
            TextPainterProps fadeProps;
            fadeProps.text = TextSpan::make(std::move(ellipsisSpan));
            fadeProps.textDirection = options_.textDirection;
            fadeProps.textScaler = options_.textScaler;
            fadeProps.locale = options_.locale;
            TextPainter fadeSize(std::move(fadeProps));
            fadeSize.layout();
            const std::vector<Color> colors{Color(0xFFFFFFFF), Color(0x00FFFFFF)};
            if (overflowsWidth) {
                double fadeStart, fadeEnd;
                if (options_.textDirection == TextDirection::rtl) {
                    fadeEnd = 0;
                    fadeStart = fadeSize.width();
                } else {
                    fadeEnd = boxSize.width;
                    fadeStart = fadeEnd - fadeSize.width();
                }
                overflowShader_ = GradientShader::linear({fadeStart, 0}, {fadeEnd, 0}, colors);
            } else {
                const double fadeEnd = boxSize.height;
                const double fadeStart = fadeEnd - fadeSize.height() / 2.0;
                overflowShader_ = GradientShader::linear({0, fadeStart}, {0, fadeEnd}, colors);
            }
            break;
        }
    }
}

// --- painting

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
    // A paint-only change (a colour) made the painter build its paragraph again.
    layoutTextFor(painter_, constraints());
    Canvas& canvas = context.canvas();
    const Rect bounds = Rect::fromOffsetSize(offset, size());
    if (needsClipping_) {
        canvas.save();
        canvas.clipRect(bounds);
    }
    if (overflowShader_) canvas.saveLayer(bounds, Paint{});
    if (selection_) {
        Paint fill;
        fill.color = selectionColor_;
        for (const TextBox& box : painter_.getBoxesForSelection(*selection_)) {
            canvas.drawRect(box.toRect().shift(offset), fill);
        }
    }
    painter_.paint(canvas, offset);
    if (overflowShader_) {
        canvas.translate(offset.dx, offset.dy);
        Paint fade;
        fade.color = Color::white();
        fade.shader = overflowShader_;
        fade.blendMode = BlendMode::dstIn;
        canvas.drawRect(Rect::fromOffsetSize({}, size()), fade);
        canvas.restore();
    }
    if (needsClipping_) canvas.restore();
}

std::string RenderParagraph::plainText() const {
    return options_.text ? options_.text->toPlainText(false, true) : std::string();
}

void RenderParagraph::describeSemanticsConfiguration(SemanticsConfiguration& config) const {
    if (!options_.text) return;
    config.label = options_.text->toPlainText(true, false);
    config.textDirection = options_.textDirection;
}

}  // namespace ui
