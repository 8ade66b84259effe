#pragma once
// RenderParagraph: a box that lays out and paints a span tree with a TextPainter.
//
// Sizing: the text is laid out between the constraints' minimum and maximum width (at an unbounded width
// when soft wrapping is off and the overflow is not an ellipsis, so that the text stays on its lines) and
// the box takes the text's size within the constraints. Dry layout, dry baselines and intrinsic sizes run
// the same routine on a second painter, so measuring never disturbs the painter that paints.
//
// Overflow (the text is larger than the box, or maxLines cut it):
//   clip      the text is clipped to the box;
//   ellipsis  the paragraph ends its last line with "…" (and is clipped like clip);
//   fade      the end of the line (or the bottom half-line) fades out;
//   visible   the text paints outside the box.
//
// Inline placeholders lay out at size zero for now: views inside text come with a later change.
// Hit testing of individual spans (recognisers, cursors) likewise comes with the gestures.

#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/shader.h"
#include "toolkit/painting/text_painter.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/selection_registrar.h"

namespace ui {

struct RenderParagraphOptions {
    InlineSpanPtr text = nullptr;
    TextAlign textAlign = TextAlign::start;
    TextDirection textDirection = TextDirection::ltr;
    bool softWrap = true;
    TextOverflow overflow = TextOverflow::clip;
    TextScaler textScaler = {};
    std::optional<int> maxLines = std::nullopt;
    std::optional<std::string> locale = std::nullopt;
    TextWidthBasis textWidthBasis = TextWidthBasis::parent;
    TextHeightBehavior textHeightBehavior = {};
};

class RenderParagraph : public RenderBox {
public:
    explicit RenderParagraph(RenderParagraphOptions options = {});
    ~RenderParagraph() override;
    RenderParagraph(const RenderParagraph&) = delete;
    RenderParagraph& operator=(const RenderParagraph&) = delete;

    // Setters mark layout, paint or semantics dirty according to what the change affects.
    const InlineSpanPtr& text() const { return options_.text; }
    void setText(InlineSpanPtr text);
    TextAlign textAlign() const { return options_.textAlign; }
    void setTextAlign(TextAlign value);
    TextDirection textDirection() const { return options_.textDirection; }
    void setTextDirection(TextDirection value);
    bool softWrap() const { return options_.softWrap; }
    void setSoftWrap(bool value);
    TextOverflow overflow() const { return options_.overflow; }
    void setOverflow(TextOverflow value);
    const TextScaler& textScaler() const { return options_.textScaler; }
    void setTextScaler(TextScaler value);
    const std::optional<int>& maxLines() const { return options_.maxLines; }
    void setMaxLines(std::optional<int> value);
    const std::optional<std::string>& locale() const { return options_.locale; }
    void setLocale(std::optional<std::string> value);
    TextWidthBasis textWidthBasis() const { return options_.textWidthBasis; }
    void setTextWidthBasis(TextWidthBasis value);
    const TextHeightBehavior& textHeightBehavior() const { return options_.textHeightBehavior; }
    void setTextHeightBehavior(TextHeightBehavior value);

    // --- after layout
    // The painter that paints (laid out at this box's constraints).
    const TextPainter& textPainter() const { return painter_; }
    const Paragraph* paragraph() const { return painter_.paragraph(); }
    // The size the text wanted (may exceed size()).
    Size textSize() const { return textSize_; }
    bool didExceedMaxLines() const { return didExceedMaxLines_; }
    // Whether the text is cut off (larger than the box, or limited by maxLines).
    bool hasVisualOverflow() const { return hasVisualOverflow_; }
    // The plain text (placeholders as U+FFFC, semantics labels not substituted).
    std::string plainText() const;

    // --- selection (under a selection area)
    // The registrar this paragraph joins while attached (null: not selectable).
    void setSelectionRegistrar(std::shared_ptr<SelectionRegistrar> registrar);
    const std::shared_ptr<SelectionRegistrar>& selectionRegistrar() const { return registrar_; }
    // The selected range of plainText() (UTF-16), painted behind the text in `color`.
    void setSelection(std::optional<TextRange> range, Color color);
    const std::optional<TextRange>& selection() const { return selection_; }

    bool hitTestSelf(Offset /*position*/) override { return true; }
    void paint(PaintingContext& context, Offset offset) override;
    void describeSemanticsConfiguration(SemanticsConfiguration& config) const override;
    void attach(PipelineOwner& owner) override;
    void detach() override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints& constraints,
                                             TextBaseline baseline) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    void performLayout() override;

private:
    // The one sizing routine shared by real and dry layout: lays `painter` out for `constraints` and
    // returns the text's own size (not yet constrained).
    Size layoutTextFor(TextPainter& painter, const BoxConstraints& constraints) const;
    void layoutText(TextPainter& painter, double minWidth, double maxWidth) const;
    // The painter for measuring (made on first use, configured like the painting one).
    TextPainter& measuring();
    template <class F>
    void forEachPainter(F&& f) {
        f(painter_);
        if (measuring_) f(*measuring_);
    }
    void markTextNeedsLayout();

    RenderParagraphOptions options_;
    TextPainter painter_;
    std::unique_ptr<TextPainter> measuring_;
    Size textSize_;
    bool didExceedMaxLines_ = false;
    bool hasVisualOverflow_ = false;
    bool needsClipping_ = false;
    ShaderPtr overflowShader_;
    Remover fontsListener_;
    std::shared_ptr<SelectionRegistrar> registrar_;
    std::optional<TextRange> selection_;
    Color selectionColor_;
};

}  // namespace ui
