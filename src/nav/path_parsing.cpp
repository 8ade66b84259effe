#include "src/nav/path_parsing.h"

#include <QRegularExpression>
#include <QString>
#include <map>

#include "src/nav/nav_support.h"
#include "src/nav/uri_text.h"
#include "src/utils/js_text.h"
#include "toolkit/core/stable_merge_sort.h"
#include "toolkit/core/utf8.h"

namespace hv {

struct CompiledPattern {
    QRegularExpression expression;
};

namespace {

using nav_detail::join;

struct PathPair {
    std::string path;
    std::string screen;
};

struct ConfigBuilder {
    std::vector<InitialRouteConfig> initialRoutes;
    std::vector<RouteConfig> configs;

    void visit(const std::string& screen, const PathConfig& config, std::vector<PathPair> pairs,
               std::vector<std::string> parents, std::vector<std::string>& names) {
        names.push_back(screen);
        parents.push_back(screen);
        if (config.path) {
            std::vector<RouteConfig> aliases;
            for (const std::string& alias : config.alias) {
                std::vector<PathPair> aliasPairs = pairs;
                aliasPairs.push_back({alias, screen});
                aliases.push_back(create(screen, names, aliasPairs, config.parse));
            }
            pairs.push_back({*config.path, screen});
            configs.push_back(create(screen, names, pairs, config.parse));
            for (RouteConfig& alias : aliases) configs.push_back(std::move(alias));
        }
        if (config.screens) {
            if (config.initialRouteName) initialRoutes.push_back({*config.initialRouteName, parents});
            for (const auto& [nested, nestedConfig] : config.screens->entries()) {
                visit(nested, nestedConfig, pairs, parents, names);
            }
        }
        names.pop_back();
    }

    static RouteConfig create(const std::string& screen, const std::vector<std::string>& names,
                              const std::vector<PathPair>& pairs,
                              const std::map<std::string, ParamParser>& parse) {
        struct TaggedPart {
            PatternPart part;
            std::string screen;
        };
        std::vector<TaggedPart> parts;
        for (const PathPair& pair : pairs) {
            for (PatternPart& part : parsePathPattern(pair.path))
                parts.push_back({std::move(part), pair.screen});
        }
        RouteConfig config{.screen = screen, .routeNames = names, .parse = &parse};
        if (parts.empty()) return config;

        std::string source = "^(";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const PatternPart& part = parts[i].part;
            config.segments.push_back(part.segment);
            if (part.param) {
                source += "(((?<param_" + std::to_string(i) + ">" + part.regex.value_or("[^/]+") + ")\\/)" +
                          (part.optional ? "?" : "") + ")";
                config.params.push_back({static_cast<int>(i), *part.param, parts[i].screen});
            } else if (part.segment == "*") {
                source += ".*\\/";
            } else {
                for (char c : part.segment) {
                    if (std::string_view("$()*+.?[\\]^{|}").find(c) != std::string_view::npos) source += '\\';
                    source += c;
                }
                source += "\\/";
            }
        }
        source += ")$";
        // Anchored at the very end: "$" alone would also match before a final line feed.
        QRegularExpression expression(QRegularExpression::anchoredPattern(QString::fromStdString(source)));
        if (!expression.isValid()) {
            throw PathFormatError("Invalid expression in path pattern: " + source + " (" +
                                  expression.errorString().toStdString() + ")");
        }
        expression.optimize();
        config.regexSource = std::move(source);
        config.regex = std::make_shared<const CompiledPattern>(CompiledPattern{std::move(expression)});
        return config;
    }
};

bool startsWith(const std::vector<std::string>& whole, const std::vector<std::string>& prefix) {
    if (prefix.size() > whole.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), whole.begin());
}

void checkConflicts(const std::vector<RouteConfig>& configs) {
    std::map<std::string, const RouteConfig*> seen;
    for (const RouteConfig& config : configs) {
        const std::string pattern = join(config.segments, "/");
        const auto found = seen.find(pattern);
        if (found != seen.end()) {
            const auto& a = found->second->routeNames;
            const auto& b = config.routeNames;
            const std::size_t shorter = std::min(a.size(), b.size());
            if (!std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin())) {
                throw PathConflictError(
                    "Found conflicting screens with the same pattern. The pattern '" + pattern +
                    "' resolves to both '" + join(a, " > ") + "' and '" + join(b, " > ") +
                    "'. Patterns must be unique and cannot resolve to more than one screen.");
            }
        }
        seen[pattern] = &config;
    }
}

// Location with runs of "/" collapsed, no leading "/", no query, and a trailing "/".
std::string remainingPath(std::string_view location) {
    std::string collapsed;
    for (char c : location) {
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/') continue;
        collapsed += c;
    }
    if (!collapsed.empty() && collapsed.front() == '/') collapsed.erase(0, 1);
    const auto query = collapsed.find('?');
    if (query != std::string::npos) collapsed.erase(query);
    if (collapsed.empty() || collapsed.back() != '/') collapsed += '/';
    return collapsed;
}

struct ParsedRoute {
    std::string name;
    RouteParams params;
};

std::optional<std::string> initialRouteFor(const LinkingResources& resources, const std::string& name,
                                           const std::vector<std::string>& chain) {
    for (const InitialRouteConfig& initial : resources.initialRoutes) {
        if (initial.parentScreens == chain) {
            if (initial.initialRouteName == name) return std::nullopt;
            return initial.initialRouteName;
        }
    }
    return std::nullopt;
}

HvNavState nestedStateFromRoutes(const LinkingResources& resources, std::vector<ParsedRoute> routes,
                                 std::optional<std::string> focusedPath, RouteParams focusedQuery) {
    // Levels outermost first; the route of each level that the next one nests in is its last route.
    std::vector<HvNavState> levels;
    std::vector<std::string> chain;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        HvRoute route{.name = routes[i].name, .params = std::move(routes[i].params)};
        if (i + 1 == routes.size()) {
            route.path = std::move(focusedPath);
            if (!focusedQuery.empty()) route.params = overlayParams(route.params, focusedQuery);
        }
        const auto initial = initialRouteFor(resources, route.name, chain);
        chain.push_back(route.name);
        if (initial) {
            levels.push_back(HvNavState{.routes = {HvRoute{.name = *initial}, std::move(route)}, .index = 1});
        } else {
            levels.push_back(HvNavState{.routes = {std::move(route)}});
        }
    }
    for (std::size_t i = levels.size(); i-- > 1;) {
        levels[i - 1].routes.back().state = std::make_shared<const HvNavState>(std::move(levels[i]));
    }
    return std::move(levels.front());
}

std::string decodedPercentRun(std::string_view bytes, std::string_view escapes) {
    // `bytes` are the decoded bytes of the run, `escapes` the run as written (three characters a byte).
    std::string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t valid = nav_detail::validUtf8PrefixLength(bytes.substr(at));
        if (valid > 0) {
            out.append(bytes.substr(at, valid));
            at += valid;
        } else {
            out.append(escapes.substr(at * 3, 3));
            at += 1;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::unique_ptr<LinkingResources> buildLinkingResources(const LinkingOptions& options) {
    ConfigBuilder builder;
    builder.initialRoutes.push_back({options.initialRouteName(), {}});
    for (const auto& [screen, config] : options.screens().entries()) {
        std::vector<std::string> names;
        builder.visit(screen, config, {}, {}, names);
    }
    auto resources = std::make_unique<LinkingResources>();
    resources->initialRoutes = std::move(builder.initialRoutes);
    resources->configs = std::move(builder.configs);
    ui::stableMergeSort(resources->configs, compareRouteConfigs);
    checkConflicts(resources->configs);
    return resources;
}

int compareRouteConfigs(const RouteConfig& a, const RouteConfig& b) {
    if (a.segments == b.segments) {
        return nav_detail::compareCodeUnits(join(b.routeNames, ">"), join(a.routeNames, ">"));
    }
    if (startsWith(a.segments, b.segments)) return -1;
    if (startsWith(b.segments, a.segments)) return 1;
    const std::size_t longest = std::max(a.segments.size(), b.segments.size());
    for (std::size_t i = 0; i < longest; ++i) {
        if (i >= a.segments.size()) return 1;
        if (i >= b.segments.size()) return -1;
        const std::string& sa = a.segments[i];
        const std::string& sb = b.segments[i];
        const bool aWildcard = sa == "*";
        const bool bWildcard = sb == "*";
        const bool aParam = !sa.empty() && sa.front() == ':';
        const bool bParam = !sb.empty() && sb.front() == ':';
        const bool aRegex = aParam && sa.find('(') != std::string::npos;
        const bool bRegex = bParam && sb.find('(') != std::string::npos;
        if ((aWildcard && bWildcard) || (aRegex && bRegex)) continue;
        if (aWildcard) return 1;
        if (bWildcard) return -1;
        if (aParam && !bParam) return 1;
        if ((bParam && !aParam) || (aRegex && !bRegex)) return -1;
        if (bRegex && !aRegex) return 1;
    }
    return static_cast<int>(a.segments.size()) - static_cast<int>(b.segments.size());
}

std::optional<HvNavState> navStateFromPath(std::string_view rawLocation, const LinkingOptions& options) {
    const LinkingResources& resources = options.resources();
    const std::string location = ui::decodeUtf8Lossy(rawLocation);
    const std::string remaining = remainingPath(location);

    std::vector<ParsedRoute> routes;
    if (remaining == "/") {
        const RouteConfig* home = nullptr;
        for (const RouteConfig& config : resources.configs) {
            if (config.segments.empty()) {
                home = &config;
                break;
            }
        }
        if (!home) return std::nullopt;
        for (const std::string& name : home->routeNames) routes.push_back({name, {}});
    } else {
        const QString subject = QString::fromStdString(remaining);
        const RouteConfig* matched = nullptr;
        QRegularExpressionMatch match;
        for (const RouteConfig& config : resources.configs) {
            if (!config.regex) continue;
            match = config.regex->expression.match(subject);
            if (match.hasMatch()) {
                matched = &config;
                break;
            }
        }
        if (!matched) return std::nullopt;
        for (const std::string& name : matched->routeNames) {
            ParsedRoute route{name, {}};
            const RouteConfig* owner = nullptr;
            for (const RouteConfig& config : resources.configs) {
                if (config.screen == name && startsWith(matched->segments, config.segments)) {
                    owner = &config;
                    break;
                }
            }
            if (owner) {
                for (const ParamSlot& group : matched->params) {
                    const QString groupName = QStringLiteral("param_") + QString::number(group.index);
                    if (!match.hasCaptured(groupName)) continue;
                    const ParamSlot* slot = nullptr;
                    for (const ParamSlot& candidate : owner->params) {
                        if (candidate.index == group.index) slot = &candidate;
                    }
                    if (!slot || slot->screen != name || slot->name.empty()) continue;
                    const std::string value = decodeComponentLenient(match.captured(groupName).toStdString());
                    std::optional<ui::Json> parsed = ui::Json(value);
                    if (owner->parse) {
                        const auto parser = owner->parse->find(slot->name);
                        if (parser != owner->parse->end()) parsed = parser->second(value);
                    }
                    if (parsed) route.params.set(slot->name, std::move(*parsed));
                }
            }
            routes.push_back(std::move(route));
        }
    }

    // The focused route carries the location it was read from and the params of the query.
    std::string path = location;
    if (!path.empty() && path.back() == '/') path.pop_back();
    RouteParams query;
    const auto question = location.find('?');
    if (question != std::string::npos) {
        std::string_view text = std::string_view(location).substr(question + 1);
        text = text.substr(0, text.find('?'));
        const std::map<std::string, ParamParser>* parsers = nullptr;
        for (const RouteConfig& config : resources.configs) {
            if (config.routeNames.back() == routes.back().name) {
                parsers = config.parse;
                break;
            }
        }
        query = decodeQueryString(text, parsers);
    }
    return nestedStateFromRoutes(resources, std::move(routes), std::move(path), std::move(query));
}

std::string decodeComponentLenient(std::string_view text) {
    if (text.find('%') == std::string_view::npos) return std::string(text);
    if (auto decoded = decodeUriComponent(text)) return std::move(*decoded);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool escape =
            text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
        if (!escape) {
            out += text[i++];
            continue;
        }
        const std::size_t start = i;
        std::string bytes;
        while (i + 2 < text.size() && text[i] == '%' && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 3;
        }
        out += decodedPercentRun(bytes, text.substr(start, i - start));
    }
    return out;
}

RouteParams decodeQueryString(std::string_view query, const std::map<std::string, ParamParser>* parsers) {
    std::string text = jsTrim(query);
    if (!text.empty() && (text.front() == '?' || text.front() == '#' || text.front() == '&'))
        text.erase(0, 1);
    if (text.empty()) return {};

    std::vector<std::pair<std::string, ui::Json>> entries;
    std::map<std::string, std::size_t> positions;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        for (char& c : piece) {
            if (c == '+') c = ' ';
        }
        const auto equals = piece.find('=');
        const std::string key = decodeComponentLenient(std::string_view(piece).substr(0, equals));
        ui::Json value = equals == std::string::npos
                             ? ui::Json()
                             : ui::Json(decodeComponentLenient(piece.substr(equals + 1)));
        const auto found = positions.find(key);
        if (found == positions.end()) {
            positions.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
        } else {
            ui::Json& existing = entries[found->second].second;
            if (existing.isArray()) {
                existing.mutableArray().push_back(std::move(value));
            } else {
                existing = ui::Json(ui::JsonArray{existing, std::move(value)});
            }
        }
    }
    ui::stableMergeSort(
        entries, [](const auto& a, const auto& b) { return nav_detail::compareCodeUnits(a.first, b.first); });

    RouteParams params;
    for (auto& [key, value] : entries) {
        if (value.isString() && parsers) {
            const auto parser = parsers->find(key);
            if (parser != parsers->end()) {
                auto parsed = parser->second(value.asString());
                if (!parsed) continue;
                value = std::move(*parsed);
            }
        }
        params.set(key, std::move(value));
    }
    return params;
}

}  // namespace hv
