#include "src/state/home_dashboard_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 13> kPanels = {"headlines", "mobile-headlines", "latest-result", "match",
                                                      "bids",      "week",             "shortcuts",     "calendar",
                                                      "training",  "economy",          "project",       "city",
                                                      "season"};
constexpr std::array<std::string_view, 4> kExtras = {"roster", "tactics", "training", "calendar"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void moveNextTo(std::vector<std::string>& order, std::string_view id, std::string_view anchor, bool after) {
    std::erase(order, std::string(id));
    auto at = std::find(order.begin(), order.end(), anchor);
    if (at == order.end()) {
        order.emplace_back(id);
        return;
    }
    order.insert(after ? at + 1 : at, std::string(id));
}

std::vector<std::string> stringsOf(const ui::Json& list) {
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    for (const auto& element : list.asArray()) {
        if (element.isString()) out.push_back(element.asString());
    }
    return out;
}

ui::Json arrayOf(const std::vector<std::string>& values) {
    ui::JsonArray out;
    for (const auto& value : values) out.emplace_back(value);
    return ui::Json(std::move(out));
}

}  // namespace

std::string normalizeHomeDashboardText(std::optional<std::string_view> text) {
    ui::Json stored;
    if (text && !text->empty()) {
        try {
            stored = ui::Json::parse(*text);
        } catch (const ui::JsonFormatError&) {
            stored = ui::Json();
        }
    }
    if (!stored.isObject()) stored = ui::Json(ui::JsonObject{});

    const ui::Json& storedOrderValue = stored["order"];
    const std::vector<std::string> storedOrder = stringsOf(storedOrderValue);
    const bool orderIsList = storedOrderValue.isArray();
    auto storedLacks = [&](std::string_view id) { return !orderIsList || !contains(storedOrder, id); };

    std::vector<std::string> order;
    for (const auto& id : storedOrder) {
        if (contains(kPanels, id) && !contains(order, id)) order.push_back(id);
    }
    for (const auto id : kPanels) {
        if (!contains(order, id)) order.emplace_back(id);
    }
    if (storedLacks("shortcuts")) moveNextTo(order, "shortcuts", "week", true);
    const bool mobileHeadlinesNew = storedLacks("mobile-headlines");
    if (mobileHeadlinesNew) moveNextTo(order, "mobile-headlines", "headlines", true);
    if (storedLacks("latest-result")) moveNextTo(order, "latest-result", "match", false);

    std::vector<std::string> hidden;
    if (mobileHeadlinesNew) hidden.emplace_back("mobile-headlines");
    for (const auto& id : stringsOf(stored["hidden"])) {
        if (contains(kPanels, id) && !contains(hidden, id)) hidden.push_back(id);
    }
    std::vector<std::string> extras;
    for (const auto& id : stringsOf(stored["shortcutExtras"])) {
        if (contains(kExtras, id) && !contains(extras, id)) extras.push_back(id);
    }
    const ui::Json& backdrop = stored["backdrop"];
    const ui::Json& showClubHeader = stored["showClubHeader"];

    ui::JsonObject out;
    out.set("order", arrayOf(order));
    out.set("shortcutExtras", arrayOf(extras));
    out.set("hidden", arrayOf(hidden));
    out.set("backdrop", ui::Json(backdrop.isBool() && backdrop.asBool()));
    out.set("showClubHeader", ui::Json(!(showClubHeader.isBool() && !showClubHeader.asBool())));
    return ui::Json(std::move(out)).dump();
}

}  // namespace hv
