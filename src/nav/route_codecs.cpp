#include "src/nav/route_codecs.h"

#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "src/nav/path_building.h"
#include "src/utils/js_text.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 11> settingsSlugs = {
    "preferences",  "notifications",  "personal-information", "change-password", "api",   "access-key",
    "mobile-setup", "customize-menu", "administrators",       "report-cheaters", "manual"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> economyCategories = {{
    {"AllRecent", "all-recent"},
    {"Match", "gate-receipts"},
    {"TournamentPrizes", "tournament-prizes"},
    {"Merchandise", "merchandise"},
    {"PlayerSalaries", "player-salaries"},
    {"Transfers", "transfers"},
    {"StaffSalaries", "staff-salaries"},
    {"StaffBonusSeverance", "staff-bonuses-severance"},
    {"Scouting", "scouting"},
    {"ArenaExpansion", "arena-expansions"},
    {"Interest", "interest-on-debt"},
    {"TeamArenaName", "team-arena-name-changes"},
    {"GmFinesRefunds", "gm-fines-refunds"},
    {"OverextensionTax", "overextension-tax"},
    {"PromotionBonus", "promotion-bonuses"},
    {"TvContracts", "tv-contracts"},
}};

constexpr std::array<std::string_view, 6> staffTypes = {"Doctor",       "Coach",        "Manager",
                                                        "YouthTrainer", "Psychologist", "Nutritionist"};

// Characters whose upper-case form is plain ASCII letters: only these can turn a non-ASCII text into a
// country code.
std::optional<std::string_view> asciiUpperOf(char32_t c) {
    switch (c) {
        case 0x00DF:
            return "SS";  // sharp s
        case 0x0131:
            return "I";  // dotless i
        case 0x017F:
            return "S";  // long s
        case 0xFB00:
            return "FF";
        case 0xFB01:
            return "FI";
        case 0xFB02:
            return "FL";
        case 0xFB03:
            return "FFI";
        case 0xFB04:
            return "FFL";
        case 0xFB05:
            return "ST";
        case 0xFB06:
            return "ST";
        default:
            return std::nullopt;
    }
}

// Upper-cases the text when every character becomes ASCII; nothing otherwise (such a text cannot be a
// country code anyway).
std::optional<std::string> asciiUpperCase(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += (lead >= 'a' && lead <= 'z') ? static_cast<char>(lead - 32) : static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || i + length > text.size()) return std::nullopt;
        char32_t value = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const auto upper = asciiUpperOf(value);
        if (!upper) return std::nullopt;
        out += *upper;
        i += length;
    }
    return out;
}

bool isCountryCode(std::string_view text) {
    const auto isCodeChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (text.size() < 2 || !isCodeChar(text[0]) || !isCodeChar(text[1])) return false;
    if (text.size() == 2) return true;
    if (text[2] != '-' || text.size() < 5 || text.size() > 6) return false;
    for (std::size_t i = 3; i < text.size(); ++i) {
        if (!isCodeChar(text[i])) return false;
    }
    return true;
}

// Whole finite doubles below 1e21 print as integers, the way the runtime's JSON writer prints numbers.
void writeScriptJson(const ui::Json& value, std::string& out) {
    switch (value.kind()) {
        case ui::Json::Kind::number: {
            const double d = value.asDouble();
            out += std::isfinite(d) ? ui::jsNumberToString(d) : "null";
            return;
        }
        case ui::Json::Kind::array: {
            out += '[';
            bool first = true;
            for (const ui::Json& item : value.asArray()) {
                if (!first) out += ',';
                first = false;
                writeScriptJson(item, out);
            }
            out += ']';
            return;
        }
        case ui::Json::Kind::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.asObject()) {
                if (!first) out += ',';
                first = false;
                ui::Json(key).dumpTo(out);
                out += ':';
                writeScriptJson(item, out);
            }
            out += '}';
            return;
        }
        default:
            value.dumpTo(out);
    }
}

}  // namespace

bool isTruthy(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return false;
        case ui::Json::Kind::boolean:
            return value.asBool();
        case ui::Json::Kind::integer:
            return value.asInt() != 0;
        case ui::Json::Kind::number: {
            const double d = value.asDouble();
            return d != 0 && !std::isnan(d);
        }
        case ui::Json::Kind::string:
            return !value.asString().empty();
        default:
            return true;
    }
}

ui::Json parseSeasonParam(const std::string& text) {
    return parseLeadingInt(text);
}

std::string writeSeasonParam(const ui::Json& value) {
    return jsString(value);
}

bool parseMatchFlag(const std::string& text) {
    return text == "true" || text == "1";
}

std::string writeMatchFlag(const ui::Json& value) {
    return isTruthy(value) ? "1" : "0";
}

std::string parseCountryIdParam(const std::string& text) {
    const auto upper = asciiUpperCase(jsTrim(text));
    if (upper && isCountryCode(*upper)) return *upper;
    return text;
}

std::string settingsSlugToSection(const std::string& slug) {
    for (std::string_view listed : settingsSlugs) {
        if (listed == slug) return slug;
    }
    return "preferences";
}

std::string settingsSectionToSlug(const ui::Json& value) {
    if (value.isString()) return settingsSlugToSection(value.asString());
    return "preferences";
}

std::string economySlugToFilter(const std::optional<std::string>& slug) {
    if (!slug) return "AllRecent";
    static const auto bySlug = [] {
        std::unordered_map<std::string_view, std::string_view> map;
        for (const auto& [category, categorySlug] : economyCategories) map.emplace(categorySlug, category);
        return map;
    }();
    const auto found = bySlug.find(*slug);
    return std::string(found == bySlug.end() ? std::string_view("AllRecent") : found->second);
}

std::string economyFilterToSlug(const ui::Json& value) {
    if (value.isString()) {
        for (const auto& [category, slug] : economyCategories) {
            if (category == value.asString()) return std::string(slug);
        }
    }
    return "all-recent";
}

bool isStaffMarketFilter(const ui::Json& value) {
    if (!value.isObject()) return false;
    const ui::Json& type = value["staffType"];
    if (!type.isString()) return false;
    for (std::string_view listed : staffTypes) {
        if (listed == type.asString()) return true;
    }
    return false;
}

std::optional<ui::Json> parseMarketStaffFilter(const std::string& text) {
    ui::Json parsed;
    try {
        parsed = ui::Json::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!isStaffMarketFilter(parsed)) return std::nullopt;
    return parsed;
}

std::string stringifyMarketStaffFilter(const ui::Json& value) {
    std::string out;
    writeScriptJson(value, out);
    return out;
}

}  // namespace hv
