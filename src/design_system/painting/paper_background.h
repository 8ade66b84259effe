#pragma once
// HvPaperBackground: the paper texture of the newspaper-styled screens. It loads the strip or the full
// sheet texture from the assets ("assets/newspaper/paper-strip.webp" or "paper-sheet.webp") and paints
// the decoded image behind its child; its state owns the stream subscription and the decoded image and
// releases both. Without a texture (still loading, or missing) nothing is painted.

#include <optional>

#include "toolkit/views/view.h"

namespace hv {

struct HvPaperBackgroundProps {
    // The narrow strip texture instead of the full sheet.
    bool strip = false;
    // Handed unchanged to the paper painter: darken the texture's edges.
    bool shaded = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPaperBackground final : public ui::StatefulView {
public:
    using Props = HvPaperBackgroundProps;
    explicit HvPaperBackground(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The asset a paper background loads, relative to the assets folder (assets/newspaper/... in the
    // source tree).
    static std::string assetName(bool strip);

private:
    Props props_;
};

}  // namespace hv
