#include "tests/fuzz/models_derived.h"

#include <exception>
#include <optional>
#include <string>

#include "src/api/models/calendar_support.h"
#include "src/api/models/city_appearance.h"
#include "src/api/models/competition_shaping.h"
#include "src/api/models/economy.g.h"
#include "src/api/models/json_readers.h"
#include "src/api/models/match.g.h"
#include "src/api/models/match_analysis.g.h"
#include "src/api/models/match_analysis_view.h"
#include "src/api/models/match_chunk_rules.h"
#include "src/api/models/match_rules.h"
#include "src/api/models/match_viewer.g.h"
#include "src/api/models/scout_report.g.h"
#include "src/api/models/team.g.h"
#include "src/api/models/training.g.h"
#include "src/api/models/training_support.h"
#include "src/api/models/user.g.h"
#include "src/api/models/viewer_rosters.h"
#include "src/utils/js_date.h"

namespace hv::fuzzing {

namespace {

template <class F>
void refusable(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // strict readers and documented consistency checks refuse some inputs
    }
}

void probeNumber(const ui::Json& value) {
    const JsNum number = jsonNum(value);
    formatGameClock(number);
    pyramidIndexOfDivision(jsonInt(value));
    if (value.isString()) {
        if (const auto ms = parseJsDate(value.asString())) {
            localDateKey(*ms);
            utcDateKey(*ms);
            formatIsoUtc(*ms);
        }
        skillRatingStep(value.asString());
        analysisSideColor(value.asString());
    }
}

}  // namespace

void probeDerivedValues(const ui::Json& value) {
    probeNumber(value);
    for (const auto& [key, member] : jsonMap(value)) probeNumber(member);
    for (const ui::Json& item : value.isArray() ? value.asArray() : ui::JsonArray{}) probeNumber(item);

    MatchStakes::fromJson(value).winsNeeded();
    const MatchShotSplit split = MatchShotSplit::fromJson(value);
    (void)(split + split);
    const MatchAnalysis analysis = MatchAnalysis::fromJson(value);
    analysis.find(0);
    const std::vector<MatchPlayerStats> players = jsonList(value["players"], &MatchPlayerStats::fromJson);
    playerImpactRows(players);
    buildAnalysisView(analysis, {.colorText = jsonStringOrNull(value["color"]), .players = players}, {});
    MatchShooting::fromJson(value).hasShootingData();
    MatchShootingSide::fromJson(value).zone(ShotZone::inside);

    const MatchChunkEvent event = MatchChunkEvent::fromJson(value);
    event.id();
    pointsOfShot(event);
    eventTeamIndex(event, [](const std::string&) { return std::optional<int>(1); });
    eventLineups(event, [](const std::string&) { return std::optional<int>(0); });
    MatchEventsCollector collector(jsonString(value["matchId"]));
    refusable([&] { collector.add(MatchEventsPage::fromJson(value)); });
    buildViewerRosters(MatchViewerSetup::fromJson(value));

    TeamHq3dArena::fromArenaJson(value);
    ScoutStats::fromJson(value).valueOf("points");
    TrainingHistoryPlayer::fromJson(value).direction();
    ReleaseNote::fromJson(value);
    SeasonFinance::fromJson(value);

    groupCalendarEvents(value, std::string("t"));
    readLegacyCalendarDays(value, std::nullopt);
    readPersonalCalendar(value, std::string("t"));
    refusable([&] { SeasonCalendar::fromJson(value); });
    refusable([&] {
        const CityAppearance look = CityAppearance::fromJson(value);
        rebaseCityAppearance(look, CityAppearance("park", {}), look);
    });
    refusable([&] { MobilePushSettings::fromJson(value).reminderMinutes(); });
}

}  // namespace hv::fuzzing
