#include "src/components/player/face/face_bust_painter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <vector>

#include "toolkit/core/base64.h"  // FormatError

namespace hv {

namespace {

constexpr double kClosedEyesBoxWidth = 47;
constexpr double kClosedEyesBoxHeight = 18;
constexpr ui::Color kClosedEyesColor{0xFF332A25};
constexpr ui::Color kAgeLineColor{0xFF543729};

const ui::Path& closedEyesPath() {
    static const ui::Path* path = new ui::Path(parseClosedEyesPath("M3 9 Q10 13 18 9 M29 9 Q36 13 44 9"));
    return *path;
}

// Two forehead lines, crow's feet at both eyes and two cheek folds, in face-box units.
const ui::Path& classicLines() {
    static const ui::Path* path = [] {
        auto* p = new ui::Path();
        p->moveTo(32, 29);
        p->quadraticBezierTo(44, 26.5, 56, 29);
        p->moveTo(30, 34);
        p->quadraticBezierTo(44, 31.5, 58, 34);
        p->moveTo(22.5, 52);
        p->lineTo(19.5, 50.5);
        p->moveTo(22.5, 58);
        p->lineTo(19.5, 59.5);
        p->moveTo(65.5, 52);
        p->lineTo(68.5, 50.5);
        p->moveTo(65.5, 58);
        p->lineTo(68.5, 59.5);
        p->moveTo(36.5, 75);
        p->quadraticBezierTo(33, 80, 35, 88);
        p->moveTo(51.5, 75);
        p->quadraticBezierTo(55, 80, 53, 88);
        return p;
    }();
    return *path;
}

ui::Paint imagePaint(ui::FilterQuality quality) {
    ui::Paint paint;
    paint.filterQuality = quality;
    return paint;
}

// Medium quality samples between mip levels: worth it only when the face is drawn at less than half
// its art size on the device.
const ui::Paint& bilinearPaint() {
    static const ui::Paint paint = imagePaint(ui::FilterQuality::low);
    return paint;
}
const ui::Paint& trilinearPaint() {
    static const ui::Paint paint = imagePaint(ui::FilterQuality::medium);
    return paint;
}

ui::Paint roundStroke(double width, ui::Color color) {
    ui::Paint paint;
    paint.style = ui::PaintingStyle::stroke;
    paint.strokeWidth = width;
    paint.strokeCap = ui::StrokeCap::round;
    paint.isAntiAlias = true;
    paint.color = color;
    return paint;
}

void drawLayer(ui::Canvas& canvas, const FaceLayerDraw& draw, const ui::Paint& paint) {
    if (draw.image) {
        if (!draw.image->debugDisposed())
            canvas.drawImageRect(*draw.image, draw.source, draw.destination, paint);
        return;
    }
    if (!draw.picture || !(draw.source.width() > 0) || !(draw.source.height() > 0)) return;
    canvas.save();
    canvas.clipRect(draw.destination);
    canvas.translate(draw.destination.left, draw.destination.top);
    canvas.scale(draw.destination.width() / draw.source.width(),
                 draw.destination.height() / draw.source.height());
    canvas.translate(-draw.source.left, -draw.source.top);
    canvas.drawPicture(draw.picture);
    canvas.restore();
}

void drawClosedEyes(ui::Canvas& canvas) {
    static const ui::Paint paint = roundStroke(1.25, kClosedEyesColor);
    const ui::Rect& eyes = kFaceEyesRect;
    canvas.save();
    canvas.translate(eyes.left, eyes.top);
    canvas.scale(eyes.width() / kClosedEyesBoxWidth, eyes.height() / kClosedEyesBoxHeight);
    canvas.drawPath(closedEyesPath(), paint);
    canvas.restore();
}

}  // namespace

double faceAgeLineIntensity(std::optional<double> age) {
    if (!age || !std::isfinite(*age)) return 0;
    const double v = std::clamp((*age - 26.0) / 16.0, 0.0, 1.0);
    return v * v * (3 - 2 * v);
}

void FaceBustPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const auto& layers = props_.layers;
    if (!layers || layers->disposed || layers->draws.empty()) return;
    const double w = size.width;
    const double h = size.height;
    const double k = std::min(w / kFaceBoxWidth, h / kFaceBoxHeight);
    if (!(k > 0) || !std::isfinite(k)) return;
    const ui::Offset origin{(w - kFaceBoxWidth * k) / 2, (h - kFaceBoxHeight * k) / 2};

    canvas.save();
    if (props_.clip == FaceBustClip::oval)
        canvas.clipRRect(ui::RRect::fromRectXY(ui::Rect::fromLTWH(0, 0, w, h), w / 2, h / 2), true);
    const double bounce = props_.motion.bounce;
    if (bounce != 0 && std::isfinite(bounce)) {
        canvas.translate(0, -bounce * k * 0.45);
        canvas.translate(0, h / 2);
        canvas.scale(1, 1 + 0.005 * bounce);
        canvas.translate(0, -h / 2);
    }
    canvas.translate(origin.dx, origin.dy);
    canvas.scale(k, k);

    const ui::Paint& paint = k * props_.pixelRatio >= 0.5 ? bilinearPaint() : trilinearPaint();
    for (const auto& draw : layers->draws) {
        if (props_.motion.blink && draw.layer == FaceLayer::eyes) {
            drawClosedEyes(canvas);
        } else {
            drawLayer(canvas, draw, paint);
        }
    }

    const double intensity = faceAgeLineIntensity(props_.age);
    if (intensity > 0)
        canvas.drawPath(classicLines(), roundStroke(0.65, kAgeLineColor.withOpacity(0.32 * intensity)));
    canvas.restore();
}

bool FaceBustPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto* old = dynamic_cast<const FaceBustPainter*>(&oldDelegate);
    if (!old) return true;
    const auto& o = old->props_;
    return o.layers != props_.layers || o.pixelRatio != props_.pixelRatio || o.clip != props_.clip ||
           o.fit != props_.fit || !(o.motion == props_.motion) || o.age != props_.age;
}

ui::Path parseClosedEyesPath(const std::string& text) {
    static const std::regex token(R"([MQCLZ]|-?\d*\.?\d+)");
    ui::Path path;
    char pending = 0;
    std::vector<double> numbers;
    auto apply = [&](char command) {
        const std::size_t n = numbers.size();
        switch (command) {
            case 'M':
                for (std::size_t i = 0; i + 1 < n; i += 2) {
                    if (i == 0) {
                        path.moveTo(numbers[i], numbers[i + 1]);
                    } else {
                        path.lineTo(numbers[i], numbers[i + 1]);
                    }
                }
                break;
            case 'L':
                for (std::size_t i = 0; i + 1 < n; i += 2) path.lineTo(numbers[i], numbers[i + 1]);
                break;
            case 'Q':
                for (std::size_t i = 0; i + 3 < n; i += 4)
                    path.quadraticBezierTo(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]);
                break;
            case 'C':
                for (std::size_t i = 0; i + 5 < n; i += 6)
                    path.cubicTo(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3], numbers[i + 4],
                                 numbers[i + 5]);
                break;
            case 'Z':
                path.close();
                break;
            default:
                break;
        }
        numbers.clear();
    };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator();
         ++it) {
        const std::string t = it->str();
        if (t.size() == 1 && std::string_view("MQCLZ").find(t[0]) != std::string_view::npos) {
            apply(pending);
            pending = t[0];
            if (pending == 'Z') apply('Z');
            continue;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (error != std::errc() || end != t.data() + t.size()) throw ui::FormatError("Invalid double");
        numbers.push_back(value);
    }
    apply(pending);
    return path;
}

}  // namespace hv
