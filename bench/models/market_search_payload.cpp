// A market-search reply of about 1 MB ("/market/GetMarketPlayers"): a page of players on sale, each
// with the running auction, the last bidder, the player's data, skills and styles and the transfer
// protection evaluated for the viewing team.

#include <cstdint>
#include <string>

#include "payload_bench.h"
#include "src/api/models/market.g.h"

namespace hv::bench {
namespace {

class Generator {
public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t state_ = 0x3a7c;
};

const char* const kFirst[] = {"Marco",      "Luca",  "James", "Kevin",  "Dario",
                              "Aleksandar", "Tomás", "Ömer",  "Nikola", "Jonas"};
const char* const kLast[] = {"Rossi",  "Bianchi", "O'Neil", "Petrović", "Müller",
                             "García", "Dubois",  "Aaberg", "Costa"};
const char* const kCountries[] = {"IT", "ES", "NO", "DE", "FR", "RS", "TR", "US", "LT", "GR"};
const char* const kPositions[] = {"PointGuard", "ShootingGuard", "SmallForward", "PowerForward", "Center"};
const char* const kSkills[] = {"driving",       "experience", "freeThrow", "gameShape", "handling",
                               "insideDefense", "insideShot", "jumpRange", "jumpShot",  "outsideDefense",
                               "passing",       "potential",  "rebound",   "shotBlock", "stamina"};

std::string uuid(Generator& g) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 36; ++i) out += (i == 8 || i == 13 || i == 18 || i == 23) ? '-' : hex[g.below(16)];
    return out;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A number the way the server sends it: mostly integers, some fractions and whole doubles.
std::string number(Generator& g, int below) {
    switch (g.below(4)) {
        case 0:
            return std::to_string(g.below(below)) + "." + std::to_string(g.below(100));
        case 1:
            return std::to_string(g.below(below)) + ".0";
        default:
            return std::to_string(g.below(below));
    }
}

std::string marketEntry(Generator& g) {
    std::string p = "{";
    p += "\"id\":" + quoted(uuid(g));
    p += ",\"currentPrice\":" + number(g, 400000);
    p += ",\"endsOn\":\"2025-03-0" + std::to_string(1 + g.below(9)) + "T1" + std::to_string(g.below(10)) +
         ":15:00Z\"";
    p += g.below(3) ? ",\"lastBidder\":{\"teamId\":" + quoted(uuid(g)) + ",\"teamName\":\"Oslo Owls\"}"
                    : ",\"lastBidder\":null";
    p += ",\"player\":{\"id\":" + quoted(uuid(g));
    p += ",\"firstName\":" + quoted(kFirst[g.below(10)]) + ",\"lastName\":" + quoted(kLast[g.below(9)]);
    p += ",\"countryId\":" + quoted(kCountries[g.below(10)]) + ",\"isUtopian\":false";
    p += ",\"team\":{\"id\":" + quoted(uuid(g)) + ",\"name\":\"Fjord Falcons\"}";
    p += g.below(5)
             ? ",\"injury\":null"
             : ",\"injury\":{\"type\":\"AnkleSprain\",\"minDays\":2,\"maxDays\":5,\"injuries\":[{\"id\":" +
                   quoted(uuid(g)) +
                   ",\"type\":\"AnkleSprain\",\"injuredAt\":\"2025-02-11T19:42:00Z\",\"matchId\":" +
                   quoted(uuid(g)) + "}]}";
    p += ",\"nationalTeam\":null,\"number\":" + std::to_string(g.below(99));
    p += ",\"age\":" + std::to_string(18 + g.below(18)) + ",\"height\":" + std::to_string(180 + g.below(45));
    p += ",\"dmi\":" + number(g, 60000) + ",\"overall\":" + number(g, 99) + ",\"salary\":" + number(g, 90000);
    p += ",\"bestPosition\":" + quoted(kPositions[g.below(5)]);
    for (const char* face : {"skinColor", "faceType", "eyebrowType", "eyeType", "mouthType", "noseType",
                             "hairColor", "hairType"})
        p += ",\"" + std::string(face) + "\":" + std::to_string(g.below(12));
    p += ",\"skills\":{";
    for (int i = 0; i < 15; ++i)
        p += std::string(i ? "," : "") + "\"" + kSkills[i] + "\":" + std::to_string(1 + g.below(20));
    p += "},\"totalSkillPoints\":" + std::to_string(60 + g.below(200));
    p += ",\"positionRatings\":[";
    for (int i = 0; i < 5; ++i) p += std::string(i ? "," : "") + number(g, 99);
    p +=
        "],\"styles\":[{\"style\":\"Sniper\",\"elite\":" + std::string(g.below(2) ? "true" : "false") + "}]}";
    p += ",\"transferProtection\":{\"enforced\":true,\"affordable\":" +
         std::string(g.below(2) ? "true" : "false");
    p += ",\"estimated\":false,\"evaluatedAmount\":" + number(g, 400000) +
         ",\"maximumBid\":" + number(g, 900000);
    p += ",\"reserve\":50000,\"minimumCash\":75000,\"stressMinimumCash\":40000,\"stressShortfallAt\":null";
    p += ",\"currentTier\":" + std::to_string(g.below(4)) + ",\"requiredTier\":2,\"tierEnabled\":true";
    p += ",\"quoteFingerprint\":" + quoted(uuid(g)) + ",\"evaluatedAt\":\"2025-03-01T18:00:03Z\"";
    p += ",\"horizonEndsAt\":\"2025-04-12T00:00:00Z\",\"weeklySalary\":" + number(g, 9000);
    p +=
        ",\"nextSeasonSalary\":" + number(g, 9000) + ",\"hasObservedGate\":false,\"revenueStressDrop\":0.15}";
    p += "}";
    return p;
}

std::string makeMarketSearch() {
    Generator g;
    std::string out = "{\"players\":[";
    for (int i = 0; out.size() < 1024 * 1024; ++i) {
        if (i) out += ',';
        out += marketEntry(g);
    }
    out += "],\"totalCount\":4821}";
    return out;
}

const PayloadRegistration marketSearch({
    .name = "market_search_1mb",
    .make = makeMarketSearch,
    .decode = [](const ui::Json& reply) { return MarketPlayerPage::fromReply(reply).players().size(); },
    .prepareWrite =
        [](const ui::Json& reply) {
            // The page itself has no writer; its entries are written as a list.
            return std::function<std::size_t()>([page = MarketPlayerPage::fromReply(reply)] {
                return modelToJson(page.players()).dump().size();
            });
        },
});

}  // namespace
}  // namespace hv::bench
