#pragma once
// HvActivityIndicator: a spinning arc that says something is loading.
//
//   ui::make<HvActivityIndicator>({.size = 22, .color = accent});

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvActivitySize { small, large };

inline constexpr ui::Color kActivityIndicatorColor{0xFF1976D2};

// The ring of the indicator, drawn upright (the view turns it): a track at a fifth of the colour's
// opacity and an 82-degree arc, both 4/32 of the side wide on a circle of radius 14/32 of the side.
class HvActivityRingPainter final : public ui::CustomPainter {
public:
    explicit HvActivityRingPainter(ui::Color color) : color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& old) const override;

private:
    ui::Color color_;
};

struct HvActivityIndicatorProps {
    HvActivitySize sizeClass = HvActivitySize::small;
    // Absent: 20 for small, 36 for large.
    std::optional<double> size = std::nullopt;
    // Absent: kActivityIndicatorColor.
    std::optional<ui::Color> color = std::nullopt;
    ui::Key key = {};
};

class HvActivityIndicator final : public ui::StatefulView {
public:
    using Props = HvActivityIndicatorProps;
    explicit HvActivityIndicator(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
