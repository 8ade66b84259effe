#pragma once
// Paint routines of larger painters owned by other screens: the match flow chart of the match analysis,
// the mist and sprites of the illustrated club city, the wash and watermark of the window-anchored app
// backdrop, and the product logo of the boot splash and the header.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/painting/painter_image_source.h"
#include "toolkit/animation/animation.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

// The flow of a match for its chart: segment lengths (quarters), score points and events.
struct MatchFlow {
    struct Point {
        double time = 0;
        int first = 0;
        int second = 0;
    };
    struct Event {
        double time = 0;
        // 0: the first team.
        int side = 0;
    };
    std::vector<int> segmentLengths;
    std::vector<Point> points;
    std::vector<Event> events;
};

struct MatchFlowPainterProps {
    MatchFlow flow{};
    // Length of the game on the x axis.
    int total = 0;
    bool firstTeamView = true;
    ui::Color firstColor{};
    ui::Color secondColor{};
    // One per segment.
    std::vector<std::string> labels{};
};

class MatchFlowPainter final : public ui::CustomPainter {
public:
    using Props = MatchFlowPainterProps;
    explicit MatchFlowPainter(Props props) : props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter&) const override { return true; }
    // The axis range: 5 x max(1, ceil(largest margin / 5)).
    static int axisRange(const MatchFlow& flow);

private:
    Props props_;
};

struct CityMistPainterProps {
    // Its value is the time in seconds.
    ui::AnimationPtr<double> clock = nullptr;
    // 0 day .. 1 night.
    double nightMix = 0;
    std::optional<double> frozenTime = std::nullopt;
};

// Two banks of soft mist drifting over the city.
class CityMistPainter final : public ui::CustomPainter {
public:
    using Props = CityMistPainterProps;
    explicit CityMistPainter(Props props) : ui::CustomPainter(props.clock), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter&) const override { return true; }

private:
    Props props_;
};

struct CitySprite {
    std::string kind;
    // 0..1: how much of the alternate (night) image shows.
    double mix = 0;
    double scale = 1;
    // Fractions of the image.
    ui::Rect crop = ui::Rect::fromLTRB(0, 0, 1, 1);
    std::optional<ui::Rect> altCrop = std::nullopt;
    ui::Alignment alignment = ui::Alignment::center();
    ui::BoxFit fit = ui::BoxFit::contain;
    std::optional<ui::ColorFilter> colorFilter = std::nullopt;
    // A polygon in fractions of the sprite rectangle.
    std::optional<std::vector<ui::Offset>> clip = std::nullopt;
    bool requiresMask = false;
};

struct SpritePainterProps {
    std::shared_ptr<const ui::Image> image = nullptr;
    std::shared_ptr<const ui::Image> altImage = nullptr;
    std::shared_ptr<const ui::Image> mask = nullptr;
    CitySprite sprite{};
    bool showAlt = false;
};

class SpritePainter final : public ui::CustomPainter {
public:
    using Props = SpritePainterProps;
    explicit SpritePainter(Props props) : props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter&) const override { return true; }

private:
    Props props_;
};

struct BackdropPainterProps {
    ui::Color c1{}, c2{}, c3{};
    ui::Color tint{};
    bool animate = false;
    double intensity = 1;
    PainterImagePtr watermark = nullptr;
    std::optional<ui::Color> watermarkOverlay = std::nullopt;
};

// The window-anchored app backdrop: a wash with a hex tile grid, then a tinted watermark. Fragment
// programs are not available on this renderer, so the wash is always the painted fallback.
class BackdropPainter final : public ui::CustomPainter {
public:
    using Props = BackdropPainterProps;
    explicit BackdropPainter(Props props);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

    // The hex tile grid for columns x rows (cached, at most 16 grids).
    static const ui::Path& hexGrid(int columns, int rows);
    static std::size_t debugGridCacheSize();

private:
    Props props_;
};

// The static boot logo in a rectangle at an opacity.
void paintStaticBootLogo(ui::Canvas& canvas, const ui::Rect& rect, double opacity, double devicePixelRatio);

struct HeaderLogoPainterProps {
    bool hidden = false;
    double devicePixelRatio = 1;
    // Slides the logo in from above as it grows to 1.
    ui::AnimationPtr<double> progress = nullptr;
};

class HeaderLogoPainter final : public ui::CustomPainter {
public:
    using Props = HeaderLogoPainterProps;
    explicit HeaderLogoPainter(Props props) : ui::CustomPainter(props.progress), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

}  // namespace hv
