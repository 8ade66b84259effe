#pragma once
// The look of a club's city: its scenery and the designs of its buildings ("/sportcity/
// GetCityAppearance" and the body of its update). Unlike the other records its reader is strict: a
// look the client cannot draw fails the read with "Invalid city appearance".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

class CityAppearance {
public:
    // The buildings of the city look, in the order of every loop over them.
    static constexpr std::array<std::string_view, 7> buildingKeys = {
        "arena", "hq", "gym", "health", "store", "tvRadio", "trainingCourt"};
    static constexpr std::array<std::string_view, 6> sceneries = {"park",     "urban",     "coastal",
                                                                  "oriental", "outskirts", "middleEastern"};
    // Designs of every building; the arena also takes the arena designs.
    static constexpr std::array<std::string_view, 3> commonDesigns = {"classic", "nature", "sculpted"};
    static constexpr std::array<std::string_view, 7> arenaDesigns = {"barrel",  "dome",  "saddle", "sawtooth",
                                                                     "octagon", "crown", "ring"};

    // A look of the given scenery; the designs keep only the seven buildings whose design is a text
    // other than "classic", in building order.
    CityAppearance(std::string scenery, const ui::JsonObject& designs);

    // Strict: throws std::invalid_argument("Invalid city appearance") for a scenery outside the six
    // (also a missing one) or a design that its building does not allow (keys outside the seven take
    // the common designs and are then dropped). A missing "buildingDesigns" is no designs.
    static CityAppearance fromJson(const ui::Json& value);
    // {"scenery", "buildingDesigns"}: only the buildings whose design is not "classic".
    ui::Json toJson() const;

    const std::string& scenery() const noexcept { return scenery_; }
    const ui::JsonObject& buildingDesigns() const noexcept { return designs_; }
    // The design of a building key, "classic" when it has none.
    std::string designOf(std::string_view building) const;

    // Equal sceneries and equal designs of the seven buildings, however the maps were built.
    bool operator==(const CityAppearance& other) const;
    std::size_t hash() const noexcept;

private:
    friend CityAppearance rebaseCityAppearance(const CityAppearance&, const CityAppearance&,
                                               const CityAppearance&);
    // Designs taken as they are, in their order (already checked and without "classic").
    struct Checked {};
    CityAppearance(std::string scenery, ui::JsonObject designs, Checked)
        : scenery_(std::move(scenery)), designs_(std::move(designs)) {}

    std::string scenery_;
    ui::JsonObject designs_;
};

// Carries a user's unsaved changes (draft, made from base) over to a newer server look (latest): the
// draft's scenery when it differs from the base's, else the latest one; the latest designs, in their
// order, with every building whose design the draft changed set to the draft's (a building the latest
// look did not name goes after them), then without the "classic" ones.
CityAppearance rebaseCityAppearance(const CityAppearance& draft, const CityAppearance& base,
                                    const CityAppearance& latest);

}  // namespace hv

template <>
struct std::hash<hv::CityAppearance> {
    std::size_t operator()(const hv::CityAppearance& a) const noexcept { return a.hash(); }
};
