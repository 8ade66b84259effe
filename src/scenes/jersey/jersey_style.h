#pragma once
// The jersey rules that several scenes and the jersey editor share, over a jersey's JSON map (the
// server's jersey members).
//
//   auto colors = readResolvedJerseyColors(store, "T", JerseySide::away, jerseyMap);
//   int design = jerseyDesignFor(jerseyMap, JerseySide::away);

#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/core/json.h"

namespace hv {

enum class JerseySide { home, away };
// "home" or "away".
const char* jerseySideKey(JerseySide side);

// The side's pattern: "design" for home, "awayDesign" for away when set; 0 to 32, anything else 0.
int jerseyDesignFor(const ui::JsonObject& jersey, JerseySide side);
// The side's lettering colours: the away ones when an away text colour is set; default "#FFFFFF" text
// and "#12151B" border.
std::string jerseyTextColor(const ui::JsonObject& jersey, JerseySide side);
std::string jerseyTextBorderColor(const ui::JsonObject& jersey, JerseySide side);
// The scale of a lettering size against the default size 100, the size capped at `maximum`; 1 without
// a size.
double jerseyTextScale(const std::optional<double>& size, std::optional<double> maximum = std::nullopt);
// The font family of the lettering: one of the client's lettering fonts, else the default one.
std::string jerseyFontFamily(const std::optional<std::string>& textFont);
inline constexpr const char* kDefaultJerseyFontFamily = "BigShoulders";

struct ResolvedJerseyColors {
    std::string main{};
    std::string secondary{};
    std::string tertiary{};
    friend bool operator==(const ResolvedJerseyColors&, const ResolvedJerseyColors&) = default;
};

inline constexpr const char* kJerseyColorsKey = "hv.jerseyColors";

// The side's body colours: the jersey's own ("homeMainColor", ..., "awayTertiaryColor"; grey, dark and
// white when missing), with the colours the jersey editor kept on the device under "hv.jerseyColors"
// (key: team id, ":" and the side) laid over them.
ResolvedJerseyColors readResolvedJerseyColors(KeyValueStore& store, const std::string& teamId, JerseySide side,
                                      const ui::JsonObject& jersey);

}  // namespace hv
