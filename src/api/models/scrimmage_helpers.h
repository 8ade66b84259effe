#pragma once
// What the scrimmage screens derive from the scrimmage records, and the live matches payload of the
// globe scene.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/scrimmage.g.h"

namespace hv {

// The club's booked scrimmage of a "/scrimmage/GetOverview" reply: none when the reply is null or its
// "matchId" is not a non-empty text.
std::optional<BookedScrimmage> bookedScrimmageOf(const ui::Json& reply);

// The live matches the globe scene shows: how many per country, the routes between countries and the
// featured matches, with the two texts the scene prints.
struct ScrimmageGlobeLiveMatches {
    struct Country {
        std::string code;
        std::int64_t count = 0;
        bool operator==(const Country&) const = default;
    };
    struct Route {
        std::int64_t count = 0;
        std::string from;
        std::string to;
        bool operator==(const Route&) const = default;
    };
    struct Featured {
        std::string matchId;
        std::string code;
        std::string home;
        std::string away;
        std::optional<std::string> homeLogo;
        std::optional<std::string> awayLogo;
        std::string label;
        bool operator==(const Featured&) const = default;
    };

    std::vector<Country> countries;
    std::vector<Route> routes;
    std::vector<Featured> featured;
    // The text shown for live, and between two teams.
    std::string live;
    std::string vs;

    // {"countries", "routes", "featured" (a missing logo replaced by defaultLogo), "defaultLogo",
    //  "copy": {"live", "vs"}}
    ui::Json toJson(std::string_view defaultLogo) const;

    bool operator==(const ScrimmageGlobeLiveMatches&) const = default;
};

}  // namespace hv
