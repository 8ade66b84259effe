#pragma once
// HvHexField: the decorative field of hexagonal tiles behind panels, in the panel, card, border and glow
// colours of the colour scheme. This renderer has no fragment programs, so the field is always drawn
// by its flat form: the base colour, the surface colour over it, and the tile edges, all at the field's
// intensity. On the low performance tier it is a plain tinted fill. It never takes pointer input and is
// never part of semantics. The shared clock asks visible fields only to repaint on its ticks.
//
//   ui::make<ui::Stack>({.children = {ui::Positioned::fill(ui::make<HvHexField>({.intensity = 1})), body}});

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/motion/hex_field_clock.h"
#include "toolkit/painting/path.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/views/view.h"

namespace hv {

struct HexFieldPalette {
    ui::Color base{};
    ui::Color surface{};
    ui::Color edge{};
    ui::Color glow{};
    bool operator==(const HexFieldPalette&) const = default;

    // For panels: panel, card, border and hex glow.
    static HexFieldPalette fromScheme(const HvColorScheme& scheme);
    // For the window backdrop: background, panel, border and hex glow.
    static HexFieldPalette backdrop(const HvColorScheme& scheme);
    // The twelve uniforms: each colour's red, green and blue in linear light.
    std::array<double, 12> uniforms() const;
};

// sRGB channel (0..1) to linear light.
double srgbToLinear(double c);

// Tile height of the flat drawing: sqrt(3) x 15.
inline const double kHexTileHeight = 25.980762113533157;
inline constexpr double kHexTileWidth = 45;

struct HvHexFieldProps {
    double intensity = 1;
    ui::Key key = {};
};

class HvHexField final : public ui::StatelessView {
public:
    using Props = HvHexFieldProps;
    explicit HvHexField(Props p) : StatelessView(p.key), props_(p) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The program of the field's shader; none on this renderer.
struct HexFieldProgram;
using HexFieldProgramPtr = std::shared_ptr<const HexFieldProgram>;

class RenderHexField final : public ui::RenderBox, public HexFieldTickTarget {
public:
    RenderHexField(HexFieldProgramPtr program, bool animate, bool tickerEnabled, HexFieldPalette palette,
                   std::function<ui::Offset()> scrollOffset, double intensity);
    ~RenderHexField() override;

    void setProgram(HexFieldProgramPtr program);
    void setAnimate(bool v);
    void setTickerEnabled(bool v);
    void setPalette(const HexFieldPalette& palette);
    void setScrollOffset(std::function<ui::Offset()> callback) { scrollOffset_ = std::move(callback); }
    void setIntensity(double v);
    const std::array<double, 12>& uniforms() const { return uniforms_; }
    bool registeredWithClock() const { return registered_; }

    // Whether at least a 1 x 1 piece of the field lies inside the window (and every enclosing viewport).
    bool isOnScreen() const;
    bool visible() const { return isOnScreen(); }
    bool onTick() override;

    void attach(ui::PipelineOwner& owner) override;
    void detach() override;
    void dispose() override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    bool hitTestSelf(ui::Offset) override { return false; }

    // The cached tile-edge path of a grid (rows + columns x 100000), at most 16 kept, the oldest dropped.
    static const ui::Path& tileEdges(int columns, int rows);
    static std::size_t tileEdgeCacheSize();

protected:
    bool sizedByParent() const override { return true; }
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override { return constraints.biggest(); }

private:
    bool shouldTick() const;
    void updateClockRegistration();

    HexFieldProgramPtr program_;
    bool animate_;
    bool tickerEnabled_;
    HexFieldPalette palette_;
    std::array<double, 12> uniforms_{};
    std::function<ui::Offset()> scrollOffset_;
    double intensity_;
    bool registered_ = false;
    std::shared_ptr<ui::OpacityLayer> layer_;
};

// The sum of the scroll offsets of the scroll views around a context (none exist in this toolkit yet).
ui::Offset scrollOffsetOf(ui::BuildContext& context);

}  // namespace hv
