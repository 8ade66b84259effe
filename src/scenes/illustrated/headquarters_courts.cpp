#include "src/scenes/illustrated/headquarters_courts.h"

#include <algorithm>
#include <optional>

namespace hv {

namespace {

using Quad = std::array<int, 8>;
struct Row {
    Quad first;
    std::optional<Quad> second;
};

const std::array<Row, 7> kCourts = {{
    {{148, 201, 271, 199, 273, 284, 149, 289}, Quad{469, 444, 564, 444, 568, 474, 465, 474}},
    {{179, 238, 299, 237, 300, 337, 180, 345}, std::nullopt},
    {{253, 206, 396, 204, 395, 285, 253, 290}, std::nullopt},
    {{296, 265, 371, 263, 371, 320, 296, 323}, Quad{450, 559, 538, 559, 539, 579, 446, 579}},
    {{312, 255, 385, 254, 385, 305, 312, 307}, Quad{434, 546, 510, 547, 514, 568, 430, 568}},
    {{324, 244, 408, 245, 408, 306, 324, 307}, Quad{475, 545, 563, 548, 560, 570, 471, 567}},
    {{278, 243, 351, 243, 351, 296, 278, 297}, Quad{430, 553, 511, 553, 514, 577, 426, 577}},
}};

CourtOutline outlineOf(const Quad& q) {
    return {ui::Offset{double(q[0]), double(q[1])}, ui::Offset{double(q[2]), double(q[3])},
            ui::Offset{double(q[4]), double(q[5])}, ui::Offset{double(q[6]), double(q[7])}};
}

}  // namespace

std::vector<CourtOutline> headquartersCourtQuads(int level) {
    const Row& row = kCourts[std::size_t(std::clamp(level, 1, 7) - 1)];
    std::vector<CourtOutline> out{outlineOf(row.first)};
    if (row.second) out.push_back(outlineOf(*row.second));
    return out;
}

}  // namespace hv
