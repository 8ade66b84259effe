#pragma once
// The choices of the private league form: the number of teams, the games against each team and the game
// time, and the record the form saves.
//
//   int hour = firstIntegerOf("21:00");  // 21

#include <string>
#include <string_view>
#include <vector>

#include "src/components/select/select_option.h"

namespace hv {

struct PrivateLeagueSettings {
    std::string name;
    int teamCount = 0;
    int gamesAgainstEachTeam = 0;
    bool neutralCourts = false;
    int playoffTeamCount = 0;
    int gameHour = 0;
    friend bool operator==(const PrivateLeagueSettings&, const PrivateLeagueSettings&) = default;
};

// "4" to "16", each labelled with itself.
std::vector<SelectOption<std::string>> privateLeagueTeamCountOptions();
// "0" (tournament only), then "1" to "4".
std::vector<SelectOption<std::string>> privateLeagueGamesOptions();
// "18:00" to "22:00", labelled with their CET texts.
std::vector<SelectOption<std::string>> privateLeagueGameTimeOptions();

// The whole number at the start of a text (after white space, with an optional sign); 0 without one.
// A run of digits too long for an int saturates.
int firstIntegerOf(std::string_view text);

}  // namespace hv
