#include "src/design_system/icons/hv_icon.h"

#include <cmath>
#include <map>
#include <utility>

#include "src/theme/colors.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"
#include "toolkit/views/theme.h"

namespace hv {

namespace {

const IconFontMetrics kIonicons{1.0, 0.0, 0.0, false};
const IconFontMetrics kFeather{898.0 / 1024, 130.0 / 1024, 92.0 / 1024, true};

double halfUp(double v) {
    return std::floor(v + 0.5);
}

using MirrorKey = std::pair<bool, char32_t>;  // (feather, code point)

const std::map<MirrorKey, char32_t>& mirrorTable() {
    static const std::map<MirrorKey, char32_t> table = [] {
        std::map<MirrorKey, char32_t> t;
        auto pair = [&](bool feather, char32_t a, char32_t b) {
            t[{feather, a}] = b;
            t[{feather, b}] = a;
        };
        for (char32_t cp = 59944; cp <= 59949; ++cp) pair(false, cp, cp + 12);
        for (char32_t cp = 60139; cp <= 60144; ++cp) pair(false, cp, cp + 12);
        for (char32_t cp = 60202; cp <= 60207; ++cp) pair(false, cp, cp + 18);
        pair(true, 61712, 61714);
        pair(true, 61713, 61715);
        pair(true, 61743, 61744);
        pair(true, 61747, 61748);
        return t;
    }();
    return table;
}

}  // namespace

double IconFontMetrics::advanceOf(char32_t codePoint) const {
    if (feather && codePoint == 61729) return 1022.0 / 1024;
    return 1.0;
}

const IconFontMetrics& iconFontMetrics(const std::string& family) {
    return family == "Feather" ? kFeather : kIonicons;
}

double iconLineHeight(const IconFontMetrics& m, double size) {
    return halfUp(m.ascent * size) + halfUp(m.descent * size) + halfUp(m.lineGap * size);
}

ui::Size iconGlyphBox(char32_t codePoint, const std::string& family) {
    const IconFontMetrics& m = iconFontMetrics(family);
    return {m.advanceOf(codePoint) * 26, iconLineHeight(m, 26)};
}

std::optional<char32_t> mirrorGlyph(const std::string& family, char32_t codePoint) {
    const bool feather = family == "Feather";
    if (!feather && family != "Ionicons" && !family.empty()) return std::nullopt;
    auto it = mirrorTable().find({feather, codePoint});
    if (it == mirrorTable().end()) return std::nullopt;
    return it->second;
}

ui::IconData mirrorIcon(const ui::IconData& icon, bool rightToLeft) {
    if (!rightToLeft) return icon;
    auto mirrored = mirrorGlyph(icon.fontFamily.empty() ? "Ionicons" : icon.fontFamily, icon.codePoint);
    if (!mirrored) return icon;
    ui::IconData out = icon;
    out.codePoint = *mirrored;
    return out;
}

ResolvedIconStyle resolveIconStyle(ui::BuildContext& context, std::optional<ui::Color> color,
                                   std::optional<double> size) {
    const ui::IconThemeData theme = ui::IconTheme::of(context);
    ui::Color c = color.value_or(theme.color.value_or(ui::Color::black()));
    const double opacity = theme.opacity.value_or(1.0);
    if (opacity != 1.0) c = c.withAlpha(int(std::lround(c.alpha() * std::clamp(opacity, 0.0, 1.0))));
    return {size.value_or(theme.size.value_or(24.0)), c};
}

ui::ViewPtr iconGlyph(const IconGlyphProps& p) {
    const std::string family = p.family.empty() ? "Ionicons" : p.family;
    const IconFontMetrics& metrics = iconFontMetrics(family);
    const double lineHeight = iconLineHeight(metrics, p.size);
    ui::TextStyle style{.inherit = false,
                        .color = p.color,
                        .fontFamily = family,
                        .fontSize = p.size,
                        .fontWeight = ui::FontWeight::w400,
                        .fontStyle = ui::FontStyle::normal,
                        .textBaseline = ui::TextBaseline::alphabetic,
                        .leadingDistribution = ui::TextLeadingDistribution::even};
    if (p.size > 0) style.height = lineHeight / p.size;
    std::string text;
    {
        char32_t cp = p.codePoint;
        // UTF-8 of one code point.
        if (cp < 0x80) {
            text.push_back(char(cp));
        } else if (cp < 0x800) {
            text.push_back(char(0xC0 | (cp >> 6)));
            text.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            text.push_back(char(0xE0 | (cp >> 12)));
            text.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            text.push_back(char(0xF0 | (cp >> 18)));
            text.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            text.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    ui::ViewPtr result = ui::make<ui::RichText>({.text = ui::TextSpan::make({.text = text, .style = style}),
                                                 .textDirection = ui::TextDirection::ltr,
                                                 .softWrap = false,
                                                 .maxLines = 1});
    if (p.tight) {
        result = ui::make<ui::SizedBox>(
            {.width = metrics.advanceOf(p.codePoint) * p.size,
             .height = lineHeight,
             .child = ui::make<ui::OverflowBox>({.alignment = ui::Alignment::topLeft(),
                                                 .minWidth = 0.0,
                                                 .maxWidth = ui::kInfinity,
                                                 .child = result})});
    }
    if (p.flip) {
        result = ui::make<ui::Transform>({.transform = ui::Matrix4::diagonal3Values(-1, 1, 1),
                                          .alignment = ui::Alignment::center(),
                                          .child = result});
    }
    result = ui::make<ui::ExcludeSemantics>({.child = result});
    if (p.label) result = ui::make<ui::Semantics>({.label = *p.label, .child = result});
    return result;
}

ui::ViewPtr HvIcon::build(ui::BuildContext& context) const {
    const ResolvedIconStyle style = resolveIconStyle(context, props_.color, props_.size);
    const bool rtl = ui::Directionality::maybeOf(context).value_or(ui::TextDirection::ltr) == ui::TextDirection::rtl;
    const ui::IconData icon = mirrorIcon(props_.icon, rtl);
    return iconGlyph({.codePoint = icon.codePoint,
                      .color = style.color,
                      .family = icon.fontFamily.empty() ? "Ionicons" : icon.fontFamily,
                      .tight = true,
                      .label = props_.semanticLabel,
                      .size = style.size,
                      .flip = rtl && icon.matchTextDirection});
}

ui::ViewPtr HvNamedIcon::build(ui::BuildContext& context) const {
    if (auto glyph = ui::ioniconNamed(props_.name)) {
        return ui::make<HvIcon>({.icon = ui::icon(*glyph), .size = props_.size, .color = props_.color});
    }
    const ResolvedIconStyle style = resolveIconStyle(context, props_.color, props_.size);
    return iconGlyph({.codePoint = U'?', .color = style.color, .tight = false, .size = style.size});
}

ui::ViewPtr callUpIcon(double size) {
    return ui::make<HvIcon>({.icon = ui::icon(ui::Ionicon::personAddOutline), .size = size,
                             .color = ui::Color(HvColors::orange)});
}

}  // namespace hv
