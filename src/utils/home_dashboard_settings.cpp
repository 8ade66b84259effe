#include "src/utils/home_dashboard_settings.h"

#include <algorithm>

#include "toolkit/core/json.h"

namespace hv {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void addOnce(std::vector<std::string>& list, std::string_view id) {
    if (!contains(list, id)) list.emplace_back(id);
}

// Moves `id` to just after (or before) `anchor`.
void moveNextTo(std::vector<std::string>& order, std::string_view id, std::string_view anchor, bool after) {
    const auto at = std::find(order.begin(), order.end(), id);
    if (at == order.end()) return;
    std::string moved = *at;
    order.erase(at);
    auto anchorAt = std::find(order.begin(), order.end(), anchor);
    if (anchorAt == order.end()) {
        order.push_back(std::move(moved));
        return;
    }
    if (after) ++anchorAt;
    order.insert(anchorAt, std::move(moved));
}

// The texts of a JSON array that pass `accept`, each once, in stored order.
std::vector<std::string> acceptedTexts(const ui::Json* array, const std::vector<std::string>& allowed) {
    std::vector<std::string> out;
    if (!array || !array->isArray()) return out;
    for (const ui::Json& item : array->asArray()) {
        if (item.isString() && contains(allowed, item.asString())) addOnce(out, item.asString());
    }
    return out;
}

ui::Json textArray(const std::vector<std::string>& texts) {
    ui::JsonArray array;
    array.reserve(texts.size());
    for (const std::string& t : texts) array.emplace_back(t);
    return ui::Json(std::move(array));
}

}  // namespace

const std::vector<std::string>& HomeDashboardSettings::knownCards() {
    static const std::vector<std::string> ids = {
        "headlines", "mobile-headlines", "latest-result", "match",   "bids", "week",  "shortcuts",
        "calendar",  "training",         "economy",       "project", "city", "season"};
    return ids;
}

const std::vector<std::string>& HomeDashboardSettings::allowedShortcutExtras() {
    static const std::vector<std::string> ids = {"roster", "tactics", "training", "calendar"};
    return ids;
}

HomeDashboardSettings HomeDashboardSettings::defaults(bool mobile) {
    HomeDashboardSettings settings;
    settings.order = knownCards();
    settings.hidden = mobile ? std::vector<std::string>{"training", "economy", "city",     "shortcuts",
                                                        "project",  "season",  "calendar", "week"}
                             : std::vector<std::string>{"mobile-headlines"};
    return settings;
}

HomeDashboardSettings HomeDashboardSettings::parse(std::string_view text, bool mobile) {
    if (text.empty()) return defaults(mobile);
    ui::Json stored;
    try {
        stored = ui::Json::parse(text);
    } catch (const std::exception&) {
        return defaults(mobile);
    }
    if (!stored.isObject()) return defaults(mobile);

    HomeDashboardSettings settings;
    const ui::Json* storedOrder = stored.asObject().find("order");
    const std::vector<std::string> kept = acceptedTexts(storedOrder, knownCards());
    settings.order = kept;
    for (const std::string& id : knownCards()) addOnce(settings.order, id);
    // Cards added after a layout was stored go to their natural places.
    if (!contains(kept, "shortcuts")) moveNextTo(settings.order, "shortcuts", "week", /*after*/ true);
    const bool mobileHeadlinesNew = !contains(kept, "mobile-headlines");
    if (mobileHeadlinesNew) moveNextTo(settings.order, "mobile-headlines", "headlines", /*after*/ true);
    if (!contains(kept, "latest-result"))
        moveNextTo(settings.order, "latest-result", "match", /*after*/ false);

    if (mobileHeadlinesNew) settings.hidden.emplace_back("mobile-headlines");
    for (const std::string& id : acceptedTexts(stored.asObject().find("hidden"), knownCards())) {
        addOnce(settings.hidden, id);
    }
    settings.shortcutExtras =
        acceptedTexts(stored.asObject().find("shortcutExtras"), allowedShortcutExtras());
    const ui::Json* backdrop = stored.asObject().find("backdrop");
    settings.backdrop = backdrop && backdrop->isBool() && backdrop->asBool();
    const ui::Json* header = stored.asObject().find("showClubHeader");
    settings.showClubHeader = !(header && header->isBool() && !header->asBool());
    return settings;
}

std::string HomeDashboardSettings::encode() const {
    ui::JsonObject out;
    out.set("order", textArray(order));
    out.set("shortcutExtras", textArray(shortcutExtras));
    out.set("hidden", textArray(hidden));
    out.set("backdrop", backdrop);
    out.set("showClubHeader", showClubHeader);
    return ui::Json(std::move(out)).dump();
}

HomeDashboardSettings HomeDashboardSettings::copyWith(const Changes& changes) const {
    HomeDashboardSettings next = *this;
    if (changes.backdrop) next.backdrop = *changes.backdrop;
    if (changes.hidden) next.hidden = *changes.hidden;
    if (changes.order) next.order = *changes.order;
    if (changes.shortcutExtras) next.shortcutExtras = *changes.shortcutExtras;
    if (changes.showClubHeader) next.showClubHeader = *changes.showClubHeader;
    return next;
}

HomeDashboardSettings HomeDashboardSettings::moveCard(std::string_view cardId, int offset,
                                                      const std::vector<std::string>& shownIds) const {
    // Offset 0 would have the card be its own neighbour, which it no longer is once taken out.
    if (offset == 0) return *this;
    std::vector<std::string> shown;
    for (const std::string& id : order) {
        if (contains(shownIds, id)) shown.push_back(id);
    }
    const auto at = std::find(shown.begin(), shown.end(), cardId);
    if (at == shown.end()) return *this;
    const long target = static_cast<long>(at - shown.begin()) + offset;
    if (target < 0 || target >= static_cast<long>(shown.size())) return *this;
    HomeDashboardSettings next = *this;
    moveNextTo(next.order, cardId, shown[static_cast<std::size_t>(target)], /*after*/ offset > 0);
    return next;
}

HomeDashboardSettings HomeDashboardSettings::setCardShown(std::string_view cardId, bool shown) const {
    HomeDashboardSettings next = *this;
    if (shown) {
        std::erase(next.hidden, cardId);
    } else {
        addOnce(next.hidden, cardId);
    }
    return next;
}

bool HomeDashboardSettings::isHidden(std::string_view cardId) const {
    return contains(hidden, cardId);
}

}  // namespace hv
