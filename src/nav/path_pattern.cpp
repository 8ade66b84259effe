#include "src/nav/path_pattern.h"

#include <set>

namespace hv {

namespace {

struct Building {
    std::string segment;
    std::string param;
    bool hasParam = false;
    std::string regex;
    bool optional = false;
};

[[noreturn]] void fail(const char* what, std::string_view pattern) {
    throw PathFormatError(std::string(what) + std::string(pattern));
}

}  // namespace

std::vector<PatternPart> parsePathPattern(std::string_view pattern) {
    std::vector<PatternPart> parts;
    Building current;
    bool isParam = false;
    bool isRegex = false;
    int innerParentheses = 0;

    // One step past the end, without a character, closes the last segment.
    for (std::size_t i = 0; i <= pattern.size(); ++i) {
        const bool atEnd = i == pattern.size();
        const char c = atEnd ? '\0' : pattern[i];
        if (!atEnd) current.segment += c;

        if (!atEnd && c == ':') {
            if (current.segment == ":") {
                isParam = true;
                current.hasParam = true;
            } else if (!isRegex) {
                fail("Encountered ':' in the middle of a segment in path: ", pattern);
            }
        } else if (!atEnd && c == '(') {
            if (!isParam) fail("Encountered '(' without preceding ':' in path: ", pattern);
            if (isRegex) {
                ++innerParentheses;
            } else {
                isRegex = true;
            }
        } else if (!atEnd && c == ')') {
            if (!(isParam && isRegex)) fail("Encountered ')' without preceding '(' in path: ", pattern);
            if (innerParentheses > 0) {
                --innerParentheses;
            } else {
                isParam = false;
                isRegex = false;
            }
        } else if (!atEnd && c == '?') {
            if (current.param.empty()) fail("Encountered '?' without preceding ':' in path: ", pattern);
            current.optional = true;
            isParam = false;
        } else if (atEnd || (c == '/' && !isRegex)) {
            isParam = false;
            if (!current.segment.empty() && current.segment.back() == '/') current.segment.pop_back();
            if (current.segment.empty()) continue;
            PatternPart part{.segment = current.segment, .optional = current.optional};
            if (current.hasParam) {
                std::string name = current.param;
                if (!name.empty() && name.front() == ':') name.erase(0, 1);
                part.param = std::move(name);
            }
            std::string regex = current.regex;
            if (!regex.empty() && regex.front() == '(') regex.erase(0, 1);
            if (!regex.empty() && regex.back() == ')') regex.pop_back();
            if (!regex.empty()) part.regex = std::move(regex);
            parts.push_back(std::move(part));
            if (atEnd) break;
            current = Building{};
            continue;
        }

        if (isRegex) {
            current.regex += c;
        } else if (isParam) {
            current.param += c;
        }
    }

    if (isRegex) fail("Could not find closing ')' in path: ", pattern);
    std::set<std::string> names;
    for (const PatternPart& part : parts) {
        if (part.param && !names.insert(*part.param).second) {
            throw PathFormatError("Duplicate param name '" + *part.param +
                                  "' found in path: " + std::string(pattern));
        }
    }
    return parts;
}

}  // namespace hv
