#include "src/api/models/viewer_rosters.h"

#include <algorithm>
#include <array>

#include "src/api/models/json_readers.h"

namespace hv {
namespace {

std::string trimmed(std::string_view s) {
    return std::string(trimUnicodeSpace(s));
}

// The first character of a UTF-8 text (a whole code point).
std::string initialOf(const std::string& name) {
    if (name.empty()) return {};
    const auto lead = static_cast<unsigned char>(name[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    return name.substr(0, std::min(length, name.size()));
}

PlayerFaceParts faceOf(const std::optional<MatchViewerPlayerAvatar>& avatar) {
    if (!avatar) {
        const JsNum one(1);
        return PlayerFaceParts({one, one, one, one, one, one, one, one});
    }
    return PlayerFaceParts({avatar->skinColor(), avatar->faceType(), avatar->eyebrowType(), avatar->eyeType(),
                            avatar->mouthType(), avatar->noseType(), avatar->hairColor(),
                            avatar->hairType()});
}

int staffRank(const std::string& type) {
    static constexpr std::array<std::string_view, 6> order = {"Coach",        "Doctor",  "Psychologist",
                                                              "Nutritionist", "Manager", "YouthTrainer"};
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == type) return static_cast<int>(i);
    return -1;  // an unlisted type comes first
}

ViewerRosterTeam buildTeam(const MatchViewerSide* side, ViewerSide which) {
    const bool home = which == ViewerSide::home;
    std::optional<MatchViewerSideJersey> jersey = side ? side->jersey() : std::nullopt;
    auto colour = [&](const std::optional<std::string> MatchViewerSideJersey::Fields::*member,
                      const char* fallback) {
        if (jersey && (jersey->fields().*member)) return *(jersey->fields().*member);
        return std::string(fallback);
    };
    const ViewerJersey viewerJersey(
        {.main = colour(&MatchViewerSideJersey::Fields::mainColor, home ? "#1C64E1" : "#FF301F"),
         .secondary = colour(&MatchViewerSideJersey::Fields::secondaryColor, home ? "#1B2A4A" : "#3A1414"),
         .tertiary = colour(&MatchViewerSideJersey::Fields::tertiaryColor, "#FFFFFF")});
    if (!side) return ViewerRosterTeam({.jersey = viewerJersey});

    std::vector<const MatchViewerPlayer*> order;
    for (const MatchViewerPlayer& p : side->players())
        if (p.isStarter()) order.push_back(&p);
    for (const MatchViewerPlayer& p : side->players())
        if (!p.isStarter()) order.push_back(&p);

    ViewerRosterTeam::Fields team;
    team.jersey = viewerJersey;
    const ViewerKit kit({.jersey = viewerJersey.main(), .shorts = viewerJersey.secondary()});
    for (std::size_t i = 0; i < order.size(); ++i) {
        const MatchViewerPlayer& p = *order[i];
        if (i < 5) team.start.push_back(p.playerId());
        team.players.emplace_back(ViewerRosterPlayer::Fields{
            .id = p.playerId(),
            .side = which,
            .rosterPos = static_cast<std::int64_t>(i + 1),
            .name = trimmed(initialOf(p.firstName()) + ". " + p.lastName()),
            .fullName = trimmed(p.firstName() + " " + p.lastName()),
            .lastName = p.lastName(),
            .number = p.jerseyNumber(),
            .starter = p.isStarter(),
            .face = faceOf(p.avatar()),
            .kit = kit,
        });
    }
    std::vector<MatchViewerStaffMember> staff = side->staff().value_or(std::vector<MatchViewerStaffMember>{});
    std::stable_sort(staff.begin(), staff.end(),
                     [](const MatchViewerStaffMember& a, const MatchViewerStaffMember& b) {
                         return staffRank(a.type()) < staffRank(b.type());
                     });
    for (const MatchViewerStaffMember& s : staff) {
        team.staff.emplace_back(ViewerRosterStaff::Fields{
            .id = s.staffId(), .type = s.type(), .lastName = s.lastName(), .face = faceOf(s.avatar())});
    }
    return ViewerRosterTeam(std::move(team));
}

}  // namespace

ui::Json writeViewerTeamOf(const std::vector<std::pair<std::string, ViewerSide>>& teamOf) {
    ui::JsonObject out;
    out.reserve(teamOf.size());
    for (const auto& [playerId, side] : teamOf) out.set(playerId, std::string(wireName(side)));
    return ui::Json(std::move(out));
}

const ViewerRosterTeam& ViewerRosters::operator[](ViewerSide side) const {
    return side == ViewerSide::home ? f_.home : f_.away;
}

const MatchViewerSide* setupSideOf(const MatchViewerSetup& setup, ViewerSide side,
                                   const std::optional<std::string>& homeSideId) {
    const std::vector<MatchViewerSide>& sides = setup.teams();
    const bool home = side == ViewerSide::home;
    for (const MatchViewerSide& s : sides)
        if (s.isHome() == home) return &s;
    if (homeSideId && !homeSideId->empty()) {
        const MatchViewerSide* named = nullptr;
        for (const MatchViewerSide& s : sides)
            if (!named && s.matchTeamId() == *homeSideId) named = &s;
        if (named && home) return named;
        if (named) {
            for (const MatchViewerSide& s : sides)
                if (s.matchTeamId() != named->matchTeamId()) return &s;
            return sides.size() > 1 ? &sides[1] : nullptr;
        }
    }
    if (home) return sides.empty() ? nullptr : &sides[0];
    return sides.size() > 1 ? &sides[1] : nullptr;
}

ViewerRosters buildViewerRosters(const MatchViewerSetup& setup, const PreferredSideColors& preferred,
                                 const std::optional<std::string>& homeSideId) {
    const MatchViewerSide* home = setupSideOf(setup, ViewerSide::home, homeSideId);
    const MatchViewerSide* away = setupSideOf(setup, ViewerSide::away, homeSideId);

    ViewerRosters::Fields f;
    f.home = buildTeam(home, ViewerSide::home);
    f.away = buildTeam(away, ViewerSide::away);
    for (const ViewerRosterTeam* team : {&f.home, &f.away})
        for (const ViewerRosterPlayer& p : team->players()) f.teamOf.emplace_back(p.id(), p.side());
    auto colours = [](const std::optional<std::string>& preferredColour, const ViewerJersey& jersey) {
        return std::vector<std::optional<std::string>>{preferredColour, jersey.main(), jersey.secondary()};
    };
    f.sideColors = ViewerSideColors(
        {.home = colours(preferred.home, f.home.jersey()), .away = colours(preferred.away, f.away.jersey())});
    return ViewerRosters(std::move(f));
}

}  // namespace hv
