#include "src/api/models/city_appearance.h"

#include <algorithm>
#include <stdexcept>

#include "src/api/models/model_support.h"

namespace hv {

namespace {

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool allowedDesign(std::string_view building, const ui::Json& design) {
    if (!design.isString()) return false;
    const std::string& text = design.asString();
    return contains(CityAppearance::commonDesigns, text) ||
           (building == "arena" && contains(CityAppearance::arenaDesigns, text));
}

}  // namespace

CityAppearance::CityAppearance(std::string scenery, const ui::JsonObject& designs)
    : scenery_(std::move(scenery)) {
    for (std::string_view building : buildingKeys) {
        const ui::Json& design = designs[building];
        if (design.isString() && design.asString() != "classic") designs_.set(building, design);
    }
}

CityAppearance CityAppearance::fromJson(const ui::Json& value) {
    const ui::JsonObject& designs = jsonMap(value["buildingDesigns"]);
    const ui::Json& scenery = value["scenery"];
    bool valid = scenery.isString() && contains(sceneries, scenery.asString());
    for (const auto& [building, design] : designs) valid = valid && allowedDesign(building, design);
    if (!valid) throw std::invalid_argument("Invalid city appearance");
    return CityAppearance(jsonString(scenery), designs);
}

ui::Json CityAppearance::toJson() const {
    return ui::Json::object({{"scenery", scenery_}, {"buildingDesigns", ui::Json(designs_)}});
}

std::string CityAppearance::designOf(std::string_view building) const {
    const ui::Json& design = designs_[building];
    return design.isString() ? design.asString() : std::string("classic");
}

bool CityAppearance::operator==(const CityAppearance& other) const {
    if (scenery_ != other.scenery_) return false;
    for (std::string_view building : buildingKeys)
        if (designOf(building) != other.designOf(building)) return false;
    return true;
}

std::size_t CityAppearance::hash() const noexcept {
    std::size_t h = std::hash<std::string_view>{}(scenery_);
    for (std::string_view building : buildingKeys) {
        const ui::Json& design = designs_[building];
        const std::string_view text = design.isString() ? std::string_view(design.asString()) : "classic";
        h = hashMix(h, std::hash<std::string_view>{}(text));
    }
    return h;
}

CityAppearance rebaseCityAppearance(const CityAppearance& draft, const CityAppearance& base,
                                    const CityAppearance& latest) {
    std::string scenery = draft.scenery() != base.scenery() ? draft.scenery() : latest.scenery();
    ui::JsonObject designs = latest.buildingDesigns();
    for (std::string_view building : CityAppearance::buildingKeys) {
        const std::string drafted = draft.designOf(building);
        if (drafted != base.designOf(building)) designs.set(building, drafted);
    }
    ui::JsonObject kept;
    for (const auto& [building, design] : designs)
        if (design.asString() != "classic") kept.set(building, design);
    return CityAppearance(std::move(scenery), std::move(kept), CityAppearance::Checked{});
}

}  // namespace hv
