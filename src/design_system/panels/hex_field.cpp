#include "src/design_system/panels/hex_field.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "src/design_system/foundation/site_palette.h"
#include "src/design_system/hv_effects.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/render_view.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

double srgbToLinear(double c) {
    if (c >= 1) return 1;
    return c < 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

HexFieldPalette HexFieldPalette::fromScheme(const HvColorScheme& s) {
    return {s.panel, s.card, s.border, s.hexGlow};
}

HexFieldPalette HexFieldPalette::backdrop(const HvColorScheme& s) {
    return {s.background, s.panel, s.border, s.hexGlow};
}

std::array<double, 12> HexFieldPalette::uniforms() const {
    std::array<double, 12> u{};
    int i = 0;
    for (const ui::Color& c : {base, surface, edge, glow}) {
        u[std::size_t(i++)] = srgbToLinear(c.r());
        u[std::size_t(i++)] = srgbToLinear(c.g());
        u[std::size_t(i++)] = srgbToLinear(c.b());
    }
    return u;
}

namespace {

struct TileCache {
    std::map<long long, ui::Path> paths;
    std::deque<long long> order;
};

TileCache& tileCache() {
    static TileCache cache;
    return cache;
}

void addHexEdges(ui::Path& path, double cx, double cy) {
    const double r = 15, h = kHexTileHeight / 2;
    // Top, upper-left and lower-left edges: every edge of the lattice is drawn once.
    path.moveTo(cx - r / 2, cy - h);
    path.lineTo(cx + r / 2, cy - h);
    path.moveTo(cx - r, cy);
    path.lineTo(cx - r / 2, cy - h);
    path.moveTo(cx - r, cy);
    path.lineTo(cx - r / 2, cy + h);
}

}  // namespace

const ui::Path& RenderHexField::tileEdges(int columns, int rows) {
    TileCache& cache = tileCache();
    const long long key = rows + static_cast<long long>(columns) * 100000;
    if (auto it = cache.paths.find(key); it != cache.paths.end()) return it->second;
    ui::Path path;
    for (int c = 0; c <= columns; ++c) {
        for (int r = 0; r <= rows; ++r) {
            const double x = c * kHexTileWidth;
            const double y = r * kHexTileHeight;
            addHexEdges(path, x, y + kHexTileHeight / 2);
            addHexEdges(path, x + kHexTileWidth / 2, y);
        }
    }
    if (cache.paths.size() > 15 && !cache.order.empty()) {
        cache.paths.erase(cache.order.front());
        cache.order.pop_front();
    }
    cache.order.push_back(key);
    return cache.paths.emplace(key, std::move(path)).first->second;
}

std::size_t RenderHexField::tileEdgeCacheSize() {
    return tileCache().paths.size();
}

RenderHexField::RenderHexField(HexFieldProgramPtr program, bool animate, bool tickerEnabled, HexFieldPalette palette,
                               std::function<ui::Offset()> scrollOffset, double intensity)
    : program_(std::move(program)),
      animate_(animate),
      tickerEnabled_(tickerEnabled),
      palette_(palette),
      uniforms_(palette.uniforms()),
      scrollOffset_(std::move(scrollOffset)),
      intensity_(intensity) {}

RenderHexField::~RenderHexField() {
    if (registered_) HexFieldClock::shared().unregisterField(this);
}

bool RenderHexField::shouldTick() const {
    return attached() && animate_ && tickerEnabled_ && program_ != nullptr;
}

void RenderHexField::updateClockRegistration() {
    const bool want = shouldTick();
    if (want == registered_) return;
    registered_ = want;
    if (want) {
        HexFieldClock::shared().registerField(this);
    } else {
        HexFieldClock::shared().unregisterField(this);
    }
}

void RenderHexField::setProgram(HexFieldProgramPtr program) {
    if (program == program_) return;
    program_ = std::move(program);
    updateClockRegistration();
    markNeedsPaint();
}

void RenderHexField::setAnimate(bool v) {
    if (v == animate_) return;
    animate_ = v;
    updateClockRegistration();
    markNeedsPaint();
}

void RenderHexField::setTickerEnabled(bool v) {
    if (v == tickerEnabled_) return;
    tickerEnabled_ = v;
    updateClockRegistration();
}

void RenderHexField::setPalette(const HexFieldPalette& palette) {
    if (palette == palette_) return;
    palette_ = palette;
    uniforms_ = palette.uniforms();
    markNeedsPaint();
}

void RenderHexField::setIntensity(double v) {
    if (v == intensity_) return;
    intensity_ = v;
    markNeedsPaint();
}

void RenderHexField::attach(ui::PipelineOwner& owner) {
    ui::RenderBox::attach(owner);
    updateClockRegistration();
}

void RenderHexField::detach() {
    if (registered_) {
        HexFieldClock::shared().unregisterField(this);
        registered_ = false;
    }
    layer_ = nullptr;
    ui::RenderBox::detach();
}

void RenderHexField::dispose() {
    layer_ = nullptr;
    if (registered_) {
        HexFieldClock::shared().unregisterField(this);
        registered_ = false;
    }
    ui::RenderBox::dispose();
}

bool RenderHexField::isOnScreen() const {
    if (!attached() || !hasSize()) return false;
    const ui::RenderObject* root = this;
    while (root->parent()) root = root->parent();
    const ui::Matrix4 toView = getTransformTo(nullptr);
    ui::Rect bounds = toView.transformRect(ui::Rect::fromOffsetSize({}, size()));
    // No scrolling viewports exist in this toolkit yet, so only the window clips.
    if (const auto* view = dynamic_cast<const ui::RenderView*>(root)) {
        const ui::Rect window = ui::Rect::fromOffsetSize({}, view->size());
        bounds = ui::Rect::fromLTRB(std::max(bounds.left, window.left), std::max(bounds.top, window.top),
                                    std::min(bounds.right, window.right), std::min(bounds.bottom, window.bottom));
    }
    const double w = bounds.width(), h = bounds.height();
    return (std::isnan(w) || w >= 1) && (std::isnan(h) || h >= 1);
}

bool RenderHexField::onTick() {
    if (!isOnScreen()) return false;
    markNeedsPaint();
    return true;
}

void RenderHexField::paint(ui::PaintingContext& context, ui::Offset offset) {
    const ui::Size s = size();
    if (!(s.width > 0) || !(s.height > 0)) return;
    const int alpha = int(std::lround(std::clamp(intensity_ * 0.82, 0.0, 1.0) * 255));
    layer_ = context.pushOpacity(
        offset, alpha,
        [this, s](ui::PaintingContext& ctx, ui::Offset o) {
            ui::Canvas& canvas = ctx.canvas();
            const ui::Rect box = ui::Rect::fromOffsetSize(o, s);
            ui::Paint fill;
            fill.color = palette_.base;
            canvas.drawRect(box, fill);
            fill.color = palette_.surface.withOpacity(0.3);
            canvas.drawRect(box, fill);
            const int columns = int(std::ceil(s.width / kHexTileWidth));
            const int rows = int(std::ceil(s.height / kHexTileHeight));
            ui::Paint stroke;
            stroke.style = ui::PaintingStyle::stroke;
            stroke.strokeWidth = 1.5;
            stroke.color = palette_.edge.withOpacity(0.28);
            canvas.save();
            canvas.clipRect(box);
            canvas.translate(o.dx, o.dy);
            canvas.drawPath(tileEdges(columns, rows), stroke);
            canvas.restore();
        },
        layer_);
}

ui::Offset scrollOffsetOf(ui::BuildContext&) {
    return {};
}

namespace {

struct HexFieldViewProps {
    bool animate = true;
    bool tickerEnabled = true;
    HexFieldPalette palette{};
    std::function<ui::Offset()> scrollOffset = nullptr;
    double intensity = 1;
    ui::Key key = {};
};

class HexFieldView final : public ui::LeafRenderObjectView {
public:
    using Props = HexFieldViewProps;
    explicit HexFieldView(Props p) : LeafRenderObjectView(p.key), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderHexField>(nullptr, props_.animate, props_.tickerEnabled, props_.palette,
                                                props_.scrollOffset, props_.intensity);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        auto& r = static_cast<RenderHexField&>(ro);
        r.setProgram(nullptr);
        r.setAnimate(props_.animate);
        r.setTickerEnabled(props_.tickerEnabled);
        r.setPalette(props_.palette);
        r.setScrollOffset(props_.scrollOffset);
        r.setIntensity(props_.intensity);
    }

private:
    Props props_;
};

}  // namespace

ui::ViewPtr HvHexField::build(ui::BuildContext& context) const {
    const auto* media = ui::MediaQuery::maybeOf(context);
    const bool disableAnimations = media && media->disableAnimations;
    const bool tickerEnabled = ui::TickerMode::of(context);
    const HvColorScheme scheme = HvColorScheme::of(context);
    const double intensity = props_.intensity;
    std::shared_ptr<ui::Listenable> tier(std::shared_ptr<void>{}, &HvEffects::tier());
    return ui::make<ui::ListenableBuilder>(
        {.listenable = tier,
         .builder = [=](ui::BuildContext&, const ui::ViewPtr&) -> ui::ViewPtr {
             ui::ViewPtr field;
             if (HvEffects::tier().value() == PerformanceTier::low) {
                 const ui::Color color = ui::Color::alphaBlend(scheme.card.withOpacity(0.3), scheme.panel);
                 field = ui::make<ui::SizedBox>(
                     {.width = ui::kInfinity,
                      .height = ui::kInfinity,
                      .child = ui::make<ui::Opacity>({.opacity = std::clamp(intensity * 0.82, 0.0, 1.0),
                                                      .child = ui::make<ui::ColoredBox>({.color = color})})});
             } else {
                 field = ui::make<HexFieldView>({.animate = !disableAnimations,
                                                 .tickerEnabled = tickerEnabled,
                                                 .palette = HexFieldPalette::fromScheme(scheme),
                                                 .scrollOffset = [] { return ui::Offset{}; },
                                                 .intensity = intensity});
             }
             return ui::make<ui::RepaintBoundary>(
                 {.child = ui::make<ui::IgnorePointer>({.child = ui::make<ui::ExcludeSemantics>({.child = field})})});
         }});
}

}  // namespace hv
