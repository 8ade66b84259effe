#include "src/utils/unicode_classes.h"

#include "src/utils/unicode/unicode_properties.h"

#include "toolkit/core/script_text.h"

namespace hv {

bool isLetterOrNumber(char32_t c) {
    return isLetter(c) || isNumber(c);
}

bool isCombiningMark(char32_t c) {
    return isMark(c);
}

std::vector<char32_t> codePointsOf(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(text, i);
        out.push_back(cp.value);
        i += cp.length;
    }
    return out;
}

}  // namespace hv
