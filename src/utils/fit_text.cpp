#include "src/utils/fit_text.h"

#include <QChar>

#include "src/utils/unicode/unicode_normalization.h"
#include <array>

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

// Thousandths of an em of the printable ASCII characters, from the space to the tilde.
constexpr std::array<short, 95> asciiAdvance = {
    205, 227, 398, 724, 590, 776, 674, 232, 405, 405, 466, 600, 250, 455, 250, 495, 678, 330, 600,
    600, 656, 600, 600, 600, 600, 628, 250, 250, 600, 600, 600, 520, 784, 715, 681, 719, 732, 636,
    629, 792, 731, 259, 628, 672, 620, 871, 741, 811, 671, 811, 669, 622, 641, 718, 715, 925, 680,
    685, 613, 379, 502, 379, 567, 490, 600, 543, 618, 526, 618, 579, 413, 614, 579, 230, 230, 545,
    230, 891, 579, 609, 618, 618, 388, 477, 406, 579, 559, 750, 535, 556, 488, 414, 314, 414, 589,
};

std::optional<double> tableAdvance(char32_t c) {
    if (c >= 32 && c <= 126) return asciiAdvance[c - 32] / 1000.0;
    switch (c) {
        case U'ß':
            return 0.667;
        case U'ı':
            return 0.230;
        case U'Æ':
            return 0.973;
        case U'æ':
            return 0.880;
        case U'Œ':
            return 1.095;
        case U'œ':
            return 0.960;
        case U'Ø':
            return 0.811;
        case U'ø':
            return 0.609;
        case U'Ł':
            return 0.637;
        case U'ł':
            return 0.280;
        default:
            return std::nullopt;
    }
}

bool isMark(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// The first code point of the canonical decomposition, when it is ASCII.
std::optional<char32_t> asciiBase(char32_t c) {
    const std::u32string decomposed = normalizeCodePoints(std::u32string_view(&c, 1), UnicodeNormalizationForm::nfd);
    if (decomposed.empty()) return std::nullopt;
    if (decomposed.front() < 0x80) return decomposed.front();
    return std::nullopt;
}

}  // namespace

double estimatedCharAdvance(char32_t c) {
    if (const auto known = tableAdvance(c)) return *known;
    if (isMark(c)) return 0;
    if (const auto base = asciiBase(c)) return tableAdvance(*base).value_or(0.6);
    if (isWide(c)) return 1.0;
    if (c >= 0x0370 && c <= 0x04FF) return QChar::toLower(c) == c ? 0.56 : 0.7;
    return 0.6;
}

double estimatedTextAdvance(std::string_view text) {
    double total = 0;
    for (std::size_t i = 0; i < text.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        total += estimatedCharAdvance(cp.value);
        i += cp.length;
    }
    return total;
}

}  // namespace hv
