#pragma once
// The user-facing title of a screen, for the window title and the placeholder page.
//
//   screenTitle("Roster")                    // translation of "shared.roster"
//   screenTitle("Roster", "Starting five")   // "Starting five": a page's own title wins
//   windowTitleFor("Home")                   // "Hoopvale - " and the translated title

#include <optional>
#include <string>
#include <string_view>

namespace hv {

// The translation key of a screen's title, or nothing for a screen outside the tables.
std::optional<std::string_view> screenTitleKey(std::string_view screen);

// The explicit title when given (also an empty one), else the translated title of the screen, else the
// screen name itself.
std::string screenTitle(std::string_view screen,
                        const std::optional<std::string>& explicitTitle = std::nullopt);

// "Hoopvale - <title>", or "Hoopvale" alone when the title is empty.
std::string windowTitleFor(std::string_view screen,
                           const std::optional<std::string>& explicitTitle = std::nullopt);

}  // namespace hv
