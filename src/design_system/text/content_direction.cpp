#include "src/design_system/text/content_direction.h"

#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_properties.h"

namespace hv {

namespace {

bool inRtlBlock(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

enum class Strength { none, ltr, rtl };

Strength strengthOf(char32_t c) {
    if (c < 0x80) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letter ? Strength::ltr : Strength::none;
    }
    const GeneralCategory cat = generalCategory(c);
    if (inRtlBlock(c)) {
        if (isMark(c) || isNumber(c) || isSeparator(c) || cat == GeneralCategory::Cf || cat == GeneralCategory::Cn) {
            return Strength::none;
        }
        return Strength::rtl;
    }
    if (isPunctuation(c) || isSymbol(c) || isNumber(c) || isSeparator(c) || isMark(c) ||
        cat == GeneralCategory::Cc || cat == GeneralCategory::Cf || cat == GeneralCategory::Cn) {
        return Strength::none;
    }
    return Strength::ltr;
}

}  // namespace

std::optional<ui::TextDirection> contentTextDirection(std::string_view text) {
    int isolates = 0;
    for (char32_t c : toCodePoints(text)) {
        if (c >= 0x2066 && c <= 0x2068) {
            ++isolates;
            continue;
        }
        if (c == 0x2069) {
            if (isolates > 0) --isolates;
            continue;
        }
        if (isolates > 0) continue;
        switch (strengthOf(c)) {
            case Strength::ltr:
                return ui::TextDirection::ltr;
            case Strength::rtl:
                return ui::TextDirection::rtl;
            case Strength::none:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace hv
