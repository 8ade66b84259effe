#pragma once
// HvIcon: one glyph of the icon fonts ("Ionicons", the default, and "Feather") drawn as a text run with
// the font's exact line metrics, in a box as wide as the glyph's advance and as high as its whole-pixel
// line height. In right-to-left text, direction-dependent glyphs (back and forward arrows, carets,
// chevrons) are swapped for their mirror glyph; a glyph that asks to match the text direction is also
// flipped.
//
//   ui::make<HvIcon>({.icon = ui::icon(ui::Ionicon::search), .size = 18, .color = scheme.textSecondary});

#include <optional>
#include <string>

#include "toolkit/views/icon.h"
#include "toolkit/views/view.h"

namespace hv {

// Ascent, descent and line gap as fractions of the font size, and the advance of the glyphs whose
// advance is not the font size.
struct IconFontMetrics {
    double ascent = 1.0;
    double descent = 0.0;
    double lineGap = 0.0;
    // The advance of `codePoint` as a fraction of the size (1 for most glyphs).
    double advanceOf(char32_t codePoint) const;
    bool feather = false;
};

// The metrics of a family ("Ionicons" for any family other than "Feather").
const IconFontMetrics& iconFontMetrics(const std::string& family);
// Ascent, descent and line gap times the size, each rounded half up to a whole pixel, added.
double iconLineHeight(const IconFontMetrics& metrics, double size);
// The box of one glyph at 26 logical pixels.
ui::Size iconGlyphBox(char32_t codePoint, const std::string& family);

// The mirror glyph of (family, code point), if the pair is direction-dependent.
std::optional<char32_t> mirrorGlyph(const std::string& family, char32_t codePoint);
// In right-to-left text the mirror glyph when there is one; otherwise the icon itself.
ui::IconData mirrorIcon(const ui::IconData& icon, bool rightToLeft);

struct ResolvedIconStyle {
    double size = 24;
    ui::Color color{};
};
// The given size and colour, else the ambient icon theme's; the theme's opacity, when not 1, scales the
// colour's alpha.
ResolvedIconStyle resolveIconStyle(ui::BuildContext& context, std::optional<ui::Color> color = std::nullopt,
                                   std::optional<double> size = std::nullopt);

struct IconGlyphProps {
    char32_t codePoint = 0;
    ui::Color color{};
    std::string family = "Ionicons";
    bool tight = true;
    std::optional<std::string> label = std::nullopt;
    double size = 24;
    bool flip = false;
};
// The glyph as a one-line, unscaled text run (excluded from semantics; a label gives it a node of its
// own). Tight: in a box of the glyph's advance by the line height.
ui::ViewPtr iconGlyph(const IconGlyphProps& props);

struct HvIconProps {
    ui::IconData icon{};
    std::optional<double> size = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    std::optional<std::string> semanticLabel = std::nullopt;
    ui::Key key = {};
};

class HvIcon final : public ui::StatelessView {
public:
    using Props = HvIconProps;
    explicit HvIcon(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct HvNamedIconProps {
    std::string name{};
    std::optional<double> size = std::nullopt;
    std::optional<ui::Color> color = std::nullopt;
    ui::Key key = {};
};

// An "Ionicons" glyph chosen by its name ("add", "search", "chevron-back"); an unknown name draws "?".
class HvNamedIcon final : public ui::StatelessView {
public:
    using Props = HvNamedIconProps;
    explicit HvNamedIcon(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The call-up icon of the player actions ("person-add-outline" in the orange token).
ui::ViewPtr callUpIcon(double size);

}  // namespace hv
