#include "src/i18n/interpolation.h"

#include <unordered_map>
#include <unordered_set>

namespace hv {

namespace {

constexpr std::size_t kCacheLimit = 4096;
constexpr std::string_view kDollarMark = "_#$#_";

bool lineTerminatorAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '\n' || c == '\r') return true;
    // U+2028 and U+2029 end a line too.
    return at + 2 < text.size() && static_cast<unsigned char>(c) == 0xE2 &&
           static_cast<unsigned char>(text[at + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[at + 2]) == 0xA8 ||
            static_cast<unsigned char>(text[at + 2]) == 0xA9);
}

std::vector<Placeholder> scan(std::string_view message) {
    std::vector<Placeholder> out;
    std::size_t at = 0;
    while (at + 1 < message.size()) {
        const bool opens = message[at + 1] == '{' && (message[at] == '{' || message[at] == '%');
        if (!opens) {
            ++at;
            continue;
        }
        std::size_t end = at + 2;
        while (end < message.size() && message[end] != '}' && !lineTerminatorAt(message, end)) ++end;
        if (end >= message.size() || message[end] != '}') {
            // No "}" before the line ends: no opener up to there can close either, so the scan goes on
            // after the line end (a line of unclosed openers costs one pass, not one per opener).
            at = end;
            continue;
        }
        const std::string name(message.substr(at + 2, end - at - 2));
        ++end;
        if (end < message.size() && message[end] == '}') ++end;
        out.push_back({std::string(message.substr(at, end - at)), name});
        at = end;
    }
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        out.append(text, start, found - start);
        out.append(to);
        start = found + from.size();
    }
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

}  // namespace

const TranslationValue* findTranslationValue(const TranslationParams& values, std::string_view name) {
    for (const auto& [key, value] : values) {
        if (key == name) return &value;
    }
    return nullptr;
}

PlaceholderList parsePlaceholders(std::string_view message) {
    static std::unordered_map<std::string, PlaceholderList> cache;
    const std::string key(message);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    if (cache.size() >= kCacheLimit) cache.clear();
    auto list = std::make_shared<const std::vector<Placeholder>>(scan(message));
    cache.emplace(key, list);
    return list;
}

std::string numberToScriptText(double value) {
    return ui::jsNumberToString(value);
}

std::string stringifyForInterpolation(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::number:
            return numberToScriptText(value.asDouble());
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::array: {
            std::string out;
            bool first = true;
            for (const ui::Json& item : value.asArray()) {
                if (!first) out += ',';
                first = false;
                if (!item.isNull()) out += stringifyForInterpolation(item);
            }
            return out;
        }
        case ui::Json::Kind::object:
            return "[object Object]";
    }
    return {};
}

std::string stringifyForInterpolation(const TranslationValue& value) {
    if (value.language()) return std::string(languageCode(*value.language()));
    return stringifyForInterpolation(value.json());
}

std::string interpolate(std::string_view message, const TranslationParams& values) {
    const PlaceholderList placeholders = parsePlaceholders(message);
    std::string text(message);
    if (placeholders->empty()) return text;
    // Each distinct placeholder is replaced once: replacing a repeated one again would also replace
    // its text inside the missing-value text put there the first time, nesting it once per repeat.
    std::unordered_set<std::string_view> done;
    for (const Placeholder& placeholder : *placeholders) {
        if (!done.insert(placeholder.whole).second) continue;
        const TranslationValue* value = findTranslationValue(values, placeholder.name);
        std::string replacement;
        if (!value || (!value->language() && value->json().isNull())) {
            replacement = "[missing \"" + placeholder.whole + "\" value]";
        } else {
            replacement = stringifyForInterpolation(*value);
            replaceAll(replacement, "$", kDollarMark);
        }
        replaceAll(text, placeholder.whole, replacement);
    }
    replaceAll(text, kDollarMark, "$");
    return text;
}

}  // namespace hv
