#include "src/components/table/table_grid.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/pressable.h"
#include "src/design_system/controls/tooltip.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/text_defaults.h"
#include "src/design_system/foundation/text_theme.h"
#include "src/design_system/text/text_normalization.h"
#include "src/i18n/app_language.h"
#include "src/i18n/language_scope.h"
#include "toolkit/painting/text_painter.h"
#include "toolkit/views/media_query.h"
#include "src/design_system/hub/panel_scroll_view.h"
#include "src/design_system/hub/scrollbars.h"
#include "src/design_system/motion/edge_fade.h"
#include "src/design_system/table/cells_line.h"
#include "src/components/table/table_column_sizing.h"
#include "src/components/table/table_values.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/design_system/painting/trapezoid_borders.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/theme/colors.h"
#include "src/theme/theme_color_pair.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_physics.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/transitions.h"
#include "toolkit/views/drag_drop.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/platform/key_event.h"

namespace hv {
namespace {

constexpr double kTouchSlop = 18;

ui::TextStyle redHat(double size, ui::FontWeight weight, ui::Color color) {
    return ui::TextStyle{.color = color, .fontFamily = "RedHatDisplay", .fontSize = size, .fontWeight = weight};
}

ui::GradientPtr surfaceGradient(const std::optional<std::vector<ui::Color>>& colors, std::optional<double> angle) {
    if (!colors || colors->empty()) return nullptr;
    if (angle) return SvgAngleGradient::make({.colors = *colors, .degrees = *angle});
    return SvgLinearGradient::make({.colors = *colors, .coords = {0, 0.5, 1, 0.5}});
}

ui::BorderSide surfaceBorder(std::optional<ui::Color> color, double width) {
    if (!color || !(width > 0)) return ui::BorderSide::none();
    ui::BorderSide side;
    side.color = *color;
    side.width = width;
    return side;
}

ui::DecorationPtr surfaceDecoration(std::optional<ui::Color> color, const ui::GradientPtr& gradient,
                                    ui::BorderSide side, double cut) {
    return HvShapeDecoration::make({.color = gradient ? std::nullopt : color,
                                    .gradient = gradient,
                                    .shape = CutCornerBorder::make({.side = side, .cut = cut})});
}

// A 1 px line at the right edge from 20 % to 80 % of the height.
class CellDividerPainter final : public ui::CustomPainter {
public:
    explicit CellDividerPainter(ui::Color color) : color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        canvas.drawRect(ui::Rect::fromLTRB(size.width - 1, size.height * 0.2, size.width, size.height * 0.8),
                        ui::Paint{.color = color_});
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        return static_cast<const CellDividerPainter&>(old).color_ != color_;
    }

private:
    ui::Color color_;
};

}  // namespace

// ---------------------------------------------------------------- density

bool TableDensityScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const TableDensityScope&>(oldView).density_ != density_;
}

TableDensity TableDensityScope::of(ui::BuildContext& context) {
    const TableDensityScope* scope = context.dependOnInheritedViewOfExactType<TableDensityScope>();
    return scope ? scope->density() : TableDensity::regular;
}

// ---------------------------------------------------------------- cells row

ui::Size RenderTableCellsRow::computeLayout(const ui::BoxConstraints& c, ui::ChildLayouter measure) {
    double height = 0;
    if (c.minHeight >= c.maxHeight) {
        height = c.maxHeight;
    } else {
        double tallest = 0;
        for (const auto& child : children()) {
            tallest = std::max(tallest, measure(*child, ui::BoxConstraints{0, ui::kInfinity, 0, c.maxHeight}).height);
        }
        height = c.constrainHeight(tallest);
    }
    double x = 0;
    for (const auto& child : children()) {
        const ui::Size s = measure(*child, ui::BoxConstraints{0, ui::kInfinity, height, height});
        if (measure == ui::ChildLayoutHelper::layoutChild) containerData(*child).offset = {x, 0};
        x += s.width;
    }
    return c.constrain({x, height});
}

ui::Size RenderTableCellsRow::computeDryLayout(const ui::BoxConstraints& constraints) {
    return computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild);
}

void RenderTableCellsRow::performLayout() { setSize(computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild)); }

bool RenderTableCellsRow::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    std::vector<RenderBox*> all;
    for (const auto& child : children()) all.push_back(child.get());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        RenderBox* child = *it;
        if (result.addWithPaintOffset(containerData(*child).offset, position,
                                      [child](ui::BoxHitTestResult& r, ui::Offset p) { return child->hitTest(r, p); })) {
            return true;
        }
    }
    return false;
}

double RenderTableCellsRow::computeMinIntrinsicWidth(double height) {
    double total = 0;
    for (const auto& child : children()) total += child->getMinIntrinsicWidth(height);
    return total;
}

double RenderTableCellsRow::computeMaxIntrinsicWidth(double height) {
    double total = 0;
    for (const auto& child : children()) total += child->getMaxIntrinsicWidth(height);
    return total;
}

double RenderTableCellsRow::computeMinIntrinsicHeight(double) {
    double h = 0;
    for (const auto& child : children()) h = std::max(h, child->getMinIntrinsicHeight(child->getMaxIntrinsicWidth(0)));
    return h;
}

double RenderTableCellsRow::computeMaxIntrinsicHeight(double) {
    double h = 0;
    for (const auto& child : children()) h = std::max(h, child->getMaxIntrinsicHeight(child->getMaxIntrinsicWidth(0)));
    return h;
}

std::shared_ptr<ui::RenderObject> TableCellsRow::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderTableCellsRow>();
}

void TableCellsRow::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    renderObject.markNeedsLayout();
}

// ---------------------------------------------------------------- bounded column

void RenderBoundedTableColumn::setMaxHeight(double value) {
    if (value == maxHeight_) return;
    maxHeight_ = value;
    markNeedsLayout();
}

void RenderBoundedTableColumn::setMinBodyHeight(double value) {
    if (value == minBodyHeight_) return;
    minBodyHeight_ = value;
    markNeedsLayout();
}

RenderBoundedTableColumn::Layout RenderBoundedTableColumn::computeLayout(const ui::BoxConstraints& c,
                                                                         ui::ChildLayouter measure) {
    std::vector<RenderBox*> all;
    for (const auto& child : children()) all.push_back(child.get());
    Layout out;
    out.sizes.assign(all.size(), ui::Size{});
    if (all.size() < 2) {
        out.size = c.constrain({0, 0});
        return out;
    }
    const ui::BoxConstraints loose{c.minWidth, c.maxWidth, 0, ui::kInfinity};
    out.sizes[0] = measure(*all[0], loose);
    if (all.size() > 2) out.sizes[2] = measure(*all[2], loose);
    const double used = out.sizes[0].height + (all.size() > 2 ? out.sizes[2].height : 0);
    double limit = std::max(minBodyHeight_, maxHeight_ - used);
    if (std::isfinite(c.maxHeight)) limit = std::min(limit, std::max(0.0, c.maxHeight - used));
    out.sizes[1] = measure(*all[1], ui::BoxConstraints{c.minWidth, c.maxWidth, 0, limit});
    double width = 0;
    double height = 0;
    for (const ui::Size& s : out.sizes) {
        width = std::max(width, s.width);
        height += s.height;
    }
    out.size = c.constrain({width, height});
    return out;
}

ui::Size RenderBoundedTableColumn::computeDryLayout(const ui::BoxConstraints& constraints) {
    return computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderBoundedTableColumn::performLayout() {
    const Layout l = computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(l.size);
    double y = 0;
    std::size_t i = 0;
    for (const auto& child : children()) {
        containerData(*child).offset = {0, y};
        if (i < l.sizes.size()) y += l.sizes[i].height;
        ++i;
    }
}

bool RenderBoundedTableColumn::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    std::vector<RenderBox*> all;
    for (const auto& child : children()) all.push_back(child.get());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        RenderBox* child = *it;
        if (result.addWithPaintOffset(containerData(*child).offset, position,
                                      [child](ui::BoxHitTestResult& r, ui::Offset p) { return child->hitTest(r, p); })) {
            return true;
        }
    }
    return false;
}

double RenderBoundedTableColumn::computeMinIntrinsicWidth(double) {
    double w = 0;
    for (const auto& child : children()) w = std::max(w, child->getMinIntrinsicWidth(ui::kInfinity));
    return w;
}

double RenderBoundedTableColumn::computeMaxIntrinsicWidth(double) {
    double w = 0;
    for (const auto& child : children()) w = std::max(w, child->getMaxIntrinsicWidth(ui::kInfinity));
    return w;
}

std::shared_ptr<ui::RenderObject> BoundedTableColumn::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderBoundedTableColumn>(props().maxHeight, props().minBodyHeight);
}

void BoundedTableColumn::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    auto& r = static_cast<RenderBoundedTableColumn&>(renderObject);
    r.setMaxHeight(props().maxHeight);
    r.setMinBodyHeight(props().minBodyHeight);
}

// ---------------------------------------------------------------- scrolling

double tableScrollOffsetOf(const ui::ScrollController& controller) {
    return controller.hasClients() ? controller.position().pixels() : 0;
}

namespace {

// Paints, hit-tests and places its child moved right by the sticky shift, read from the controller at
// paint time; a scroll repaints it without a new layout.
class RenderTableScrollSticky final : public ui::RenderProxyBox {
public:
    RenderTableScrollSticky(std::shared_ptr<ui::ScrollController> controller, double inset, double maxShift)
        : controller_(std::move(controller)), inset_(inset), maxShift_(maxShift) {}
    ~RenderTableScrollSticky() override { ui::runAndClear(remover_); }

    void update(std::shared_ptr<ui::ScrollController> controller, double inset, double maxShift) {
        if (controller != controller_ && attached()) {
            ui::runAndClear(remover_);
            listen(controller);
        }
        controller_ = std::move(controller);
        inset_ = inset;
        maxShift_ = maxShift;
        markNeedsPaint();
    }
    void attach(ui::PipelineOwner& owner) override {
        ui::RenderProxyBox::attach(owner);
        ui::runAndClear(remover_);
        listen(controller_);
    }
    void detach() override {
        ui::runAndClear(remover_);
        ui::RenderProxyBox::detach();
    }
    double shift() const {
        const double o = controller_ ? tableScrollOffsetOf(*controller_) : 0;
        return std::min(std::max(o - inset_, 0.0), std::max(maxShift_, 0.0));
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        lastShift_ = shift();
        if (child()) context.paintChild(*child(), offset + ui::Offset{lastShift_, 0});
    }
    // Hit where it is painted: its box moves with the shift.
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!size().contains(position - ui::Offset{shift(), 0})) return false;
        if (!hitTestChildren(result, position)) return false;
        result.add(ui::HitTestEntry(*this, position));
        return true;
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        ui::RenderBox* c = child();
        if (c == nullptr) return false;
        return result.addWithPaintOffset(ui::Offset{shift(), 0}, position,
                                         [c](ui::BoxHitTestResult& r, ui::Offset p) { return c->hitTest(r, p); });
    }
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override {
        ui::RenderProxyBox::applyPaintTransform(child, transform);
        transform.translate(shift(), 0);
    }

private:
    void listen(const std::shared_ptr<ui::ScrollController>& controller) {
        if (!controller) return;
        remover_ = controller->addListener([this] {
            if (shift() == lastShift_) return;
            markNeedsPaint();
            markNeedsSemanticsUpdate();
        });
    }

    std::shared_ptr<ui::ScrollController> controller_;
    double inset_;
    double maxShift_;
    double lastShift_ = 0;
    ui::Remover remover_;
};

struct TableScrollStickyProps {
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    double leadingInset = 0;
    double maxShift = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class TableScrollSticky final : public ui::SingleChildRenderObjectView {
public:
    using Props = TableScrollStickyProps;
    explicit TableScrollSticky(TableScrollStickyProps p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderTableScrollSticky>(props_.controller, props_.leadingInset, props_.maxShift);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderTableScrollSticky&>(renderObject).update(props_.controller, props_.leadingInset, props_.maxShift);
    }

private:
    TableScrollStickyProps props_;
};

}  // namespace

ui::ViewPtr hvScrollSticky(std::shared_ptr<ui::ScrollController> controller, double leadingInset, double maxShift,
                           ui::ViewPtr child) {
    if (!controller) return child;
    return ui::make<TableScrollSticky>(
        {.controller = std::move(controller), .leadingInset = leadingInset, .maxShift = maxShift, .child = std::move(child)});
}

ui::ViewPtr tableShiftWheel(std::shared_ptr<ui::ScrollController> controller, ui::ViewPtr child) {
    std::weak_ptr<ui::ScrollController> weak = controller;
    return ui::make<ui::Listener>({
        .onPointerSignal =
            [weak](const ui::PointerSignalEvent& event) {
                const auto* scroll = dynamic_cast<const ui::PointerScrollEvent*>(&event);
                if (scroll == nullptr) return;
                const auto& keyboard = ui::HardwareKeyboard::instance();
                if (!keyboard.isShiftPressed() || keyboard.isControlPressed()) return;
                auto controller = weak.lock();
                if (!controller || !controller->hasClients()) return;
                ui::ScrollPosition& position = controller->position();
                if (!position.hasContentDimensions() || !(position.maxScrollExtent() > 0)) return;
                const ui::Offset delta = scroll->scrollDelta();
                const double d = delta.dy != 0 ? delta.dy : delta.dx;
                if (d == 0) return;
                const bool reversed = position.axisDirection() == ui::AxisDirection::up ||
                                      position.axisDirection() == ui::AxisDirection::left;
                ui::PointerBinding::instance().signalResolver().registerHandler(
                    event, [weak, d, reversed](const ui::PointerSignalEvent&) {
                        auto c = weak.lock();
                        if (!c || !c->hasClients()) return;
                        ui::ScrollPosition& p = c->position();
                        const double target = p.pixels() + (reversed ? -d : d);
                        p.jumpTo(std::clamp(target, p.minScrollExtent(), std::max(p.minScrollExtent(), p.maxScrollExtent())));
                    });
            },
        .behavior = ui::HitTestBehavior::opaque,
        .child = std::move(child),
    });
}

ui::ViewPtr tableVerticalScroll(ui::ViewPtr child) {
    return ui::make<PanelScrollView>({.child = std::move(child), .fadeExtent = 32, .fadeLeadingEdge = false,
                                      .rememberOffset = false});
}

ui::ViewPtr tableHorizontalScroll(std::shared_ptr<ui::ScrollController> controller, ui::ViewPtr child, bool anyPinned) {
    ui::ViewPtr scroll = ui::make<ui::Builder>({.builder = [controller, child](ui::BuildContext& context) -> ui::ViewPtr {
        return ui::make<ui::ScrollConfiguration>({
            .behavior = ui::ScrollConfiguration::of(context)->copyWith({.scrollbars = false, .overscroll = false}),
            .child = ui::make<ui::SingleChildScrollView>({
                .scrollDirection = ui::Axis::horizontal,
                .physics = std::make_shared<ui::ClampingScrollPhysics>(),
                .controller = controller,
                .child = child,
            }),
        });
    }});
    return ui::make<ui::RepaintBoundary>({.child = ui::make<HvEdgeFade>({
        .mode = EdgeFadeMode::scroll,
        .axis = ui::Axis::horizontal,
        .size = 32,
        .fadeLeading = !anyPinned,
        .child = ui::make<HvPreferenceScrollbar>({.controller = controller, .child = scroll}),
    })});
}

// ---------------------------------------------------------------- viewport row

namespace {

// Switches a decorated box between its base and lit decorations as the notifier says.
ui::ViewPtr litBackground(ui::DecorationPtr base, ui::DecorationPtr lit, std::shared_ptr<ui::ValueNotifier<bool>> on) {
    if (!on) return ui::make<ui::DecoratedBox>({.decoration = base});
    return ui::make<ui::ValueListenableBuilder<bool>>({
        .valueListenable = ui::ValueListenableRef<bool>(on),
        .builder = [base, lit](ui::BuildContext&, const bool& value, const ui::ViewPtr&) -> ui::ViewPtr {
            return ui::make<ui::DecoratedBox>({.decoration = value ? lit : base});
        },
    });
}

}  // namespace

ui::ViewPtr HvTableViewportRow::build(ui::BuildContext&) const {
    const Props& p = props_;
    const double visible = p.viewportWidth > 0 ? p.viewportWidth : p.tableWidth;
    // The cells fill the row's height, so that they centre their content in it.
    const double cellsHeight = std::max(0.0, p.minHeight - p.insets.top - p.insets.bottom);
    auto tall = [cellsHeight](ui::ViewPtr child) -> ui::ViewPtr {
        if (!child) return child;
        return ui::make<ui::ConstrainedBox>(
            {.constraints = ui::BoxConstraints{0, ui::kInfinity, cellsHeight, ui::kInfinity}, .child = std::move(child)});
    };
    std::vector<ui::ViewPtr> line;
    if (p.pinned) {
        line.push_back(hvScrollSticky(p.scrollController, p.insets.left, ui::kInfinity,
                                      ui::make<ui::RepaintBoundary>({.child = tall(p.pinned)})));
        std::weak_ptr<ui::ScrollController> weak = p.scrollController;
        line.push_back(ui::make<ui::ClipRect>({
            .clipper = std::make_shared<LeadingScrollClip>(
                p.scrollController,
                [weak] {
                    auto c = weak.lock();
                    return c ? tableScrollOffsetOf(*c) : 0.0;
                },
                p.insets.left),
            .child = ui::make<ui::RepaintBoundary>({.child = tall(p.cells)}),
        }));
    } else {
        line.push_back(ui::make<ui::RepaintBoundary>({.child = tall(p.cells)}));
    }
    ui::ViewPtr content = ui::make<ui::ConstrainedBox>({
        .constraints = ui::BoxConstraints{0, ui::kInfinity, p.minHeight, ui::kInfinity},
        .child = ui::make<ui::Padding>({.padding = p.insets, .child = ui::make<CellsLine>({.children = line})}),
    });
    if (p.details) {
        content = ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                        .children = {content, p.details}});
    }
    const ui::GradientPtr gradient = surfaceGradient(p.gradient, p.gradientAngle);
    const ui::BorderSide side = surfaceBorder(p.borderColor, p.borderWidth);
    ui::DecorationPtr base = surfaceDecoration(p.background, gradient, side, p.cornerCut);
    ui::DecorationPtr lit;
    if (p.lit) {
        const ui::GradientPtr litGradient = surfaceGradient(p.litGradient, p.litGradientAngle);
        const ui::BorderSide litSide =
            p.litBorderColor ? surfaceBorder(p.litBorderColor, p.litBorderWidth.value_or(p.borderWidth)) : side;
        lit = surfaceDecoration(p.litColor ? p.litColor : p.background, litGradient, litSide, p.cornerCut);
    }
    ui::ViewPtr background = ui::make<ui::IgnorePointer>({.child = ui::make<ui::ExcludeSemantics>({
        .child = hvScrollSticky(p.scrollController, 0, p.tableWidth - visible,
                                ui::make<ui::RepaintBoundary>({.child = litBackground(base, lit, p.lit)})),
    })});
    return ui::make<ui::SizedBox>({
        .width = p.tableWidth,
        .child = ui::make<ui::Stack>({
            .clipBehavior = ui::Clip::none,
            .children = {ui::make<ui::Positioned>({.left = 0, .top = 0, .bottom = 0, .width = visible, .child = background}),
                         content},
        }),
    });
}

// ---------------------------------------------------------------- cells

ui::ViewPtr TableCell::build(ui::BuildContext& context) const {
    const double side = cellSidePadding(TableDensityScope::of(context));
    ui::ViewPtr content = ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(side, 0), .child = props_.child});
    if (props_.divider) {
        content = ui::make<ui::CustomPaint>({
            .foregroundPainter = std::make_shared<CellDividerPainter>(HvColorScheme::of(context).border),
            .child = content,
        });
    }
    return ui::make<ui::SizedBox>({.width = props_.width, .child = content});
}

ui::ViewPtr tableEmptyText(const std::string& text) {
    return ui::make<ui::Builder>({.builder = [text](ui::BuildContext& context) -> ui::ViewPtr {
        return ui::make<ui::Padding>({
            .padding = ui::EdgeInsets::all(16),
            .child = ui::make<ui::Center>({.child = ui::make<HvText>({
                                               .data = text,
                                               .style = redHat(12, ui::FontWeight::w600, HvColorScheme::of(context).textMuted),
                                               .textAlign = ui::TextAlign::center,
                                           })}),
        });
    }});
}

ui::ViewPtr tableViewportCentred(const TableRowGeometry& geometry, ui::ViewPtr child) {
    const double w = geometry.viewportWidth > 0 ? geometry.viewportWidth : geometry.tableWidth;
    return hvScrollSticky(geometry.controller, 0, geometry.tableWidth - w,
                          ui::make<ui::Align>({.alignment = ui::Alignment::centerLeft(),
                                               .child = ui::make<ui::SizedBox>({.width = w, .child = std::move(child)})}));
}

ui::Alignment tableCellAlignment(TableColumnAlign align) {
    switch (align) {
        case TableColumnAlign::left: return ui::Alignment::centerLeft();
        case TableColumnAlign::center: return ui::Alignment::center();
        case TableColumnAlign::right: return ui::Alignment::centerRight();
    }
    return ui::Alignment::center();
}

// ---------------------------------------------------------------- header

ui::TextStyle tableHeaderLabelStyle(ui::BuildContext& context, const std::optional<ui::TextStyle>& extra) {
    ui::TextStyle style = redHat(10, ui::FontWeight::w700, HvColorScheme::of(context).textSecondary);
    style.letterSpacing = 0.8;
    return style.merge(extra);
}

namespace {

struct MeasureKey {
    int epoch;
    std::string text;
    ui::TextStyle style;
    ui::TextScaler scaler;
    bool wholeLabel;
    bool operator==(const MeasureKey&) const = default;
};

std::vector<std::pair<MeasureKey, double>>& measuredWidths() {
    static std::vector<std::pair<MeasureKey, double>> cache;
    return cache;
}

}  // namespace

double minContentWidth(ui::BuildContext& context, const std::string& text, const ui::TextStyle& style,
                       bool wholeLabel) {
    ui::TextStyle merged = HvTextTheme::of(context).base();
    if (const HvTextDefaults* defaults = HvTextDefaults::maybeOf(context)) merged = merged.merge(defaults->style());
    merged = merged.merge(style);
    const std::string upper = upperCaseForLocale(text, languageCode(languageOf(context)));
    HvFontsEpoch::ensureListening();
    MeasureKey key{HvFontsEpoch::value(), upper, merged, ui::MediaQuery::textScalerOf(context), wholeLabel};
    auto& cache = measuredWidths();
    for (const auto& [k, width] : cache) {
        if (k == key) return width;
    }
    ui::TextPainter painter(ui::TextPainterProps{.text = ui::TextSpan::make({.text = upper, .style = merged}),
                                                 .textDirection = ui::TextDirection::ltr,
                                                 .textScaler = key.scaler});
    painter.layout();
    const double width = std::ceil(wholeLabel ? painter.maxIntrinsicWidth() : painter.minIntrinsicWidth());
    painter.dispose();
    if (cache.size() >= 512) cache.clear();
    cache.push_back({std::move(key), width});
    return width;
}

namespace {

// The icon laid just past the right edge of the content, taking no room from it.
ui::ViewPtr withSortIcon(ui::ViewPtr content, ui::ViewPtr icon) {
    if (!icon) return content;
    return ui::make<ui::Stack>({
        .clipBehavior = ui::Clip::none,
        .children = {content,
                     ui::make<ui::Positioned>({.left = 0, .top = 0, .right = 0, .bottom = 0,
                                               .child = ui::make<ui::IgnorePointer>({.child = ui::make<ui::Align>({
                                                   .alignment = ui::Alignment::centerRight(),
                                                   .child = ui::make<ui::FractionalTranslation>({
                                                       .translation = ui::Offset{1, 0},
                                                       .child = ui::make<ui::Padding>(
                                                           {.padding = ui::EdgeInsets::only(3, 0, 0, 0), .child = icon}),
                                                   }),
                                               })})})},
    });
}

ui::ViewPtr tooltipAround(ui::BuildContext& context, const std::string& message, ui::ViewPtr child) {
    const ui::Color color = HvColorScheme::of(context).textPrimary;
    return ui::make<HvTooltip>({
        .child = std::move(child),
        .contentBuilder = [message, color](ui::BuildContext&) -> ui::ViewPtr {
            return ui::make<HvText>({.data = message, .style = ui::TextStyle{.color = color, .fontSize = 12}});
        },
        .message = message,
    });
}

}  // namespace

ui::ViewPtr TableHeader::headerCell(ui::BuildContext& context, const TableHeaderColumn& column) const {
    const bool sorted = props_.sort && props_.sort->columnId == column.id;
    const ui::Color accent = accentColorOf(context);
    ui::TextStyle style = tableHeaderLabelStyle(context, props_.labelStyle);
    if (sorted) style.color = accent;
    ui::ViewPtr icon;
    if (column.sortable) {
        const bool asc = sorted && props_.sort->direction == TableSortDirection::asc;
        const bool desc = sorted && props_.sort->direction == TableSortDirection::desc;
        const char32_t glyph = asc ? 60226 : (desc ? 60211 : 61109);
        icon = ui::make<HvIcon>({.icon = ui::IconData{glyph, "Ionicons"},
                                 .size = sorted ? 13.0 : 11.0,
                                 .color = sorted ? accent : HvColorScheme::of(context).textMuted});
    }
    ui::ViewPtr content;
    if (column.header) {
        content = withSortIcon(column.header(context), icon);
    } else {
        const std::string text = column.text;
        content = ui::make<ui::LayoutBuilder>({.builder = [text, style, icon](ui::BuildContext& c,
                                                                              const ui::BoxConstraints& box) -> ui::ViewPtr {
            ui::ViewPtr label = ui::make<HvText>({.data = text, .style = style, .uppercase = true, .maxLines = 2,
                                                  .textAlign = ui::TextAlign::center});
            // A word wider than the cell spills over it instead of breaking.
            const double least = minContentWidth(c, text, style);
            if (std::isfinite(box.maxWidth) && box.maxWidth < least) {
                label = ui::make<ui::OverflowBox>({.minWidth = 0,
                                                   .maxWidth = ui::kInfinity,
                                                   .fit = ui::OverflowBoxFit::deferToChild,
                                                   .child = ui::make<ui::SizedBox>({.width = least, .child = label})});
            }
            return withSortIcon(label, icon);
        }});
    }
    ui::ViewPtr centred = ui::make<ui::Center>({.child = content});
    if (column.sortable) {
        const std::string id = column.id;
        auto onPressed = props_.onPressed;
        ui::ViewPtr button = ui::make<HvPressable>({
            .onTap = [onPressed, id] {
                if (onPressed) onPressed(id);
            },
            .motion = InteractionMotion::subtle,
            .sound = SoundEffect::select,
            .role = HvPressRole::button,
            .selected = sorted,
            .semanticsLabel = translate("shared.sortByLocalizedheader", {{"localizedHeader", column.text}}),
            .behavior = ui::HitTestBehavior::opaque,
            .testId = "table-sort-" + id,
            .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(0, 4), .child = centred}),
            .key = ui::ValueKey("table-sort-" + id),
        });
        return column.tooltip ? tooltipAround(context, *column.tooltip, button) : button;
    }
    if (column.tooltip) {
        return tooltipAround(context, *column.tooltip,
                             ui::make<HvPressable>({.onTap = [] {},
                                                    .motion = InteractionMotion::subtle,
                                                    .pressedOpacity = 1.0,
                                                    .role = HvPressRole::none,
                                                    .semanticsLabel = *column.tooltip,
                                                    .child = centred}));
    }
    return centred;
}

ui::ViewPtr TableHeader::build(ui::BuildContext& context) const {
    const TableRowGeometry& g = props_.geometry;
    const TableDensity density = TableDensityScope::of(context);
    std::vector<ui::ViewPtr> cells;
    for (std::size_t i = 0; i < props_.columns.size(); ++i) {
        cells.push_back(ui::make<TableCell>({
            .width = i < g.widths.size() ? g.widths[i] : 0,
            .divider = g.dividers && i + 1 < props_.columns.size(),
            .child = headerCell(context, props_.columns[i]),
        }));
    }
    ui::ViewPtr pinned;
    if (g.pinFirst && !cells.empty()) {
        pinned = cells.front();
        cells.erase(cells.begin());
    }
    const double side = rowSidePadding(density);
    const double vertical = headerVerticalPadding(density);
    return ui::make<HvTableViewportRow>({
        .scrollController = g.controller,
        .viewportWidth = g.viewportWidth,
        .tableWidth = g.tableWidth,
        .background = props_.background,
        .borderColor = props_.borderColor,
        .borderWidth = props_.borderWidth,
        .pinned = pinned,
        .cells = ui::make<TableCellsRow>({.children = cells}),
        .cornerCut = g.cornerCut,
        .insets = ui::EdgeInsets::only(side, vertical, side, vertical),
        .minHeight = props_.height,
    });
}

// ---------------------------------------------------------------- rows

namespace {

ui::ViewPtr rowDropPreview(ui::BuildContext& context, ui::ViewPtr row, const std::optional<std::string>& label) {
    const ui::Color orange = HvColors::orange;
    ui::ViewPtr framed = ui::make<ui::DecoratedBox>({
        .decoration = ui::BoxDecoration::make({.border = ui::Border::all(orange, 2)}),
        .position = ui::DecorationPosition::foreground,
        .child = std::move(row),
    });
    if (!label) return framed;
    return ui::make<ui::Stack>({
        .clipBehavior = ui::Clip::none,
        .children = {framed, ui::make<ui::Positioned>({
                                 .left = 8, .top = 0,
                                 .child = ui::make<ui::IgnorePointer>({.child = ui::make<ui::ColoredBox>({
                                     .color = orange,
                                     .child = ui::make<ui::Padding>({
                                         .padding = ui::EdgeInsets::symmetric(8, 4),
                                         .child = ui::make<HvText>({.data = *label,
                                                                    .style = redHat(10, ui::FontWeight::w700,
                                                                                    accentColorOf(context).withOpacity(1))}),
                                     }),
                                 })}),
                             })},
    });
}

}  // namespace

ui::ViewPtr tableRowDropTarget(const std::string& rowKey, std::optional<std::string> dropLabel,
                               std::function<void(const std::string&, const std::string&)> onReorder,
                               ui::ViewPtr child) {
    return ui::make<ui::DragTarget<TableRowDragData>>({
        .onWillAccept = [rowKey](const TableRowDragData& data) { return !data.key.empty() && data.key != rowKey; },
        .onAccept =
            [rowKey, onReorder](const TableRowDragData& data) {
                if (onReorder) onReorder(data.key, rowKey);
            },
        .builder = [child, dropLabel](ui::BuildContext& context, const std::vector<TableRowDragData>& candidates,
                                      const std::vector<std::any>&) -> ui::ViewPtr {
            return candidates.empty() ? child : rowDropPreview(context, child, dropLabel);
        },
    });
}

namespace {

ui::BorderSide topLine(ui::Color color) {
    ui::BorderSide side;
    side.color = color;
    side.width = 1;
    return side;
}

bool hoverStyleInForce(const std::optional<TableRowStyle>& style) {
    return style && (style->background || style->gradient || style->borderColor);
}

class TableBodyRowState final : public ui::State<TableBodyRow> {
public:
    void didUpdateView(const TableBodyRow&) override { recompute(); }
    void dispose() override { lit_->dispose(); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const TableBodyRowProps& p = view().props();
        const TableDensity density = TableDensityScope::of(context);
        const bool hover = hoverStyleInForce(p.hoverStyle);
        const bool lightable = p.onPressed && hover;
        std::vector<ui::ViewPtr> cells = p.cells;
        ui::ViewPtr pinned;
        if (p.geometry.pinFirst && !cells.empty()) {
            pinned = cells.front();
            cells.erase(cells.begin());
        }
        ui::ViewPtr details;
        if (p.details) {
            if (ui::ViewPtr built = p.details(context)) {
                details = ui::make<ui::DecoratedBox>({
                    .decoration = ui::BoxDecoration::make({.border = ui::Border::only(topLine(HvColorScheme::of(context).border))}),
                    .child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::symmetric(16, 12), .child = built}),
                });
            }
        }
        const TableRowSurface& s = p.surface;
        const std::optional<TableRowStyle>& h = p.hoverStyle;
        ui::ViewPtr row = ui::make<HvTableViewportRow>({
            .scrollController = p.geometry.controller,
            .viewportWidth = p.geometry.viewportWidth,
            .tableWidth = p.geometry.tableWidth,
            .background = s.background,
            .gradient = s.gradient,
            .gradientAngle = s.gradientAngle,
            .borderColor = s.borderColor,
            .borderWidth = s.borderWidth,
            .pinned = pinned,
            .cells = ui::make<TableCellsRow>({.children = cells}),
            .cornerCut = p.geometry.cornerCut,
            .insets = ui::EdgeInsets::symmetric(rowSidePadding(density), 0),
            .minHeight = p.rowHeight,
            .details = details,
            .lit = lightable ? lit_ : nullptr,
            .litColor = lightable && h->background ? h->background : s.background,
            .litGradient = lightable && h->gradient ? h->gradient : s.gradient,
            .litGradientAngle = lightable && h->gradientAngle ? h->gradientAngle : s.gradientAngle,
            .litBorderColor = lightable && h->borderColor ? h->borderColor : s.borderColor,
            .litBorderWidth = lightable && h->borderWidth ? *h->borderWidth : s.borderWidth,
        });
        row = ui::make<ui::Semantics>({.identifier = "table-row-" + p.rowKey, .child = row});
        if (p.onPressed) {
            auto onPressed = p.onPressed;
            row = ui::make<HvPressable>({
                .onTap = [onPressed] { onPressed(); },
                    .motion = InteractionMotion::subtle,
                .pressedOpacity = 0.7,
                .sound = SoundEffect::select,
                .role = HvPressRole::button,
                .behavior = ui::HitTestBehavior::opaque,
                .child = row,
            });
            if (hover) {
                ui::LivenessToken alive = liveness_.token();
                row = ui::make<ui::Listener>({
                    .onPointerDown = [this, alive](const ui::PointerDownEvent& e) {
                        if (!alive || e.kind() == ui::PointerDeviceKind::mouse) return;
                        touchPointer_ = e.pointer();
                        downAt_ = e.position();
                        recompute();
                    },
                    .onPointerMove = [this, alive](const ui::PointerMoveEvent& e) {
                        if (!alive || touchPointer_ != e.pointer()) return;
                        if ((e.position() - downAt_).distance() > kTouchSlop) {
                            touchPointer_.reset();
                            recompute();
                        }
                    },
                    .onPointerUp = [this, alive](const ui::PointerUpEvent& e) {
                        if (!alive || touchPointer_ != e.pointer()) return;
                        touchPointer_.reset();
                        recompute();
                    },
                    .onPointerCancel = [this, alive](const ui::PointerCancelEvent& e) {
                        if (!alive || touchPointer_ != e.pointer()) return;
                        touchPointer_.reset();
                        recompute();
                    },
                    .child = ui::make<ui::MouseRegion>({
                        .onEnter = [this, alive](const ui::PointerEnterEvent&) {
                            if (!alive) return;
                            hovered_ = true;
                            recompute();
                        },
                        .onExit = [this, alive](const ui::PointerExitEvent&) {
                            if (!alive) return;
                            hovered_ = false;
                            recompute();
                        },
                        .child = row,
                    }),
                });
            }
        }
        if (p.dragKey && p.onReorder) row = tableRowDropTarget(*p.dragKey, p.dropLabel, p.onReorder, row);
        return ui::make<ui::Padding>({.padding = ui::EdgeInsets::only(0, 0, 0, p.gap), .child = row});
    }

private:
    void recompute() {
        const bool pressable = static_cast<bool>(view().props().onPressed);
        lit_->setValue(pressable && (hovered_ || touchPointer_.has_value()));
    }

    bool hovered_ = false;
    std::optional<int> touchPointer_;
    ui::Offset downAt_{};
    std::shared_ptr<ui::ValueNotifier<bool>> lit_ = std::make_shared<ui::ValueNotifier<bool>>(false);
    ui::Liveness liveness_;
};

}  // namespace

std::unique_ptr<ui::StateBase> TableBodyRow::createState() const { return std::make_unique<TableBodyRowState>(); }

std::vector<ui::ViewPtr> tableRowEntries(TableRowEntriesInput input) {
    std::vector<ui::ViewPtr> out;
    const std::optional<TableRowStyle>& style = input.style;
    if (style && style->dividerColor) {
        const double indent = style->dividerIndent.value_or(0);
        const double above = style->dividerSpacing.value_or(0);
        const double below = style->dividerSpacing.value_or(4);
        out.push_back(ui::make<ui::Padding>({
            .padding = ui::EdgeInsets::only(indent, above, indent, below),
            .child = ui::make<ui::SizedBox>({.height = style->dividerThickness.value_or(1),
                                             .child = ui::make<ui::ColoredBox>({.color = *style->dividerColor})}),
            .key = ui::ValueKey("table-divider-" + input.key),
        }));
    }
    input.row.key = ui::ValueKey("table-row-" + input.key);
    out.push_back(ui::make<TableBodyRow>(std::move(input.row)));
    if (style && style->endDividerColor) {
        out.push_back(ui::make<ui::SizedBox>({.height = style->endDividerThickness.value_or(1),
                                              .child = ui::make<ui::ColoredBox>({.color = *style->endDividerColor}),
                                              .key = ui::ValueKey("table-end-divider-" + input.key)}));
    }
    return out;
}

// ---------------------------------------------------------------- toggle and colours

ui::ViewPtr TableColumnToggle::build(ui::BuildContext& context) const {
    const std::string text = props_.showingAll
                                 ? translate("other.showLess")
                                 : translate("shared.showMore") + " (" + std::to_string(props_.hiddenCount) + ")";
    auto onPressed = props_.onPressed;
    return ui::make<ui::Align>({
        .alignment = ui::Alignment::centerRight(),
        .child = ui::make<HvPressable>({
            .onTap = [onPressed] {
                if (onPressed) onPressed();
            },
            .motion = InteractionMotion::subtle,
            .role = HvPressRole::button,
            .semanticsLabel = props_.showingAll ? translate("other.showLess") : translate("shared.showMore"),
            .testId = "table-toggle-columns",
            .child = ui::make<ui::Padding>({
                .padding = ui::EdgeInsets::symmetric(6, 3),
                .child = ui::make<HvText>({.data = text, .style = redHat(10, ui::FontWeight::w600, accentColorOf(context))}),
            }),
            .key = ui::ValueKey("table-toggle-columns"),
        }),
    });
}

ui::Color tableHeaderColor(ui::BuildContext& context, std::optional<ui::Color> given) {
    if (given) return *given;
    if (isClassicInterface(context)) return HvThemeColorPair(ui::Color(0xFF343A44), ui::Color(0xFFDDDDDD));
    return HvThemeColorAlpha(HvColors::bgInput, 0.96);
}

std::vector<ui::Color> tableStripeColors(ui::BuildContext& context, const std::optional<std::vector<ui::Color>>& given) {
    if (given && !given->empty()) return *given;
    if (isClassicInterface(context)) {
        return {HvThemeColorPair(ui::Color(0xFF20242C), ui::Color(0xFFFFFFFF)),
                HvThemeColorPair(ui::Color(0xFF292E37), ui::Color(0xFFEFEFEF))};
    }
    return {HvThemeColorAlpha(HvColors::bgCard, 0.9), HvThemeColorAlpha(HvColors::bgInput, 0.84)};
}

}  // namespace hv
