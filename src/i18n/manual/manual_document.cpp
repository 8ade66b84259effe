#include "src/i18n/manual/manual_document.h"

#include <unordered_map>

#include "src/services/assets/remote_aware_asset_bundle.h"
#include "toolkit/core/json.h"

namespace hv {

namespace {

// A value's text form: texts as they are, numbers as the script prints them, null as "null".
std::string textForm(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::jsNumberToString(value.asDouble());
        default:
            return value.dump();
    }
}

// A document or section text: the empty text when absent or null.
std::string memberText(const ui::Json& object, std::string_view key) {
    const ui::Json* value = object.find(key);
    return !value || value->isNull() ? std::string() : textForm(*value);
}

std::optional<std::string> optionalText(const ui::Json& object, std::string_view key) {
    const ui::Json* value = object.find(key);
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

const ui::Json& memberList(const ui::Json& object, std::string_view key) {
    static const ui::Json empty = ui::Json::array();
    const ui::Json* value = object.find(key);
    return value && value->isArray() ? *value : empty;
}

ManualBlock readBlock(const ui::Json& block) {
    ManualBlock out;
    out.type = optionalText(block, "type").value_or("");
    out.text = optionalText(block, "text");
    for (const ui::Json& item : memberList(block, "items").asArray()) out.items.push_back(textForm(item));
    out.quote = optionalText(block, "quote");
    out.scale = optionalText(block, "scale");
    out.figure = optionalText(block, "figure");
    out.level = optionalText(block, "level");
    out.calendar = optionalText(block, "calendar");
    return out;
}

const char* const kSectionIds[] = {
    "welcome",        "firstWeek",      "seasonCycle",     "howGamesWork",   "buildingATeam", "money",
    "seasonRewards",  "rookieMistakes", "coachOrlo",       "rulesOfConduct", "teamPage",      "news",
    "chatRooms",      "games",          "standings",       "tactics",        "scrimmages",    "domesticCup",
    "roster",         "ratings",        "staff",           "arena",          "fanSurvey",     "economy",
    "training",       "draft",          "bookmarks",       "transferList",   "messages",      "gameEngine",
    "allStarGame",    "hoopvalesBest",  "hoopvaleMadness", "privateLeagues", "nationalTeams", "utopiaLeague",
    "weeklySchedule",
};

struct CacheEntry {
    AppLanguage language;
    ui::Future<ManualDocumentPtr> future;
    std::uint64_t serial;  // tells this read from a later one without holding the future
};

std::optional<CacheEntry>& manualCache() {
    static std::optional<CacheEntry> cache;
    return cache;
}

}  // namespace

std::string ManualLabels::text(std::string_view key) const {
    const auto found = labels_.find(key);
    return found == labels_.end() ? std::string() : found->second;
}

std::string manualAssetPath(AppLanguage language) {
    return "assets/i18n/manual/" + std::string(languageCode(language)) + ".json";
}

ManualDocument parseManualDocument(std::string_view text) {
    const ui::Json decoded = ui::Json::parse(text);
    const ui::Json root = decoded.isObject() ? decoded : ui::Json::object();
    ManualDocument document;
    document.title = memberText(root, "title");
    document.allInOnePage = memberText(root, "allInOnePage");
    if (const ui::Json* labels = root.find("labels"); labels && labels->isObject()) {
        std::map<std::string, std::string, std::less<>> map;
        for (const auto& [key, value] : labels->asObject()) map[key] = textForm(value);
        document.labels = ManualLabels(std::move(map));
    }
    for (const ui::Json& item : memberList(root, "sections").asArray()) {
        const ui::Json section = item.isObject() ? item : ui::Json::object();
        ManualSection out;
        out.id = memberText(section, "id");
        out.label = memberText(section, "label");
        out.title = memberText(section, "title");
        for (const ui::Json& block : memberList(section, "blocks").asArray()) {
            out.blocks.push_back(readBlock(block.isObject() ? block : ui::Json::object()));
        }
        document.sections.push_back(std::move(out));
    }
    return document;
}

ManualAssetLoader& manualAssetLoader() {
    static ManualAssetLoader loader = [](const std::string& path) {
        return appAssetBundle().loadString(path, /*cache=*/true);
    };
    return loader;
}

ui::Future<ManualDocumentPtr> loadManualDocument(AppLanguage language) {
    std::optional<CacheEntry>& cache = manualCache();
    if (cache && cache->language == language) return cache->future;
    cache.reset();
    ui::Future<std::string> read;
    try {
        read = manualAssetLoader()(manualAssetPath(language));
    } catch (...) {
        read = ui::Future<std::string>::error(std::current_exception());
    }
    const ui::Future<ManualDocumentPtr> future = read.then([](const std::string& text) {
        return std::make_shared<const ManualDocument>(parseManualDocument(text));
    });
    static std::uint64_t serials = 0;
    const std::uint64_t serial = ++serials;
    cache = CacheEntry{language, future, serial};
    future.onComplete([serial](const ui::Future<ManualDocumentPtr>& done) {
        if (!done.hasError()) return;
        std::optional<CacheEntry>& current = manualCache();
        if (current && current->serial == serial) current.reset();
    });
    return future;
}

void clearManualDocumentCache() {
    manualCache().reset();
}

std::string manualSectionSlug(std::string_view sectionId) {
    std::string slug;
    for (const char c : sectionId) {
        if (c >= 'A' && c <= 'Z') {
            slug += '-';
            slug += static_cast<char>(c - 'A' + 'a');
        } else {
            slug += c;
        }
    }
    return slug;
}

std::optional<std::string> sectionIdForSlug(std::string_view slug) {
    if (slug.empty()) return std::nullopt;
    if (slug == "all" || slug == "quotes") return std::string(slug);
    static const std::unordered_map<std::string, std::string> idBySlug = [] {
        std::unordered_map<std::string, std::string> map;
        for (const char* id : kSectionIds) map.emplace(manualSectionSlug(id), id);
        return map;
    }();
    const auto found = idBySlug.find(std::string(slug));
    if (found == idBySlug.end()) return std::nullopt;
    return found->second;
}

void ManualDocumentController::setLanguage(AppLanguage language) {
    if (language_ == language) return;
    language_ = language;
    const std::uint64_t generation = ++generation_;
    const auto loadOrFail = [this](AppLanguage which) -> ui::Future<ManualDocumentPtr> {
        try {
            return loader_(which);
        } catch (...) {
            return ui::Future<ManualDocumentPtr>::error(std::current_exception());
        }
    };
    const ui::Future<ManualDocumentPtr> load = loadOrFail(language).catchError(
        [loadOrFail](std::exception_ptr) { return loadOrFail(AppLanguage::en); });
    // Weak: the controller may be disposed and gone before the load finishes.
    std::weak_ptr<bool> alive = alive_;
    load.onComplete([this, alive, generation](const ui::Future<ManualDocumentPtr>& done) {
        const bool failed = done.hasError();
        if (failed) done.ignore();
        if (alive.expired() || isDisposed() || generation != generation_) return;
        if (!failed) {
            if (onDocumentReplaced) onDocumentReplaced();
            document_ = done.get();
        }
        notifyListeners();
    });
}

void ManualDocumentController::dispose() {
    alive_.reset();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
