#include "src/design_system/art/ball_art.h"

#include "src/design_system/art/art_path.h"

namespace hv {

namespace {

// A ball of diameter 180.88 centred at (90.44, 90.44): the disc with its four seams cut out (the seams
// wind the other way, so the non-zero fill leaves them open).
constexpr const char* kBall =
    "M90.44 0A90.44 90.44 0 1 1 90.44 180.88A90.44 90.44 0 1 1 90.44 0Z"
    "M88.44 4L88.44 176.88L92.44 176.88L92.44 4Z"
    "M4 88.44L4 92.44L176.88 92.44L176.88 88.44Z"
    "M30 18C56 44 56 136 30 162L33 165C60 138 60 42 33 15Z"
    "M150.88 18L147.88 15C120.88 42 120.88 138 147.88 165L150.88 162C124.88 136 124.88 44 150.88 18Z";

}  // namespace

const ui::Path& HvBallArt::path() {
    static const ui::Path p = parseArtPath(kBall);
    return p;
}

}  // namespace hv
