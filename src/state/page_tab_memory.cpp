#include "src/state/page_tab_memory.h"

#include "toolkit/core/json.h"

namespace hv {

PageTabMemory::PageTabMemory(KeyValueStore& store) : store_(store) {
    try {
        const ui::Json stored = ui::Json::parse(store_.readSync(kKey).value_or("{}"));
        if (!stored.isObject() || !stored["enabled"].isBool() || !stored["enabled"].asBool()) return;
        enabled_ = true;
        const ui::Json& tabs = stored["tabs"];
        if (!tabs.isObject()) return;
        for (const auto& [page, tab] : tabs.asObject()) {
            if (tab.isString()) tabs_[page] = tab.asString();
        }
    } catch (const std::exception&) {
        enabled_ = false;
        tabs_.clear();
    }
}

std::optional<std::string> PageTabMemory::tabOf(const std::string& page) const {
    if (!enabled_) return std::nullopt;
    const auto found = tabs_.find(page);
    if (found == tabs_.end()) return std::nullopt;
    return found->second;
}

void PageTabMemory::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    save();
}

void PageTabMemory::remember(const std::string& page, const std::string& tab) {
    if (!enabled_) return;
    const auto found = tabs_.find(page);
    if (found != tabs_.end() && found->second == tab) return;
    tabs_[page] = tab;
    save();
}

void PageTabMemory::save() {
    ui::JsonObject tabs;
    for (const auto& [page, tab] : tabs_) tabs.set(page, ui::Json(tab));
    ui::JsonObject value;
    value.set("enabled", ui::Json(enabled_));
    value.set("tabs", ui::Json(std::move(tabs)));
    const std::string text = ui::Json(std::move(value)).dump();
    KeyValueStore* store = &store_;
    writes_ = writes_.then([store, text] { return store->write(kKey, text); }).catchError([](std::exception_ptr) {});
}

PageTabMemory& pageTabMemory() {
    static PageTabMemory* memory = new PageTabMemory(HvStorage::store());
    return *memory;
}

}  // namespace hv
