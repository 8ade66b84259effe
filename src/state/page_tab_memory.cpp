#include "src/state/page_tab_memory.h"

#include <algorithm>

#include "toolkit/core/json.h"

namespace hv {

namespace {

std::string keyOf(std::string_view screen, std::string_view parameter) {
    std::string key(screen);
    key += ':';
    key += parameter;
    return key;
}

}  // namespace

PageTabMemory::PageTabMemory(KeyValueStore& store) : store_(store) {
    try {
        const ui::Json stored = ui::Json::parse(store_.readSync(kKey).value_or("{}"));
        if (!stored.isObject() || !stored["enabled"].isBool() || !stored["enabled"].asBool()) return;
        enabled_ = true;
        const ui::Json& tabs = stored["tabs"];
        if (!tabs.isObject()) return;
        for (const auto& [key, tab] : tabs.asObject()) {
            if (tab.isString()) tabs_[key] = tab.asString();
        }
    } catch (const std::exception&) {
        enabled_ = false;
        tabs_.clear();
    }
}

PageTabMemory& PageTabMemory::instance() {
    static auto* memory = new PageTabMemory(HvStorage::store());
    return *memory;
}

std::optional<std::string> PageTabMemory::remembered(std::string_view screen, std::string_view parameter,
                                                     const std::vector<std::string>& allowed) const {
    if (!enabled_) return std::nullopt;
    const auto found = tabs_.find(keyOf(screen, parameter));
    if (found == tabs_.end()) return std::nullopt;
    if (std::find(allowed.begin(), allowed.end(), found->second) == allowed.end()) return std::nullopt;
    return found->second;
}

void PageTabMemory::remember(std::string_view screen, std::string_view parameter, const std::string& tab) {
    if (!enabled_) return;
    const std::string key = keyOf(screen, parameter);
    const auto found = tabs_.find(key);
    if (found != tabs_.end() && found->second == tab) return;
    tabs_[key] = tab;
    persist();
}

void PageTabMemory::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) tabs_.clear();
    persist();
    notifyListeners();
}

void PageTabMemory::persist() {
    ui::JsonObject tabs;
    for (const auto& [key, tab] : tabs_) tabs.set(key, ui::Json(tab));
    ui::JsonObject value;
    value.set("enabled", ui::Json(enabled_));
    value.set("tabs", ui::Json(std::move(tabs)));
    const std::string text = ui::Json(std::move(value)).dump();
    KeyValueStore* store = &store_;
    writes_ =
        writes_.then([store, text] { return store->write(kKey, text); }).catchError([](std::exception_ptr) {
        });
}

}  // namespace hv
