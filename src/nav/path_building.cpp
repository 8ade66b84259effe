#include "src/nav/path_building.h"

#include <optional>

#include "src/nav/uri_text.h"

namespace hv {

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

std::shared_ptr<const PathBuildItems> prepare(const PathConfigScreens& screens,
                                              const std::vector<PatternPart>& parentParts) {
    auto items = std::make_shared<PathBuildItems>();
    for (const auto& [name, config] : screens.entries()) {
        PathBuildItem item{.pattern = parentParts};
        if (config.path && !config.path->empty()) {
            for (PatternPart& part : parsePathPattern(*config.path)) item.pattern.push_back(std::move(part));
        }
        if (!config.stringify.empty()) item.stringify = &config.stringify;
        if (config.screens) item.screens = prepare(*config.screens, item.pattern);
        items->byName.emplace(name, std::move(item));
    }
    return items;
}

const HvRoute* frontRoute(const HvNavState& state) {
    const HvRoute* route = state.focused();
    while (route && route->hasNestedRoutes()) {
        const HvRoute* next = route->state->focused();
        if (!next) break;
        route = next;
    }
    return route;
}

void setText(Texts& texts, const std::string& key, std::string value) {
    for (auto& entry : texts) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    texts.emplace_back(key, std::move(value));
}

const std::string* findText(const Texts& texts, const std::string& key) {
    for (const auto& entry : texts) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

Texts textsOf(const RouteParams& params, const std::map<std::string, ParamWriter>* writers) {
    Texts texts;
    for (const auto& [key, value] : params) {
        const ParamWriter* writer = nullptr;
        if (writers) {
            const auto found = writers->find(key);
            if (found != writers->end()) writer = &found->second;
        }
        setText(texts, key, writer ? (*writer)(value) : jsString(value));
    }
    return texts;
}

std::string partText(const PatternPart& part, const std::string& routeName, const Texts& allParams) {
    if (part.segment == "*") return routeName;
    if (part.param) {
        // An empty text would vanish with its slash and the location would open another page: it is
        // written as a missing value.
        const std::string* value = findText(allParams, *part.param);
        if (value && !value->empty()) return encodePathParam(*value);
        return part.optional ? std::string() : encodePathParam("undefined");
    }
    return encodeUriComponent(part.segment);
}

}  // namespace

std::unique_ptr<PathBuildItems> buildPathItems(const LinkingOptions& options) {
    auto prepared = prepare(options.screens(), {});
    return std::make_unique<PathBuildItems>(*prepared);
}

std::string pathFromNavState(const HvNavState& state, const LinkingOptions& options) {
    const PathBuildItems& rootItems = options.buildItems();
    const HvRoute* focused = frontRoute(state);
    Texts allParams;
    std::string path = "/";

    const HvNavState* level = &state;
    while (level && !level->routes.empty()) {
        const HvRoute* route = level->index ? level->focused() : &level->routes.front();
        if (!route) break;
        const PathBuildItems* items = &rootItems;
        const PathBuildItem* item = nullptr;
        std::optional<Texts> focusedParams;

        for (auto found = items->byName.find(route->name); found != items->byName.end();
             found = items->byName.find(route->name)) {
            item = &found->second;
            if (!route->params.empty()) {
                Texts texts = textsOf(route->params, item->stringify);
                if (!item->pattern.empty()) {
                    for (auto& [key, value] : texts) setText(allParams, key, value);
                }
                if (route == focused) {
                    Texts rest;
                    for (auto& entry : texts) {
                        bool inPattern = false;
                        for (const PatternPart& part : item->pattern) {
                            if (part.param && *part.param == entry.first) inPattern = true;
                        }
                        if (!inPattern) rest.push_back(entry);
                    }
                    focusedParams = std::move(rest);
                }
            }
            if (item->screens && route->hasNestedRoutes()) {
                const HvRoute* nested = route->state->focused();
                if (nested && item->screens->byName.count(nested->name)) {
                    route = nested;
                    items = item->screens.get();
                    continue;
                }
            }
            break;
        }

        if (items->byName.count(route->name)) {
            const PathBuildItem& own = items->byName.at(route->name);
            for (std::size_t i = 0; i < own.pattern.size(); ++i) {
                if (i) path += '/';
                path += partText(own.pattern[i], route->name, allParams);
            }
        } else {
            path += encodeUriComponent(route->name);
        }

        std::optional<Texts> queryParams = focusedParams;
        if (!focusedParams && focused && !focused->params.empty())
            queryParams = textsOf(focused->params, nullptr);

        if (route->state) {
            path += '/';
            level = route->state.get();
            continue;
        }
        if (queryParams) {
            Texts kept;
            for (auto& entry : *queryParams) {
                if (entry.second != "undefined") kept.push_back(entry);
            }
            const std::string query = encodeQueryString(kept);
            if (!query.empty()) path += "?" + query;
        }
        break;
    }

    std::string collapsed;
    for (char c : path) {
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/') continue;
        collapsed += c;
    }
    if (collapsed.size() > 1 && collapsed.back() == '/') collapsed.pop_back();
    if (collapsed.empty() || collapsed.front() != '/') collapsed.insert(collapsed.begin(), '/');
    return collapsed;
}

std::string jsString(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::null:
            return "null";
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::jsNumberToString(value.asDouble());
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::array: {
            std::string text;
            bool first = true;
            for (const ui::Json& item : value.asArray()) {
                if (!first) text += ',';
                first = false;
                if (!item.isNull()) text += jsString(item);
            }
            return text;
        }
        case ui::Json::Kind::object:
            return "[object Object]";
    }
    return {};
}

std::string encodeQueryString(const std::vector<std::pair<std::string, std::string>>& entries) {
    const auto encode = [](const std::string& text) {
        std::string out;
        for (char c : encodeUriComponent(text)) {
            switch (c) {
                case '!':
                    out += "%21";
                    break;
                case '\'':
                    out += "%27";
                    break;
                case '(':
                    out += "%28";
                    break;
                case ')':
                    out += "%29";
                    break;
                case '*':
                    out += "%2A";
                    break;
                default:
                    out += c;
            }
        }
        return out;
    };
    std::string query;
    for (const auto& [key, value] : entries) {
        if (!query.empty()) query += '&';
        query += encode(key) + "=" + encode(value);
    }
    return query;
}

}  // namespace hv
