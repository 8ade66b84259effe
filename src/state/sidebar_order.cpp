#include "src/state/sidebar_order.h"

#include <algorithm>
#include <set>

#include "src/utils/sidebar_order.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 7> kSections = {
    "pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community"};

bool isKnownSection(std::string_view id) {
    return std::find(kSections.begin(), kSections.end(), id) != kSections.end();
}

ui::Json textList(const std::vector<std::string>& texts) {
    ui::JsonArray list;
    list.reserve(texts.size());
    for (const auto& text : texts) list.emplace_back(text);
    return ui::Json(std::move(list));
}

}  // namespace

const std::array<std::string_view, 7>& sidebarSectionIds() {
    return kSections;
}

std::vector<std::string> parseSidebarOrder(const ui::Json& stored) {
    const ui::Json& list = stored.isObject() ? stored["sections"] : stored;
    std::vector<std::string> order;
    auto add = [&](std::string_view id) {
        if (std::find(order.begin(), order.end(), id) == order.end()) order.emplace_back(id);
    };
    bool listHasPinned = false;
    if (list.isArray()) {
        for (const auto& element : list.asArray()) {
            listHasPinned = listHasPinned || (element.isString() && element.asString() == "pinned");
        }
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
    return order;
}

SidebarItems parseSidebarItems(const ui::Json& stored) {
    SidebarItems out;
    if (!stored.isObject()) return out;
    const ui::Json& items = stored["items"];
    if (!items.isObject()) return out;
    std::set<std::string> accepted;
    for (const auto section : kSections) {
        const ui::Json& values = items[section];
        if (!values.isArray()) continue;
        std::vector<std::string> entries;
        for (const auto& value : values.asArray()) {
            if (!value.isString()) continue;
            const std::string& key = value.asString();
            // The keys are ASCII by their pattern, so characters and bytes count alike.
            if (key.size() > kMaxSidebarEntryLength || !isSidebarEntryKey(key)) continue;
            if (accepted.size() >= kMaxSidebarEntries) continue;
            if (accepted.insert(key).second) entries.push_back(key);
        }
        out.emplace_back(std::string(section), std::move(entries));
    }
    return out;
}

ui::Json sidebarOrderToJson(const std::vector<std::string>& order, const SidebarItems& items) {
    const std::vector<std::string> sections = parseSidebarOrder(textList(order));
    ui::JsonObject itemObject;
    for (const auto& [section, entries] : items) itemObject.set(section, textList(entries));
    ui::JsonObject wrapper;
    wrapper.set("items", ui::Json(std::move(itemObject)));
    const SidebarItems normalised = parseSidebarItems(ui::Json(std::move(wrapper)));
    if (normalised.empty()) return textList(sections);
    ui::JsonObject perSection;
    for (const auto& [section, entries] : normalised) perSection.set(section, textList(entries));
    ui::JsonObject out;
    out.set("sections", textList(sections));
    out.set("items", ui::Json(std::move(perSection)));
    return ui::Json(std::move(out));
}

}  // namespace hv
