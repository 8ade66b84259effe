#include "src/nav/uri_text.h"

#include "toolkit/core/utf8.h"

namespace hv {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <class Keep>
std::string percentEncode(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string encodeUriComponent(std::string_view text) {
    return percentEncode(text, [](unsigned char c) {
        return isAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' ||
               c == '\'' || c == '(' || c == ')';
    });
}

std::string encodePathParam(std::string_view text) {
    return percentEncode(text, [](unsigned char c) {
        if (isAlphaNumeric(c)) return true;
        switch (c) {
            case '-':
            case '.':
            case '_':
            case '~':
            case '!':
            case '$':
            case '&':
            case '\'':
            case '(':
            case ')':
            case '*':
            case '+':
            case ',':
            case ';':
            case '=':
            case ':':
            case '@':
                return true;
            default:
                return false;
        }
    });
}

std::optional<std::string> decodeUriComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // A run of consecutive escapes must decode to whole, well-formed characters.
        std::string run;
        while (i < text.size() && text[i] == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            run += static_cast<char>(high * 16 + low);
            i += 3;
        }
        if (!ui::isValidUtf8(run)) return std::nullopt;
        out += run;
    }
    return out;
}

}  // namespace hv
