#include "src/shell/boot/boot_logo_painter.h"

#include <QPainterPath>
#include <cmath>

#include "src/design_system/art/logo_art.h"
#include "src/shell/boot/spine_logo_motion.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/paint.h"

namespace hv {

namespace {

constexpr ui::Color kDotColor{0xFFFF9508};
constexpr ui::Color kBallColor{0xFFFF9C00};
constexpr ui::Offset kDotCenter{517, 521};
constexpr double kDotRadius = 356;
constexpr double kBallDx = 158.55;
constexpr double kBallDy = 162.55;
constexpr double kBallScale = 0.90632;
// Outside triangles whose share of the part's art is smaller than this (in square logo units) hold only
// rounding slivers.
constexpr double kNegligibleArea = 0.5;

ui::Matrix4 matrixOf(const LogoAffine& m) {
    return ui::Matrix4::fromList({m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.e, m.f, 0, 1});
}

ui::Paint fill(ui::Color color) {
    ui::Paint paint;
    paint.color = color;
    return paint;
}

ui::Paint groupOpacity(double opacity) {
    return fill(ui::Color(0xFF000000).withOpacity(opacity));
}

ui::Path polygon(const std::vector<ui::Offset>& points) {
    ui::Path path;
    path.addPolygon(points, true);
    return path;
}

ui::Path trianglePath(const std::array<ui::Offset, 3>& corners) {
    return polygon({corners[0], corners[1], corners[2]});
}

double filledArea(const ui::Path& path) {
    double total = 0;
    for (const QPolygonF& poly : path.qt().toFillPolygons()) {
        double twice = 0;
        for (int i = 0; i < poly.size(); ++i) {
            const QPointF& p = poly[i];
            const QPointF& q = poly[(i + 1) % poly.size()];
            twice += p.x() * q.y() - q.x() * p.y();
        }
        total += std::fabs(twice) / 2;
    }
    return total;
}

bool isGroupFaded(std::string_view name, double t) {
    return name == "BlackPiece" || (name == "OrangeDot" && t >= BootLogoPainter::kDotSwitch);
}

// The rectangle that holds a part's art (the table's paths; every non-orange path for the black piece).
ui::Rect artBounds(std::string_view name) {
    const auto& paths = HvLogoArt::paths();
    std::optional<ui::Rect> bounds;
    // A letter slot without a letter has an empty path: its bounds (an empty rectangle at the origin)
    // hold no art and must not stretch the rectangle.
    auto add = [&](const ui::Rect& r) {
        if (r.isEmpty()) return;
        bounds = bounds ? bounds->expandToInclude(r) : r;
    };
    if (name == "BlackPiece") {
        for (const LogoPath& p : paths) {
            if (p.color != kDotColor) add(p.path.getBounds());
        }
    } else if (const LogoPartArt* row = logoPartArt(name)) {
        for (int i : row->paths) add(paths[i].path.getBounds());
    }
    return bounds.value_or(ui::Rect::fromLTWH(0, 0, 0, 0));
}

}  // namespace

const ui::Path& BootLogoPainter::plateClip() {
    static const ui::Path path = polygon(
        {{0, 330}, {220, 279}, {750, 215}, {1024, 195}, {1024, 1024}, {820, 769}, {340, 863}, {0, 1024}});
    return path;
}

const ui::Path& BootLogoPainter::capsClip() {
    static const ui::Path path = [] {
        ui::Path p;
        p.setFillType(ui::PathFillType::evenOdd);
        p.addRect(ui::Rect::fromLTRB(0, 0, 1024, 1024));
        p.addPath(plateClip());
        return p;
    }();
    return path;
}

BootLogoPainter::BootLogoPainter(std::shared_ptr<const SpineLogoMotion> motion) : motion_(std::move(motion)) {
    if (!motion_) return;
    for (const LogoPart& part : motion_->parts()) {
        PartClips clips;
        clips.outside.setFillType(ui::PathFillType::evenOdd);
        clips.outside.addRect(ui::Rect::fromLTRB(-4096, -4096, 4096, 4096));
        for (const LogoTriangle& triangle : part.triangles)
            clips.triangles.push_back(trianglePath(triangle.corners));
        for (const auto& corners : part.clipTriangles) clips.outside.addPath(trianglePath(corners));
        // What of the part's art the mesh leaves uncovered; an outside triangle that sees none of it
        // would draw nothing.
        const bool hasOutside = std::any_of(part.triangles.begin(), part.triangles.end(),
                                            [](const LogoTriangle& t) { return t.outside; });
        ui::Path uncovered;
        if (hasOutside) {
            ui::Path art;
            art.addRect(artBounds(part.name));
            uncovered = ui::Path::combine(ui::PathOperation::intersect, art, clips.outside);
        }
        for (std::size_t i = 0; i < part.triangles.size(); ++i) {
            bool drawn = !part.triangles[i].outside;
            if (!drawn) {
                drawn = filledArea(ui::Path::combine(ui::PathOperation::intersect, clips.triangles[i],
                                                     uncovered)) > kNegligibleArea;
            }
            clips.outsideHasArt.push_back(drawn);
        }
        clips_.emplace(part.name, std::move(clips));
    }
}

BootLogoPainter::~BootLogoPainter() {
    dispose();
}

std::vector<bool> BootLogoPainter::drawnOutsideTriangles(std::string_view part) const {
    const auto found = clips_.find(part);
    return found == clips_.end() ? std::vector<bool>{} : found->second.outsideHasArt;
}

void BootLogoPainter::dispose() {
    if (disposed_) return;
    disposed_ = true;
    for (auto& [key, picture] : pictures_) {
        if (picture) picture->dispose();
    }
    pictures_.clear();
}

void BootLogoPainter::drawPartPaths(ui::Canvas& canvas, std::string_view name, double alpha) const {
    const auto& paths = HvLogoArt::paths();
    if (name == "Ball") {
        canvas.save();
        canvas.translate(kBallDx, kBallDy);
        canvas.scale(kBallScale);
        for (const ui::Path& seam : HvLogoArt::ballPaths())
            canvas.drawPath(seam, fill(kBallColor.withOpacity(alpha)));
        canvas.restore();
        return;
    }
    if (name == "BlackPiece") {
        canvas.save();
        canvas.clipPath(plateClip());
        const ui::Paint black = fill(ui::Color(0xFF000000).withOpacity(alpha));
        for (const LogoPath& p : paths) {
            if (p.color != kDotColor) canvas.drawPath(p.path, black);
        }
        canvas.restore();
        return;
    }
    for (const LogoPartArt& row : kLogoPartArt) {
        if (row.name != name) continue;
        for (int i : row.paths) {
            const LogoPath& p = paths[i];
            canvas.drawPath(p.path, fill(p.color.withOpacity(p.color.opacity() * alpha)));
        }
    }
}

const ui::PicturePtr& BootLogoPainter::partPicture(const std::string& name, double t) {
    const bool circle = name == "OrangeDot" && t < kDotSwitch;
    const std::string key = circle ? "OrangeDot:circle" : name;
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second;
    ui::PictureRecorder recorder;
    {
        ui::Canvas canvas(recorder);
        if (circle) {
            canvas.drawCircle(kDotCenter, kDotRadius, fill(kDotColor));
        } else if (name == "OrangeDot") {
            const LogoPath& black = HvLogoArt::paths().front();
            canvas.save();
            canvas.clipPath(capsClip());
            canvas.drawPath(black.path, fill(black.color));
            canvas.restore();
            drawPartPaths(canvas, name, 1);
        } else {
            drawPartPaths(canvas, name, 1);
        }
    }
    return pictures_.emplace(key, recorder.endRecording()).first->second;
}

void BootLogoPainter::paint(ui::Canvas& canvas, double t, double opacity, double /*pixelScale*/) {
    if (disposed_ || !(opacity > 0)) return;
    if (t >= kStaticSwitch) {
        if (opacity < 1) {
            canvas.saveLayer(ui::Rect::fromLTRB(0, 0, 1024, 1024), groupOpacity(opacity));
            canvas.drawPicture(HvLogoArt::picture());
            canvas.restore();
        } else {
            canvas.drawPicture(HvLogoArt::picture());
        }
        return;
    }
    if (!motion_) return;
    for (const LogoPartPose& pose : motion_->poseAt(t)) {
        if (!(pose.opacity > 0) || pose.transforms.empty()) continue;
        const double o = pose.opacity * opacity;
        if (pose.transforms.size() == 1) {
            drawSingle(canvas, pose, o, t);
        } else {
            drawWarped(canvas, pose, o, t);
        }
    }
}

void BootLogoPainter::drawSingle(ui::Canvas& canvas, const LogoPartPose& pose, double o, double t) {
    canvas.save();
    canvas.transform(matrixOf(pose.transforms.front()));
    if (o >= 1) {
        canvas.drawPicture(partPicture(pose.name, t));
    } else if (isGroupFaded(pose.name, t)) {
        canvas.saveLayer(std::nullopt, groupOpacity(o));
        canvas.drawPicture(partPicture(pose.name, t));
        canvas.restore();
    } else if (pose.name == "OrangeDot") {
        canvas.drawCircle(kDotCenter, kDotRadius, fill(kDotColor.withOpacity(o)));
    } else {
        drawPartPaths(canvas, pose.name, o);
    }
    canvas.restore();
}

void BootLogoPainter::drawWarped(ui::Canvas& canvas, const LogoPartPose& pose, double o, double t) {
    const auto found = clips_.find(pose.name);
    if (found == clips_.end()) return;
    const PartClips& clips = found->second;
    const LogoPart* part = nullptr;
    for (const LogoPart& p : motion_->parts()) {
        if (p.name == pose.name) part = &p;
    }
    if (!part) return;
    const ui::PicturePtr& picture = partPicture(pose.name, t);
    if (o < 1) canvas.saveLayer(std::nullopt, groupOpacity(o));
    const std::size_t count =
        std::min({pose.transforms.size(), clips.triangles.size(), part->triangles.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const bool outside = part->triangles[i].outside;
        if (outside && !clips.outsideHasArt[i]) continue;
        canvas.save();
        canvas.transform(matrixOf(pose.transforms[i]));
        canvas.clipPath(clips.triangles[i]);
        if (outside) canvas.clipPath(clips.outside);
        canvas.drawPicture(picture);
        canvas.restore();
    }
    if (o < 1) canvas.restore();
}

}  // namespace hv
