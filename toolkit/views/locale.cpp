#include "toolkit/views/locale.h"

#include <cctype>
#include <vector>

namespace ui {

namespace {
bool allOf(const std::string& s, int (*pred)(int)) {
    for (unsigned char c : s) {
        if (!pred(c)) return false;
    }
    return !s.empty();
}
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

Locale Locale::fromLanguageTag(const std::string& tag) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);

    Locale locale;
    if (parts.empty() || parts[0].empty() || !allOf(parts[0], std::isalpha)) return locale;
    locale.languageCode = lower(parts[0]);
    std::size_t i = 1;
    if (i < parts.size() && parts[i].size() == 4 && allOf(parts[i], std::isalpha)) {
        std::string script = lower(parts[i]);
        script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        locale.scriptCode = script;
        ++i;
    }
    if (i < parts.size()) {
        const std::string& region = parts[i];
        if (region.size() == 2 && allOf(region, std::isalpha)) locale.countryCode = upper(region);
        if (region.size() == 3 && allOf(region, std::isdigit)) locale.countryCode = region;
    }
    return locale;
}

std::string Locale::toLanguageTag() const {
    std::string tag = languageCode.empty() ? std::string("und") : languageCode;
    if (!scriptCode.empty()) tag += "-" + scriptCode;
    if (!countryCode.empty()) tag += "-" + countryCode;
    return tag;
}

std::optional<Locale> LocaleScope::maybeOf(BuildContext& context) {
    const LocaleScope* scope = context.dependOnInheritedViewOfExactType<LocaleScope>();
    return scope ? std::optional<Locale>(scope->locale_) : std::nullopt;
}

Locale LocaleScope::of(BuildContext& context, const Locale& fallback) {
    return maybeOf(context).value_or(fallback);
}

}  // namespace ui
