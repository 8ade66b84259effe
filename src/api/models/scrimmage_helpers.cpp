#include "src/api/models/scrimmage_helpers.h"

namespace hv {

std::optional<BookedScrimmage> bookedScrimmageOf(const ui::Json& reply) {
    const ui::Json& matchId = reply["matchId"];
    if (!matchId.isString() || matchId.asString().empty()) return std::nullopt;
    return BookedScrimmage::fromJson(reply);
}

ui::Json ScrimmageGlobeLiveMatches::toJson(std::string_view defaultLogo) const {
    ui::JsonArray countryItems;
    for (const Country& country : countries)
        countryItems.push_back(ui::Json::object({{"code", country.code}, {"count", country.count}}));
    ui::JsonArray routeItems;
    for (const Route& route : routes)
        routeItems.push_back(
            ui::Json::object({{"from", route.from}, {"to", route.to}, {"count", route.count}}));
    ui::JsonArray featuredItems;
    for (const Featured& match : featured) {
        featuredItems.push_back(ui::Json::object({
            {"matchId", match.matchId},
            {"code", match.code},
            {"home", match.home},
            {"away", match.away},
            {"homeLogo", match.homeLogo.value_or(std::string(defaultLogo))},
            {"awayLogo", match.awayLogo.value_or(std::string(defaultLogo))},
            {"label", match.label},
        }));
    }
    return ui::Json::object({
        {"countries", ui::Json(std::move(countryItems))},
        {"routes", ui::Json(std::move(routeItems))},
        {"featured", ui::Json(std::move(featuredItems))},
        {"defaultLogo", std::string(defaultLogo)},
        {"copy", ui::Json::object({{"live", live}, {"vs", vs}})},
    });
}

}  // namespace hv
