#pragma once
// Art of the team and competition card emblems drawn by the emblem and top-line painters: a hexagon
// with braces and handles, authored in a frame whose emblem area starts at (455, 27) and spans 139 x 150,
// and the card's top line spanning 978.15 x 29.15. The competition cards own this data; it sits here
// because the design system's painters draw it. Paths are parsed on first use.

#include <vector>

#include "toolkit/painting/path.h"

namespace hv {

struct EmblemArt {
    static const ui::Path& hexInnerFill();
    static const ui::Path& hexOuter();
    static const ui::Path& hexInner();
    static const ui::Path& topBrace();
    static const ui::Path& bottomBrace();
    static const std::vector<ui::Path>& handles();
    static const ui::Path& topLine();
};

}  // namespace hv
