#include "src/utils/competition_artwork.h"

#include <array>

namespace hv {

std::string withLightFolder(std::string_view path) {
    std::size_t best = std::string_view::npos;
    std::string_view folder;
    for (std::string_view candidate : {"/leagues/", "/competitions/"}) {
        const std::size_t at = path.find(candidate);
        if (at < best) best = at, folder = candidate;
    }
    if (best == std::string_view::npos) return std::string(path);
    std::string out(path.substr(0, best));
    out += folder;
    out += "light/";
    out += path.substr(best + folder.size());
    return out;
}

const std::map<std::string, std::string, std::less<>>& lightEmblemPaths() {
    static const std::map<std::string, std::string, std::less<>> paths = [] {
        static constexpr std::array<std::string_view, 12> names = {"a",   "ii",   "iii", "iv", "v",  "vi",
                                                                   "vii", "viii", "ix",  "x",  "xi", "xii"};
        std::map<std::string, std::string, std::less<>> map;
        for (std::string_view name : names) {
            const std::string path = "assets/rn/images/leagues/division-" + std::string(name) + ".png";
            map.emplace(path, withLightFolder(path));
        }
        return map;
    }();
    return paths;
}

std::optional<std::string> lightEmblemPath(std::string_view path) {
    const auto& paths = lightEmblemPaths();
    const auto found = paths.find(path);
    if (found == paths.end()) return std::nullopt;
    return found->second;
}

}  // namespace hv
