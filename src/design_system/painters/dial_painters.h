#pragma once
// The round gauges of player cards and filters:
// - CardDialPainter: the small progress ring inside roster and card tiles (its caller centres a
//   percentage on it); it uses the width only.
// - OvrDialPainter: the 270-degree OVR gauge of the minimum-OVR filter, with ticks, scale labels and a
//   needle, on a 220 x 220 design square fitted into the paint area.
// - OvrDialFramePainter: the angular HUD frame drawn around that dial.
//
//   ui::make<ui::CustomPaint>({.painter = std::make_shared<CardDialPainter>(CardDialPainter::Props{.value =
//   0.72}),
//                              .size = {40, 40}});

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/theme/hv_palette.h"
#include "toolkit/animation/animation.h"
#include "toolkit/painting/shader.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

// The progress colour of a share: white to #FF9508 up to one half, then #FF9508 to #4CAF50.
ui::Color dialProgressColor(double value);

struct CardDialPainterProps {
    // 0..1 (clamped); absent: no progress arc.
    std::optional<double> value = std::nullopt;
    // Absent: from the value (dialProgressColor), or the muted text colour without a value.
    std::optional<ui::Color> color = std::nullopt;
    bool light = false;
    // Fill the disc with the shaded gradient instead of the flat inner colour.
    bool shaded = false;
};

class CardDialPainter final : public ui::CustomPainter {
public:
    using Props = CardDialPainterProps;
    explicit CardDialPainter(Props props) : props_(props) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color progressColor() const;

    Props props_;
    // The disc gradient for the last snapped origin and width.
    mutable ui::ShaderPtr disc_;
    mutable ui::Offset discOrigin_{};
    mutable double discWidth_ = -1;
};

struct OvrDialPainterProps {
    // The filter's minimum OVR, 0..100.
    double value = 0;
    ui::Color accent{};
    // Shown at the 0 mark.
    std::string zeroLabel = "0";
    // Animations scaling the labels of some marks (1 for the others).
    std::map<int, ui::AnimationPtr<double>> labelScales{};
    HvPalette palette{};
};

class OvrDialPainter final : public ui::CustomPainter {
public:
    using Props = OvrDialPainterProps;
    explicit OvrDialPainter(Props props) : props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

    // The process-wide cache of laid-out labels keeps at most this many (least recently used first out).
    static constexpr std::size_t kLabelCacheLimit = 32;
    static std::size_t debugLabelCacheSize();
    static std::size_t debugLabelsDisposed();

private:
    Props props_;
};

struct OvrDialFramePainterProps {
    ui::Color accent{};
    HvPalette palette{};
};

class OvrDialFramePainter final : public ui::CustomPainter {
public:
    using Props = OvrDialFramePainterProps;
    explicit OvrDialFramePainter(Props props) : props_(props) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
};

}  // namespace hv
