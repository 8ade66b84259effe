#include "src/design_system/motion/panel_placeholder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/theme/colors.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/layout.h"

namespace hv {

int framePlaceholderLines(double height) {
    const double lines = std::floor((height - 64) / 22);
    if (!std::isfinite(lines)) return lines > 0 ? 4 : 0;
    return static_cast<int>(std::clamp(lines, 0.0, 4.0));
}

CardGrid cardPlaceholderGrid(const PlaceholderCard& card, double width, double height) {
    const double spacing = card.spacing;
    const double runSpacing = card.runSpacing.value_or(card.spacing);
    const double across = (width + spacing) / (card.width + spacing);
    const double down = (height + runSpacing) / (runSpacing + card.height);
    auto atLeastOne = [](double v) {
        if (!std::isfinite(v) || v < 1) return 1;
        return static_cast<int>(std::min(v, 64.0));
    };
    return {.columns = atLeastOne(std::floor(across)),
            .rows = atLeastOne(std::ceil(down)),
            .cardWidth = std::max(0.0, std::min(card.width, width))};
}

ui::Color withBreath(ui::Color color, double breath) {
    if (breath >= 1) return color;
    return color.withOpacity(color.a() * std::clamp(std::isfinite(breath) ? breath : 0.0, 0.0, 1.0));
}

namespace {

// The breath: the controller's value through ease-in-out onto 0.55..1.0.
class BreathAnimation final : public ui::AnimationWithParent<double> {
public:
    using AnimationWithParent::AnimationWithParent;
    double value() const override { return 0.55 + 0.45 * ui::Curves::easeInOut->transform(parent_->value()); }
};

class BreathScope final : public ui::InheritedView {
public:
    BreathScope(ui::AnimationPtr<double> breath, ui::ViewPtr child)
        : InheritedView({}, std::move(child)), breath_(std::move(breath)) {}
    const ui::AnimationPtr<double>& breath() const { return breath_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const BreathScope&>(oldView).breath_ != breath_;
    }

private:
    ui::AnimationPtr<double> breath_;
};

const ui::AnimationPtr<double>& fullBreath() {
    static const ui::AnimationPtr<double> full = std::make_shared<ui::AlwaysStoppedAnimation<double>>(1.0);
    return full;
}

class PlaceholderBreathState final : public AmbientTickerProviderStateMixin<PlaceholderBreath> {
public:
    void initState() override {
        controller_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = ui::milliseconds(1600), .vsync = this});
        breath_ = std::make_shared<BreathAnimation>(controller_);
    }
    void didChangeDependencies() override {
        AmbientTickerProviderStateMixin::didChangeDependencies();
        reduce_ = animationsDisabledOf(context());
        if (reduce_) {
            controller_->stop();
        } else if (!controller_->isAnimating()) {
            controller_->repeat(std::nullopt, std::nullopt, true);
        }
    }
    void dispose() override {
        controller_->dispose();
        AmbientTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        ui::ViewPtr child = view().props().child ? view().props().child : ui::SizedBox::shrink();
        return std::make_shared<BreathScope>(reduce_ ? fullBreath() : breath_,
                                             ui::make<ui::RepaintBoundary>({.child = child}));
    }

private:
    std::shared_ptr<ui::AnimationController> controller_;
    ui::AnimationPtr<double> breath_;
    bool reduce_ = false;
};

// Rounded bars: one of the whole size for 0 lines, else one 8-high bar per 24 px line.
class MarksPainter final : public ui::CustomPainter {
public:
    MarksPainter(ui::AnimationPtr<double> breath, int lines)
        : CustomPainter(breath), breath_(std::move(breath)), lines_(lines) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        static constexpr double fractions[] = {0.58, 0.82, 0.44, 0.7, 0.36};
        ui::Paint paint;
        paint.color = withBreath(ui::Color(HvColors::bgExpanded).withOpacity(0.9), breath_->value());
        const ui::Radius radius = ui::Radius::circular(2);
        if (lines_ <= 0) {
            canvas.drawRRect(ui::RRect::fromRectAndRadius(ui::Rect::fromLTWH(0, 0, size.width, size.height), radius),
                             paint);
            return;
        }
        for (int i = 0; i < lines_; ++i) {
            const double f = fractions[i % 5];
            canvas.drawRRect(
                ui::RRect::fromRectAndRadius(ui::Rect::fromLTRB(0, 24.0 * i, f * size.width, 24.0 * i + 8), radius),
                paint);
        }
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const MarksPainter&>(old);
        return o.breath_ != breath_ || o.lines_ != lines_;
    }

private:
    ui::AnimationPtr<double> breath_;
    int lines_;
};

// A cut-corner card outline: filled and bordered, both with breath.
class OutlinePainter final : public ui::CustomPainter {
public:
    explicit OutlinePainter(ui::AnimationPtr<double> breath) : CustomPainter(breath), breath_(std::move(breath)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        const double breath = breath_->value();
        const ui::Rect rect = ui::Rect::fromLTWH(0, 0, size.width, size.height);
        const auto border = CutCornerBorder::make(
            {.side = {.color = withBreath(HvColors::border, breath), .width = 1}, .cut = 10});
        ui::Paint fill;
        fill.color = withBreath(ui::Color(HvColors::bgPanel).withOpacity(0.35), breath);
        canvas.drawPath(border->outerPath(rect), fill);
        border->paint(canvas, rect);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        return static_cast<const OutlinePainter&>(old).breath_ != breath_;
    }

private:
    ui::AnimationPtr<double> breath_;
};

ui::ViewPtr mark(ui::BuildContext& context, double width, double height) {
    return ui::make<ui::CustomPaint>({.painter = std::make_shared<MarksPainter>(PlaceholderBreath::of(context), 0),
                                      .size = {width, height}});
}

ui::ViewPtr lines(ui::BuildContext& context, int count) {
    const double height = count < 1 ? 0 : count * 24.0 - 16;
    return ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::ConstrainedBox>(
             {.constraints = ui::BoxConstraints{.maxWidth = 560},
              .child = ui::make<ui::SizedBox>(
                  {.width = ui::kInfinity,
                   .height = height,
                   .child = ui::make<ui::CustomPaint>(
                       {.painter = std::make_shared<MarksPainter>(PlaceholderBreath::of(context), count)})})})});
}

ui::ViewPtr outline(ui::BuildContext& context, double width, double height, ui::ViewPtr content) {
    return ui::make<ui::SizedBox>(
        {.width = width,
         .height = height,
         .child = ui::make<ui::CustomPaint>(
             {.painter = std::make_shared<OutlinePainter>(PlaceholderBreath::of(context)), .child = content})});
}

ui::ViewPtr frameSketch(ui::BuildContext& context, double width, double height) {
    auto column = ui::make<ui::Column>(
        {.mainAxisSize = ui::MainAxisSize::min,
         .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
         .children = {ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = mark(context, 96, 10)}),
                      ui::make<ui::SizedBox>({.height = 16}), lines(context, framePlaceholderLines(height))}});
    auto overflowing = ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::all(16),
         .child = ui::make<ui::ClipRect>({.child = ui::make<ui::OverflowBox>({.alignment = ui::Alignment::topLeft(),
                                                                              .minHeight = 0,
                                                                              .maxHeight = ui::kInfinity,
                                                                              .child = column})})});
    return outline(context, width, height, overflowing);
}

ui::ViewPtr cardSketch(ui::BuildContext& context, const PlaceholderCard& card, double width, double height) {
    const CardGrid grid = cardPlaceholderGrid(card, width, height);
    std::vector<ui::ViewPtr> rows;
    for (int r = 0; r < grid.rows; ++r) {
        std::vector<ui::ViewPtr> cards;
        for (int c = 0; c < grid.columns; ++c) cards.push_back(outline(context, grid.cardWidth, card.height, nullptr));
        rows.push_back(ui::make<ui::Row>({.mainAxisAlignment = ui::MainAxisAlignment::center,
                                          .spacing = card.spacing,
                                          .children = std::move(cards)}));
    }
    return ui::make<ui::ClipRect>({.child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                                                  .spacing = card.runSpacing.value_or(card.spacing),
                                                                  .children = std::move(rows)})});
}

ui::ViewPtr newsprintSketch(double width) {
    static constexpr double fractions[] = {0.28, 0.86, 0.7, 0.94, 0.9, 0.62};
    std::vector<ui::ViewPtr> rows;
    for (double f : fractions) {
        rows.push_back(ui::make<ui::SizedBox>({.width = f * width,
                                               .height = f == 0.86 ? 24.0 : 8.0,
                                               .child = ui::make<ui::ColoredBox>({.color = ui::Color(0x2422211E)})}));
        rows.push_back(ui::make<ui::SizedBox>({.height = 18}));
    }
    return ui::make<ui::Padding>(
        {.padding = ui::EdgeInsets::symmetric(0, 24),
         .child = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                        .crossAxisAlignment = ui::CrossAxisAlignment::start,
                                        .children = std::move(rows)})});
}

class SketchOf final : public ui::StatelessView {
public:
    explicit SketchOf(PanelPlaceholderProps props) : StatelessView({}), props_(std::move(props)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override {
        switch (props_.shape.kind()) {
            case PlaceholderShape::Kind::lines: return lines(context, 5);
            case PlaceholderShape::Kind::frame: return frameSketch(context, props_.width, props_.height);
            case PlaceholderShape::Kind::card:
                return cardSketch(context, props_.shape.cardSize(), props_.width, props_.height);
            case PlaceholderShape::Kind::newsprint: return newsprintSketch(props_.width);
        }
        return ui::SizedBox::shrink();
    }

private:
    PanelPlaceholderProps props_;
};

}  // namespace

ui::AnimationPtr<double> PlaceholderBreath::of(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<BreathScope>();
    return scope ? scope->breath() : fullBreath();
}

std::unique_ptr<ui::StateBase> PlaceholderBreath::createState() const {
    return std::make_unique<PlaceholderBreathState>();
}

ui::ViewPtr PanelPlaceholder::build(ui::BuildContext&) const {
    auto sketch = std::make_shared<SketchOf>(props_);
    return ui::make<PlaceholderBreath>(
        {.child = ui::make<ui::SizedBox>(
             {.width = props_.width,
              .height = props_.height,
              .child = ui::make<ui::ClipRect>({.child = ui::make<ui::OverflowBox>({.alignment = ui::Alignment::topLeft(),
                                                                                   .minWidth = props_.width,
                                                                                   .maxWidth = props_.width,
                                                                                   .minHeight = 0,
                                                                                   .maxHeight = ui::kInfinity,
                                                                                   .child = sketch})})})});
}

ui::ViewPtr PlaceholderMark::build(ui::BuildContext&) const {
    const double width = props_.width;
    const double height = props_.height;
    return ui::make<PlaceholderBreath>(
        {.child = ui::make<ui::Builder>({.builder = [width, height](ui::BuildContext& context) {
             return mark(context, width, height);
         }})});
}

}  // namespace hv
