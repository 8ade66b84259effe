// The change channels drop exactly the reads their writes make stale, in the application's one client,
// which here talks to a loopback server through the real transport.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_support.h"
#include "src/api/read_cache.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::pumpUntilComplete;
using testing_http::ReceivedRequest;

TEST(ChangeChannels, DropExactlyTheReadsTheirWritesMakeStale) {
    ui::FakeClock clock;
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    std::map<std::string, int> served;
    server.setHandler([&](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        ++served[request.target];
        exchange->reply(200, R"({"response":1})");
    });
    ::setenv("HV_API_BASE_URL", server.origin().c_str(), 1);
    ASSERT_EQ(apiClient().config().baseUrl, server.origin()) << "the one client was made before this test";

    const auto readAll = [&](const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            auto read = readPost(
                path, nullptr, {.holdUntil = [](const ui::Json&) { return std::optional(latestInstantMs); }});
            ASSERT_TRUE(pumpUntilComplete(clock, read)) << path;
        }
    };
    struct Case {
        const char* channel;
        void (*notify)();
        std::vector<std::string> dropped;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"tactic",
         &notifyTacticChanged,
         {"/tactic/GetTeamTactics", "/team/GetNextMatch", "/team/GetCalendar", "/calendar/GetSeasonCalendar"},
         {"/team/GetTeamCalendar", "/tactic/GetTactic", "/team/GetMyTeams"}},
        {"national-team advertisement",
         &notifyNationalTeamAdChanged,
         {"/team/GetNationalTeamAdBySide", "/team/GetNationalTeamAd", "/player/GetNationalTeamAd"},
         {"/team/GetNationalTeam", "/player/GetPlayer"}},
        {"economy", &notifyEconomyChanged, {"/economy/GetWeeklyBaseline"}, {"/team/GetMyTeams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        readAll(c.dropped);
        readAll(c.kept);
        const std::map<std::string, int> before = served;
        c.notify();
        readAll(c.dropped);
        readAll(c.kept);
        for (const std::string& path : c.dropped) EXPECT_EQ(served[path], before.at(path) + 1) << path;
        for (const std::string& path : c.kept) EXPECT_EQ(served[path], before.at(path)) << path;
    }
}

}  // namespace
}  // namespace hv
