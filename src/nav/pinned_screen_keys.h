#pragma once
// Keys of the screens a manager can pin to the sidebar: a hub name and a screen name joined by a
// point ("Players.Roster" is not one, "League.Draft" is), and for the country hub also an owner
// country after "@" ("Country.CountryNews@FR").

#include <optional>
#include <string>
#include <string_view>

namespace hv {

struct PinnedScreenKey {
    std::string hub;
    std::string screen;
    std::string rootScreen;  // the top-level screen under which the hub opens
    std::optional<std::string> ownerId{};
};

// The pinnable screen a key names, or nothing.
std::optional<PinnedScreenKey> parsePinnedScreenKey(std::string_view key);

// The key itself when it names a pinnable screen, else nothing.
std::optional<std::string> validPinnedScreenKey(std::string_view key);

}  // namespace hv
