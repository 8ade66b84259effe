#pragma once
// Parameter codecs of the linking table: a parser turns the decoded text of a path or query parameter
// into the value a screen expects, a writer turns the value back into the text of the link.
//
//   parseSeasonParam("  -3")           -> -3
//   economySlugToFilter("gate-receipts") -> "Match";  economyFilterToSlug("Match") -> "gate-receipts"
//   writeMatchFlag(Json("0"))           -> "1"  (a non-empty text is truthy)

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/json.h"

namespace hv {

// A parser answers nothing to drop the parameter.
using ParamParser = std::function<std::optional<ui::Json>(const std::string& text)>;
using ParamWriter = std::function<std::string(const ui::Json& value)>;

// The script runtime's truthiness: null, false, 0, NaN and "" are falsy, everything else truthy.
bool isTruthy(const ui::Json& value);

// season: the leading integer (NaN when there is none); written as the runtime prints the value.
ui::Json parseSeasonParam(const std::string& text);
std::string writeSeasonParam(const ui::Json& value);

// replay and playByPlay of "Match": true for "true" or "1"; written "1" when truthy, else "0".
bool parseMatchFlag(const std::string& text);
std::string writeMatchFlag(const ui::Json& value);

// countryId: trimmed and upper-cased when that gives a code like "FR" or "DE-BY"; else as received.
std::string parseCountryIdParam(const std::string& text);

// Settings sections: a listed slug, else "preferences".
std::string settingsSlugToSection(const std::string& slug);
std::string settingsSectionToSlug(const ui::Json& value);

// Economy ledger categories and their slugs; unknown ones give "AllRecent" / "all-recent".
std::string economySlugToFilter(const std::optional<std::string>& slug);
std::string economyFilterToSlug(const ui::Json& value);

// A staff market filter travels as JSON text; only a map with a known "staffType" is accepted.
bool isStaffMarketFilter(const ui::Json& value);
std::optional<ui::Json> parseMarketStaffFilter(const std::string& text);
std::string stringifyMarketStaffFilter(const ui::Json& value);

}  // namespace hv
