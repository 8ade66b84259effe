#include "src/api/models/competition_shaping.h"

#include "src/api/models/json_readers.h"

namespace hv {
namespace {

CompetitionDefaultArt& defaultArt() {
    static CompetitionDefaultArt art;
    return art;
}

std::optional<std::string> textOrNull(const ui::Json& v) {
    if (v.isString()) return v.asString();
    return std::nullopt;
}

// A string that is not blank, trimmed; else nothing.
std::optional<std::string> nonBlank(const ui::Json& v) {
    if (!v.isString()) return std::nullopt;
    const std::string_view s = trimUnicodeSpace(v.asString());
    if (s.empty()) return std::nullopt;
    return std::string(s);
}

}  // namespace

void setCompetitionDefaultArt(CompetitionDefaultArt art) {
    defaultArt() = std::move(art);
}

double pyramidIndexOfDivision(std::int64_t division) {
    // Levels hold 1, 4 and 16 leagues, every further level 64; in closed form, so that a huge division
    // from a reply costs no more than a small one.
    if (division <= 1) return 0;
    if (division == 2) return 1;
    if (division == 3) return 5;
    return 21 + 64 * (static_cast<double>(division) - 4);
}

ui::JsonObject mapCompetitionJson(const ui::Json& competition) {
    const ui::JsonObject& source = jsonMap(competition);
    const ui::JsonObject& appearance = jsonMap(source["appearance"]);

    CompetitionArtQuery query;
    query.type = textOrNull(source["type"]);
    const ui::Json& level = source["level"];
    const ui::Json& division = source["division"];
    if (level.isNumber()) {
        query.level = level.asDouble();
    } else if (division.isNumber() && division.asDouble() >= 1) {
        query.level = pyramidIndexOfDivision(jsonInt(division));
    }
    query.name = textOrNull(source["name"]);
    query.confederation = textOrNull(source["confederation"]);
    query.ageCategory = textOrNull(source["ageCategory"]);
    const std::optional<CompetitionArt> art = defaultArt() ? defaultArt()(query) : std::nullopt;

    std::optional<std::string> background = nonBlank(appearance["background"]);
    if (!background) background = nonBlank(source["background"]);

    ui::JsonObject out;
    out.reserve(source.size() + appearance.size() + 2);
    for (const auto& [key, value] : source)
        if (key != "appearance") out.set(key, value);
    for (const auto& [key, value] : appearance) out.set(key, value);

    std::optional<std::string> logo = nonBlank(appearance["logo"]);
    if (!logo) logo = nonBlank(source["logo"]);
    if (!logo && art) logo = art->logo;
    out.set("logo", logo ? ui::Json(*logo) : ui::Json());

    std::optional<std::string> banner = nonBlank(appearance["banner"]);
    if (!banner) banner = nonBlank(source["banner"]);
    if (!banner && !background && art) banner = art->banner;
    out.set("banner", banner ? ui::Json(*banner) : ui::Json());

    if (background) out.set("background", *background);
    return out;
}

ui::JsonObject readCompetitionField(const ui::Json& value) {
    ui::JsonObject out = jsonMap(value);
    const ui::Json& competition = out["competition"];
    out.set("competition", competition.isObject() ? ui::Json(mapCompetitionJson(competition)) : ui::Json());
    return out;
}

}  // namespace hv
