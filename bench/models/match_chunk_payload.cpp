// A match chunk reply of about 2 MB: 30 seconds of play with every rostered player's and referee's
// track at 46 keyframes a second, the ball at 46 a second, 150 events with their statistic changes,
// the tactical actions and the box score.

#include <cmath>
#include <cstdio>
#include <string>

#include "payload_bench.h"
#include "src/api/models/match_chunk.g.h"

namespace hv::bench {
namespace {

// Numbers with the few decimals the server sends.
std::string fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string boxLine(const std::string& playerId, int team, int seed, bool increments) {
    std::string s = "{\"playerId\":\"" + playerId + "\",\"teamIndex\":" + std::to_string(team) +
                    ",\"secondsPlayed\":" + fixed(increments ? 6.5 : 300 + seed * 11.25, 2);
    s += increments ? ",\"secondsPlayedByPosition\":null"
                    : ",\"secondsPlayedByPosition\":[0,0," + fixed(120.5 + seed, 1) + ",0,0]";
    const char* keys[] = {"points",
                          "fieldGoals",
                          "fieldGoalsAttempts",
                          "threePointFieldGoals",
                          "threePointFieldGoalsAttempts",
                          "freeThrows",
                          "freeThrowsAttempts",
                          "totalRebounds",
                          "offensiveRebounds",
                          "assists",
                          "steals",
                          "blocks",
                          "turnovers",
                          "fouls"};
    int k = 0;
    for (const char* key : keys)
        s += ",\"" + std::string(key) +
             "\":" + std::to_string(increments ? (k++ % 3 == 0) : (seed * 7 + k++) % 23);
    return s + "}";
}

std::string makeChunk() {
    const double startsAt = 600, seconds = 30, rate = 46;
    std::string out = "{\"choreographerVersion\":3,\"coordinateVersion\":2,\"actions\":[";
    for (int a = 0; a < 12; ++a) {
        if (a) out += ",";
        const double t = startsAt + a * 2.5;
        out += "{\"sequenceIndex\":" + std::to_string(300 + a) +
               ",\"action\":\"PickAndRoll\",\"coverage\":\"Drop\",\"startsAt\":" + fixed(t, 2) +
               ",\"triggerAt\":" + fixed(t + 0.8, 2) + ",\"advantageAt\":" + fixed(t + 1.3, 2) +
               ",\"endsAt\":" + fixed(t + 2.4, 2) +
               ",\"recordedAction\":true,\"variant\":null,\"compactEntry\":false,\"roles\":[" +
               "{\"playerId\":\"p-h1\",\"role\":\"Handler\",\"markId\":\"m" + std::to_string(a) +
               "\",\"continuationMarkId\":null},{\"playerId\":\"p-h5\",\"role\":\"Screener\",\"markId\":null,"
               "\"continuationMarkId\":null}]}";
    }
    out += "],\"index\":20,\"startsAt\":600.0,\"endsAt\":630.0,\"isLast\":false,\"events\":[";
    for (int e = 0; e < 150; ++e) {
        if (e) out += ",";
        const bool shot = e % 3 == 0;
        const int team = e % 2;
        const std::string shooter = (team ? "p-a" : "p-h") + std::to_string(1 + e % 5);
        out += "{\"sequenceIndex\":" + std::to_string(1000 + e) + ",\"t\":" + fixed(startsAt + e * 0.2, 2) +
               ",\"eventType\":\"" +
               (shot         ? "Shot"
                : e % 3 == 1 ? "Rebound"
                             : "HalfCourt") +
               "\",\"isCommentary\":false,\"period\":2,\"clock\":" + fixed(420 - e * 0.2, 1) +
               ",\"teamWithBall\":" + (team ? "true" : "false") +
               ",\"homePoints\":" + std::to_string(40 + e / 3) +
               ",\"awayPoints\":" + std::to_string(38 + e / 4) +
               ",\"shotType\":" + (shot ? "\"WingThree\"" : "null") +
               ",\"shotResult\":" + (shot ? "\"ShotMissedAssist\"" : "null") +
               ",\"isHelped\":false,\"reboundType\":" + (e % 3 == 1 ? "\"Defensive\"" : "null") +
               ",\"shotClockAfter\":" + fixed(14.0, 1) +
               ",\"detail\":null,\"teamIndex\":" + std::to_string(team) +
               ",\"timeoutReason\":null,\"shotOpenness\":" + (shot ? "0.45" : "null") +
               ",\"shotContested\":" + (shot ? "true" : "null") +
               ",\"primaryDefenderId\":" + (shot ? "\"p-a2\"" : "null") +
               ",\"helpDefenderId\":null,\"player1Id\":\"" + shooter +
               "\",\"player2Id\":\"\",\"homeLineup\":null,\"awayLineup\":null," +
               "\"secondsCharged\":" + fixed(0.2, 1) + ",\"boxScoreChanges\":[" +
               boxLine(shooter, team, e, true) + "],\"teamChanges\":[{\"teamIndex\":" + std::to_string(team) +
               ",\"points\":0,\"turnovers\":0,\"periodFouls\":0}]}";
    }
    const int frames = static_cast<int>(seconds * rate);
    auto track = [&](const std::string& id, int teamIndex, bool bench, int seed) {
        out += "{\"playerId\":\"" + id + "\",\"teamIndex\":" + std::to_string(teamIndex) + ",\"keyframes\":[";
        for (int f = 0; f < frames; ++f) {
            if (f) out += ",";
            const double t = startsAt + f / rate;
            out += "{\"t\":" + fixed(t, 2) +
                   ",\"x\":" + fixed(bench ? -2.0 + seed * 0.5 : 10 * std::sin(t * 0.3 + seed), 3) +
                   ",\"y\":" + fixed(bench ? -8.2 : 6 * std::cos(t * 0.4 + seed), 3) + ",\"tag\":\"" +
                   (bench ? "Bench" : "Run") + "\"}";
        }
        out += "]}";
    };
    out += "],\"ceremonies\":null,\"players\":[";
    for (int p = 0; p < 24; ++p) {
        if (p) out += ",";
        track((p < 12 ? "p-h" : "p-a") + std::to_string(1 + p % 12), p / 12, p % 12 >= 5, p);
    }
    out += "],\"officials\":[";
    for (int r = 0; r < 3; ++r) {
        if (r) out += ",";
        track("ref-" + std::to_string(r + 1), -1, false, 30 + r);
    }
    out += "],\"ball\":[";
    for (int f = 0; f < frames; ++f) {
        if (f) out += ",";
        const double t = startsAt + f / rate;
        out += "{\"t\":" + fixed(t, 2) + ",\"x\":" + fixed(11 * std::sin(t * 0.5), 3) +
               ",\"y\":" + fixed(5 * std::cos(t), 3) +
               ",\"z\":" + fixed(1.2 + std::fabs(std::sin(t * 3)), 3) + ",\"state\":\"" +
               (f % 40 < 30 ? "Held" : "Pass") + "\",\"holderId\":" +
               (f % 40 < 30 ? "\"p-h" + std::to_string(1 + f / 40 % 5) + "\"" : std::string("null")) + "}";
    }
    out += "],\"boxScore\":[";
    for (int p = 0; p < 24; ++p) {
        if (p) out += ",";
        out += boxLine((p < 12 ? "p-h" : "p-a") + std::to_string(1 + p % 12), p / 12, p, false);
    }
    out +=
        "],\"teams\":[{\"teamIndex\":0,\"points\":40,\"turnovers\":5,\"periodFouls\":2,\"periodPoints\":[22,"
        "18],\"inPenalty\":0},"
        "{\"teamIndex\":1,\"points\":38,\"turnovers\":7,\"periodFouls\":4,\"periodPoints\":[20,18],"
        "\"nextFoulInPenalty\":1}],"
        "\"homeLineup\":[\"p-h1\",\"p-h2\",\"p-h3\",\"p-h4\",\"p-h5\"],\"awayLineup\":[\"p-a1\",\"p-a2\",\"p-"
        "a3\",\"p-a4\",\"p-a5\"],"
        "\"injuredPlayerIds\":[]}";
    return out;
}

const PayloadRegistration matchChunk({
    .name = "match_chunk_2mb",
    .make = makeChunk,
    .decode = [](const ui::Json& reply) { return MatchChunk::fromJson(reply).players().size(); },
    .prepareWrite =
        [](const ui::Json& reply) {
            return std::function<std::size_t()>(
                [chunk = MatchChunk::fromJson(reply)] { return chunk.toJson().dump().size(); });
        },
});

}  // namespace
}  // namespace hv::bench
