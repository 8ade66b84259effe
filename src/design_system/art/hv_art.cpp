#include "src/design_system/art/hv_art.h"

#include <array>
#include <sstream>
#include <unordered_map>

#include "src/design_system/art/art_path.h"
#include "src/design_system/painting/pixel_snap.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/painting/paint_color_hook.h"

namespace hv {

namespace {

const char* capName(ui::StrokeCap c) {
    switch (c) {
        case ui::StrokeCap::butt:
            return "butt";
        case ui::StrokeCap::round:
            return "round";
        case ui::StrokeCap::square:
            return "square";
    }
    return "";
}

const char* joinName(ui::StrokeJoin j) {
    switch (j) {
        case ui::StrokeJoin::miter:
            return "miter";
        case ui::StrokeJoin::round:
            return "round";
        case ui::StrokeJoin::bevel:
            return "bevel";
    }
    return "";
}

const char* roleName(HvArtRole r) {
    switch (r) {
        case HvArtRole::base:
            return "base";
        case HvArtRole::accent:
            return "accent";
        case HvArtRole::fixed:
            return "fixed";
    }
    return "";
}

std::string colorText(const std::optional<ui::Color>& c) {
    return c ? c->toHex() : "null";
}

// The parsed paths of each art; a broken art is remembered so it is reported once and then skipped.
struct PathSlot {
    std::optional<std::vector<ui::Path>> paths;
    std::optional<std::vector<std::string>> replacement;
    bool failed = false;
};

std::array<PathSlot, hvArtCount>& pathSlots() {
    static auto* s = new std::array<PathSlot, hvArtCount>();
    return *s;
}

struct PaintKey {
    std::uint32_t color;
    ui::ColorSpace space;
    std::optional<HvArtStroke> stroke;
    bool operator==(const PaintKey&) const = default;
};

struct PaintKeyHash {
    std::size_t operator()(const PaintKey& k) const {
        std::size_t h = std::hash<std::uint32_t>()(k.color) ^ (std::size_t(k.space) << 1);
        if (k.stroke) {
            h ^= std::hash<double>()(k.stroke->width) * 31 + std::size_t(k.stroke->cap) * 7 +
                 std::size_t(k.stroke->join) * 13 + std::hash<double>()(k.stroke->miterLimit);
        }
        return h;
    }
};

std::unordered_map<PaintKey, ui::Paint, PaintKeyHash>& paints() {
    static auto* cache = new std::unordered_map<PaintKey, ui::Paint, PaintKeyHash>();
    return *cache;
}

const ui::Paint& paintFor(ui::Color color, const std::optional<HvArtStroke>& stroke) {
    auto& cache = paints();
    PaintKey key{color.value(), color.colorSpace(), stroke};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Animated colours would grow the cache without end: it starts over when full.
    if (cache.size() >= HvArtPainter::kPaintCacheLimit) cache.clear();
    ui::Paint paint;
    paint.isAntiAlias = true;
    paint.color = color;
    if (stroke) {
        paint.style = ui::PaintingStyle::stroke;
        paint.strokeWidth = stroke->width;
        paint.strokeCap = stroke->cap;
        paint.strokeJoin = stroke->join;
        paint.strokeMiterLimit = stroke->miterLimit;
    }
    return cache.emplace(key, paint).first->second;
}

// The art's paths, or null when its strings are broken (logged once).
const std::vector<ui::Path>* pathsOrNull(HvArt art) {
    PathSlot& slot = pathSlots()[std::size_t(art)];
    if (slot.failed) return nullptr;
    try {
        return &hvArtPaths(art);
    } catch (const ArtPathFormatError& e) {
        slot.failed = true;
        ui::debugLog("[art] " + hvArtName(art) + " is not drawn: " + e.what());
        return nullptr;
    }
}

}  // namespace

std::string HvArtStroke::toString() const {
    std::ostringstream out;
    out << "HvArtStroke(" << width << ", cap: " << capName(cap) << ", join: " << joinName(join)
        << ", miterLimit: " << miterLimit << ")";
    return out.str();
}

std::string HvArtLayer::toString() const {
    std::string out = "HvArtLayer(" + color.toHex() + ", role: " + roleName(role);
    if (stroke) out += ", stroke: " + stroke->toString();
    return out + ")";
}

std::string hvArtName(HvArt art) {
    return "HvArt." + std::string(hvArtData(art).name);
}

const std::vector<ui::Path>& hvArtPaths(HvArt art) {
    PathSlot& slot = pathSlots()[std::size_t(art)];
    if (!slot.paths) {
        std::vector<ui::Path> paths;
        if (slot.replacement) {
            for (const std::string& s : *slot.replacement) paths.push_back(parseArtPath(s));
        } else {
            for (std::string_view s : hvArtData(art).paths) paths.push_back(parseArtPath(s));
        }
        slot.paths = std::move(paths);
    }
    return *slot.paths;
}

ui::Color HvArtColors::colorOf(const HvArtLayer& layer) const {
    switch (mode_) {
        case Mode::authored:
            return layer.color;
        case Mode::tint:
            return tint_->withAlpha(layer.color.alpha());
        case Mode::roles: {
            std::optional<ui::Color> role;
            if (layer.role == HvArtRole::base) role = base_;
            if (layer.role == HvArtRole::accent) role = accent_;
            if (!role) return layer.color;
            if (layer.color.alpha() == 255) return *role;
            return role->withOpacity(role->a() * layer.color.a());
        }
    }
    return layer.color;
}

double HvArtColors::groupOpacity() const {
    return mode_ == Mode::tint ? tint_->a() : 1.0;
}

std::string HvArtColors::toString() const {
    switch (mode_) {
        case Mode::authored:
            return "HvArtColors.authored()";
        case Mode::tint:
            return "HvArtColors.tint(" + tint_->toHex() + ")";
        case Mode::roles:
            return "HvArtColors.roles(base: " + colorText(base_) + ", accent: " + colorText(accent_) + ")";
    }
    return "";
}

void HvArtPainter::paint(ui::Canvas& canvas, const ui::Rect& rect, HvArt art, const HvArtColors& colors) {
    if (rect.isEmpty()) return;
    const HvArtData& data = hvArtData(art);
    const ui::Rect& vb = data.viewBox;
    const double wr = rect.width() / vb.width();
    const double hr = rect.height() / vb.height();
    const double s = wr < hr ? wr : hr;
    if (!(s > 0) || !std::isfinite(s)) return;
    const std::vector<ui::Path>* paths = pathsOrNull(art);
    if (!paths) return;

    const ui::Offset snapped = PixelSnap::forCanvas(canvas, 1).snap(rect.topLeft());
    const ui::Offset origin{snapped.dx + (rect.width() - vb.width() * s) / 2 - vb.left * s,
                            snapped.dy + (rect.height() - vb.height() * s) / 2 - vb.top * s};
    const double g = colors.groupOpacity();
    if (!(g > 0)) return;

    canvas.save();
    if (g < 1) {
        const ui::Rect fitted = ui::Rect::fromLTWH(origin.dx + vb.left * s, origin.dy + vb.top * s,
                                                   vb.width() * s, vb.height() * s);
        const ui::Rect bounds = fitted.inflate(fitted.shortestSide());
        // A layer outside the clip would only cost an allocation.
        if (!bounds.overlaps(canvas.getLocalClipBounds())) {
            canvas.restore();
            return;
        }
        canvas.saveLayer(bounds, ui::Paint{.color = ui::Color::black().withOpacity(g)});
    }
    canvas.translate(origin.dx, origin.dy);
    canvas.scale(s, s);
    const bool hook = ui::PaintColorHook::active();
    const std::size_t count = std::min(paths->size(), data.layers.size());
    for (std::size_t i = 0; i < count; ++i) {
        const HvArtLayer& layer = data.layers[i];
        ui::Color c = colors.colorOf(layer);
        if (hook) c = ui::PaintColorHook::apply(c);
        canvas.drawPath((*paths)[i], paintFor(c, layer.stroke));
    }
    if (g < 1) canvas.restore();
    canvas.restore();
}

std::size_t HvArtPainter::debugPaintCacheSize() {
    return paints().size();
}

bool HvArtPainter::debugPathsBuilt(HvArt art) {
    return pathSlots()[std::size_t(art)].paths.has_value();
}

void HvArtPainter::debugReplacePaths(HvArt art, std::optional<std::vector<std::string>> paths) {
    PathSlot& slot = pathSlots()[std::size_t(art)];
    slot = PathSlot{};
    slot.replacement = std::move(paths);
}

}  // namespace hv
