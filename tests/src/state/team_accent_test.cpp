// The team accent: the colour chosen from a record's fields, and the provider that follows the
// team's asynchronous record.

#include "src/utils/team_accent.h"

#include <gtest/gtest.h>

#include <map>

#include "src/state/team_accent_provider.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

ManagedTeamInfo teamWithColors(std::optional<std::string> primary, std::optional<std::string> jersey,
                               std::optional<std::string> shot) {
    ui::JsonObject team;
    if (primary) team.set("colorIdentity", ui::Json::object({{"primaryColor", *primary}}));
    if (jersey) team.set("jersey", ui::Json::object({{"homeMainColor", *jersey}}));
    if (shot) team.set("court", ui::Json::object({{"homeShotColor", *shot}}));
    return ManagedTeamInfo::fromJson(ui::Json(team));
}

TEST(TeamAccent, NormalisesTeamHexTexts) {
    EXPECT_EQ(normalizeTeamHex(" #abc "), "#AABBCC");
    EXPECT_EQ(normalizeTeamHex("ABCDEF"), "#ABCDEF");
    for (const char* bad : {"##abc", "#abcd", "red", "", "   ", "#12345g"})
        EXPECT_EQ(normalizeTeamHex(bad), std::nullopt) << bad;
    EXPECT_EQ(normalizeTeamHex(std::nullopt), std::nullopt);
}

TEST(TeamAccent, FirstUsableColourLiftedOrTheOrange) {
    EXPECT_EQ(resolveAccentColor(std::nullopt, "zzz", "123456"), "#2366A9");
    EXPECT_EQ(resolveAccentColor("#fff", "#000", std::nullopt), "#FFFFFF");
    EXPECT_EQ(resolveAccentColor("#FFFFFF", std::nullopt, std::nullopt), "#FFFFFF");
    EXPECT_EQ(resolveAccentColor(std::nullopt, std::nullopt, std::nullopt), "#FF9508");
    EXPECT_EQ(teamAccentColorOf(std::nullopt), "#FF9508");
    EXPECT_EQ(teamAccentColorOf(teamWithColors(std::nullopt, "#ff9508", "#000")), "#FF9508");
    EXPECT_EQ(teamAccentColorOf(teamWithColors("bogus", std::nullopt, "123456")), "#2366A9");
}

TEST(TeamAccentProvider, FollowsTheTeamsRecord) {
    ui::FakeClock clock;
    std::map<std::string, ui::Completer<ManagedTeamInfo>> reads;
    ui::ProviderContainer container({managedTeamReaderProvider.overrideWithValue(
        [&](const std::string& teamId) { return reads[teamId].future(); })});
    EXPECT_EQ(container.read(teamAccentProvider(std::nullopt)), "#FF9508");
    EXPECT_EQ(container.read(teamAccentProvider(std::string())), "#FF9508");

    std::vector<std::string> seen;
    auto subscription = container.listen(
        teamAccentProvider(std::string("t1")),
        [&](const auto&, const std::string& next) { seen.push_back(next); }, true);
    EXPECT_EQ(seen, std::vector<std::string>{"#FF9508"});  // still loading
    reads["t1"].complete(teamWithColors("#123456", std::nullopt, std::nullopt));
    clock.flushMicrotasks();
    EXPECT_EQ(seen.back(), "#2366A9");

    // A failed read leaves the team without a record.
    auto failing = container.listen(teamAccentProvider(std::string("t2")), [](const auto&, const auto&) {});
    reads["t2"].completeError(std::make_exception_ptr(std::runtime_error("offline")));
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(teamAccentProvider(std::string("t2"))), "#FF9508");
    EXPECT_FALSE(container.read(managedTeamProfileProvider("t2")).hasError());
}

}  // namespace
}  // namespace hv
