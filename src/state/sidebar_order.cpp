#include "src/state/sidebar_order.h"

#include <algorithm>
#include <set>

namespace hv {

namespace {

constexpr std::array<std::string_view, 7> kSections = {
    "pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community"};
constexpr std::size_t kMaxPinned = 100;
constexpr std::size_t kMaxEntryLength = 170;  // exclusive

bool isKnownSection(std::string_view id) {
    return std::find(kSections.begin(), kSections.end(), id) != kSections.end();
}

bool isLowerAlnumOrDash(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

const std::array<std::string_view, 7>& sidebarSectionIds() {
    return kSections;
}

bool isSidebarEntryKey(std::string_view key) {
    if (key.starts_with("page:")) {
        const std::string_view rest = key.substr(5);
        return !rest.empty() && std::all_of(rest.begin(), rest.end(), isLowerAlnumOrDash);
    }
    if (!key.starts_with("pin:")) return false;
    std::string_view rest = key.substr(4);
    std::string_view owner;
    const auto at = rest.find('@');
    if (at != std::string_view::npos) {
        owner = rest.substr(at + 1);
        rest = rest.substr(0, at);
        if (owner.empty() ||
            !std::all_of(owner.begin(), owner.end(), [](char c) { return isAlnum(c) || c == '_' || c == '-'; })) {
            return false;
        }
    }
    return !rest.empty() &&
           std::all_of(rest.begin(), rest.end(), [](char c) { return isAlnum(c) || c == '_' || c == '.' || c == '-'; });
}

std::size_t SidebarOrder::pinnedCount() const {
    std::size_t count = 0;
    for (const auto& [section, entries] : items) count += entries.size();
    return count;
}

ui::Json SidebarOrder::toJson() const {
    ui::JsonArray list;
    for (const auto& id : sections) list.emplace_back(id);
    if (pinnedCount() == 0) return ui::Json(std::move(list));
    ui::JsonObject perSection;
    for (const auto& [section, entries] : items) {
        ui::JsonArray keys;
        for (const auto& entry : entries) keys.emplace_back(entry);
        perSection.set(section, ui::Json(std::move(keys)));
    }
    ui::JsonObject out;
    out.set("sections", ui::Json(std::move(list)));
    out.set("items", ui::Json(std::move(perSection)));
    return ui::Json(std::move(out));
}

SidebarOrder normalizeSidebarOrder(const ui::Json& stored) {
    SidebarOrder out;
    const ui::Json& list = stored.isObject() ? stored["sections"] : stored;
    auto add = [&](std::string_view id) {
        if (std::find(out.sections.begin(), out.sections.end(), id) == out.sections.end()) {
            out.sections.emplace_back(id);
        }
    };
    bool listHasPinned = false;
    if (list.isArray()) {
        for (const auto& element : list.asArray()) listHasPinned |= element.isString() && element.asString() == "pinned";
    }
    if (!listHasPinned) add("pinned");
    if (list.isArray()) {
        for (const auto& element : list.asArray()) {
            if (!element.isString()) continue;
            const std::string& id = element.asString();
            if (id == "chat") {
                add("community");
            } else if (isKnownSection(id)) {
                add(id);
            }
        }
    }
    for (const auto id : kSections) add(id);

    const ui::Json& items = stored["items"];
    if (stored.isObject() && items.isObject()) {
        std::set<std::string> accepted;
        for (const auto section : kSections) {
            std::vector<std::string> entries;
            const ui::Json& values = items[section];
            if (values.isArray()) {
                for (const auto& value : values.asArray()) {
                    if (!value.isString()) continue;
                    const std::string& key = value.asString();
                    if (key.size() >= kMaxEntryLength || !isSidebarEntryKey(key)) continue;
                    if (accepted.count(key) != 0 || accepted.size() >= kMaxPinned) continue;
                    accepted.insert(key);
                    entries.push_back(key);
                }
            }
            out.items.emplace_back(std::string(section), std::move(entries));
        }
        // Without a pinned entry the arrangement is the section order alone (and is written so).
        if (accepted.empty()) out.items.clear();
    }
    return out;
}

}  // namespace hv
