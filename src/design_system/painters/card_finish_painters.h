#pragma once
// Finishes and small overlays of the vertical player card and its previews:
// - PlayerCardFinishPainter: the metallic finish of tiered cards (a glare that follows the pointer and
//   hexagon cells that shine in a wave); skipped for normal cards and on the low effects tier.
// - CollapseArrowsPainter: the animated collapse chevron at the foot of an expanded card (30 x 16.8).
// - JerseyTab: the jersey tab on the card artboard.
// - TacticRoleOverlayPainter: the tinted plate and dot grid over a tactic role preview.

#include <memory>
#include <optional>
#include <vector>

#include "src/design_system/painters/card_art.h"
#include "toolkit/animation/animation.h"
#include "toolkit/core/listenable.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

struct PlayerCardFinishPainterProps {
    OvrTier tier = OvrTier::normal;
    // Repeating 0..1.
    ui::AnimationPtr<double> phase = nullptr;
    // The pointer over the card as fractions of its width and height, or none.
    std::shared_ptr<ui::ValueNotifier<std::optional<ui::Offset>>> pointer = nullptr;
    // Whether glare and wave run.
    bool animate = true;
};

class PlayerCardFinishPainter final : public ui::CustomPainter {
public:
    using Props = PlayerCardFinishPainterProps;
    explicit PlayerCardFinishPainter(Props props);
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

    // The finish's hexagons (built once per process).
    static const std::vector<ui::Path>& cells();

private:
    Props props_;
    mutable std::vector<ui::ShaderPtr> shines_;
};

struct CollapseArrowsPainterProps {
    ui::AnimationPtr<double> animation = nullptr;
    ui::Color color{};
};

class CollapseArrowsPainter final : public ui::CustomPainter {
public:
    using Props = CollapseArrowsPainterProps;
    explicit CollapseArrowsPainter(Props props)
        : ui::CustomPainter(props.animation), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

struct JerseyTabProps {
    ui::Color color{};
};

class JerseyTab final : public ui::CustomPainter {
public:
    using Props = JerseyTabProps;
    explicit JerseyTab(Props props) : props_(props) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

struct TacticRoleOverlayPainterProps {
    ui::Color color{};
    // The corner cut of the preview card.
    double cut = 0;
    // 0..1 (clamped).
    ui::AnimationPtr<double> tint = nullptr;
};

class TacticRoleOverlayPainter final : public ui::CustomPainter {
public:
    using Props = TacticRoleOverlayPainterProps;
    explicit TacticRoleOverlayPainter(Props props)
        : ui::CustomPainter(props.tint), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

}  // namespace hv
