#pragma once
// Art of the vertical player card drawn by the card painters: the card's design space (257.89 x 322.77
// units), its generated paths (CardArt, parsed on first use), the OVR tiers with their colours and the
// hex cell table of the card geometry. The card components own this data; it sits here because the
// design system's painters draw it.

#include <array>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/path.h"

namespace hv {

enum class OvrTier { normal, bronze, silver, gold, elite, mvp, threePoint };

// The four colours of a tier; the card finish uses the first.
const std::array<ui::Color, 4>& ovrTierColors(OvrTier tier);

inline constexpr double kCardWidth = 257.89;
inline constexpr double kCardHeight = 322.77;

// Scale and offset that fit the card's design space into a size (contain, centred).
struct CardFit {
    double scale = 0;
    ui::Offset offset{};
    static CardFit of(ui::Size size);
};

struct CardArt {
    static const ui::Path& cardInnerPoints();
    static const ui::Path& collapseArrow();
    static const ui::Path& collapseArrowEcho();
    static const ui::Path& jerseyTabBody();
    static const ui::Path& jerseyTabStub();
    static const ui::Path& jerseyTabShirt();
};

struct HexCell {
    double x = 0;
    double y = 0;
    // 0..1
    double weight = 0;
};

// The hex cells of the card geometry, in table order.
const std::vector<HexCell>& hexCells();

}  // namespace hv
