#include "src/design_system/painters/emblem_art.h"

#include "src/design_system/art/art_path.h"

namespace hv {

const ui::Path& EmblemArt::hexInnerFill() {
    static const ui::Path p = parseArtPath("M524.5 42L576.46 72L576.46 132L524.5 162L472.54 132L472.54 72Z");
    return p;
}

const ui::Path& EmblemArt::hexOuter() {
    static const ui::Path p = parseArtPath("M524.5 32L585.12 67L585.12 137L524.5 172L463.88 137L463.88 67Z");
    return p;
}

const ui::Path& EmblemArt::hexInner() {
    static const ui::Path p = parseArtPath("M524.5 38L579.93 70L579.93 134L524.5 166L469.07 134L469.07 70Z");
    return p;
}

const ui::Path& EmblemArt::topBrace() {
    static const ui::Path p = parseArtPath("M492.21 51.84L524.5 34L556.56 51.84");
    return p;
}

const ui::Path& EmblemArt::bottomBrace() {
    static const ui::Path p = parseArtPath("M492.21 154.2L524.5 172L556.56 154.2");
    return p;
}

const std::vector<ui::Path>& EmblemArt::handles() {
    static const std::vector<ui::Path> p = {parseArtPath("M455 96L463 99L463 105L455 108Z"),
                                            parseArtPath("M594 96L586 99L586 105L594 108Z")};
    return p;
}

const ui::Path& EmblemArt::topLine() {
    static const ui::Path p = parseArtPath("M0 27.65L360 27.65L380 1.5L598.15 1.5L618.15 27.65L978.15 27.65");
    return p;
}

}  // namespace hv
