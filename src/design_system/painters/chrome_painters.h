#pragma once
// Paint routines of small component painters on player, team and competition cards, the top bar, the
// sidebar and decor: skill ticks, the stats trim, team banners, card emblems and top lines, snapped boxes,
// dashed rules, corner washes, the sidebar fade, the match chip backdrop, the header back arrow and the
// top bar's diagonal rule; with the conference bar outline and the edge vignette stops.

#include <memory>
#include <optional>
#include <vector>

#include "src/design_system/painting/gradient_fills.h"
#include "src/design_system/painting/painter_image_source.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

struct SkillTicksPainterProps {
    int count = 10;
    int level = 0;
    // The animated level; `level` when absent.
    std::optional<double> value = std::nullopt;
    ui::Color fillColor{};
    double devicePixelRatio = 1;
    ui::Color trackColor{};
};

class SkillTicksPainter final : public ui::CustomPainter {
public:
    using Props = SkillTicksPainterProps;
    explicit SkillTicksPainter(Props props) : props_(props) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

// The trim of the stats block of the vertical card (drawn at whole units inside HvPixelSnapped).
class StatsTrimPainter final : public ui::CustomPainter {
public:
    explicit StatsTrimPainter(ui::Color color) : color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    mutable std::optional<ui::Size> rounded_;
    mutable ui::Path outline_;
    mutable ui::Paint outlinePaint_;
};

struct TeamBannerPainterProps {
    PainterImagePtr image = nullptr;
    ui::Color tint{};
    // A 11.4 : 1 banner centred and cropped to cover the area.
    bool wideBanner = false;
};

class TeamBannerPainter final : public ui::CustomPainter {
public:
    using Props = TeamBannerPainterProps;
    explicit TeamBannerPainter(Props props) : ui::CustomPainter(props.image), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
    mutable ui::ShaderPtr overlay_;
    mutable double overlayWidth_ = -1;
    mutable std::uint32_t overlayColor_ = 0;
};

struct EmblemPainterProps {
    ui::Color color{};
    PainterImagePtr image = nullptr;
};

// One routine for the team card and competition emblems: the hexagon filled, the crest image clipped
// inside it, strokes and handles in fading bands of the colour.
class EmblemPainter : public ui::CustomPainter {
public:
    using Props = EmblemPainterProps;
    explicit EmblemPainter(Props props);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
    ui::Paint hexOuter_, hexInner_, topBrace_, bottomBrace_, handle_;
};

class TeamCardEmblemPainter final : public EmblemPainter {
public:
    using EmblemPainter::EmblemPainter;
};

class CompetitionEmblemPainter final : public EmblemPainter {
public:
    using EmblemPainter::EmblemPainter;
};

// The aspect ratio of the top line's owner views (978.15 / 29.15).
inline constexpr double kTopLineAspect = 33.5557461406518;

class TopLinePainter : public ui::CustomPainter {
public:
    explicit TopLinePainter(ui::Color color);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    ui::Paint paint_;
};

class TeamCardTopLinePainter final : public TopLinePainter {
public:
    using TopLinePainter::TopLinePainter;
};

class CompetitionTopLinePainter final : public TopLinePainter {
public:
    using TopLinePainter::TopLinePainter;
};

// A rectangle (or oval) snapped to device pixels; nothing when it snaps to nothing.
class SnappedBoxPainter final : public ui::CustomPainter {
public:
    SnappedBoxPainter(ui::Color color, double devicePixelRatio, bool oval = false)
        : color_(color), devicePixelRatio_(devicePixelRatio), oval_(oval) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    double devicePixelRatio_;
    bool oval_;
};

struct Dash {
    double start = 0;
    double length = 0;
    bool operator==(const Dash&) const = default;
};
// Dashes of a rule of length L and thickness t, spread so that both ends are dashes.
std::vector<Dash> dashLayout(double length, double thickness);

// A vertical dashed rule along the left edge.
class DashedLinePainter final : public ui::CustomPainter {
public:
    DashedLinePainter(ui::Color color, double devicePixelRatio)
        : color_(color), devicePixelRatio_(devicePixelRatio) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    double devicePixelRatio_;
};

// Two elliptical glows: bottom-left and top-right.
class CornerWashPainter final : public ui::CustomPainter {
public:
    CornerWashPainter(ui::Color topRightColor, ui::Color bottomLeftColor)
        : topRight_(topRightColor), bottomLeft_(bottomLeftColor) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color topRight_;
    ui::Color bottomLeft_;
};

// The fade at the bottom of the sidebar under its footer (a 103-unit strip).
class SidebarFadePainter final : public ui::CustomPainter {
public:
    explicit SidebarFadePainter(double footerHeight) : footerHeight_(footerHeight) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    double footerHeight_;
};

struct MatchChipBackdropPainterProps {
    bool highlight = false;
    ui::Color color{};
    double devicePixelRatio = 1;
    double slantWidth = 0;
};

class MatchChipBackdropPainter final : public ui::CustomPainter {
public:
    using Props = MatchChipBackdropPainterProps;
    explicit MatchChipBackdropPainter(Props props) : props_(props) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;
    // The ball picture drawn behind the chip (a 126 x 126 picture, recorded once).
    static const ui::PicturePtr& ballPicture();

private:
    Props props_;
};

class HeaderBackIconPainter final : public ui::CustomPainter {
public:
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter&) const override { return false; }
};

class DiagonalRulePainter final : public ui::CustomPainter {
public:
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter&) const override { return false; }
};

// The outline of a w x h conference bar: inset by half a unit, corners cut by 12.59.
ui::Path conferenceBarOutline(ui::Size size);

// The edge vignette's stops for its base colour: horizontal (left to right) and vertical (top to bottom).
std::vector<GradientStop> vignetteHorizontalStops(ui::Color base, bool darker, bool oneSided);
std::vector<GradientStop> vignetteVerticalStops(ui::Color base, bool darker, bool oneSided);

}  // namespace hv
