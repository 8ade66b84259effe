// Account records: the user, the strict push settings and release notes.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/user.g.h"

namespace hv {
namespace {

using model_testing::expectFields;
using ui::Json;

TEST(UserRecords, EdgeCases) {
    expectFields("User", R"({"teamIds": [7, "a", 2.0, null], "managerNamePending": "true"})",
                 R"({"teamIds": ["7", "a", "2.0", ""], "managerNamePending": false})");
    const User user = User::fromJson(Json::parse(R"({"id": "u1", "managerNamePending": false})"));
    const User marked = user.copyWith([](User::Fields& f) { f.managerNamePending = true; });
    EXPECT_TRUE(marked.managerNamePending());
    EXPECT_FALSE(user.managerNamePending());
    EXPECT_EQ(marked.id(), "u1");
}

TEST(MobilePushSettings, StrictReaderAcceptsAndRejects) {
    struct Case {
        const char* input;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"available": true, "preferences": {}})", true},
        {R"({"available": "yes", "preferences": {"enabled": true}})", true},
        {R"({"preferences": {}})", true},
        {R"({"available": true})", false},
        {R"({"available": true, "preferences": null})", false},
        {R"({"available": true, "preferences": []})", false},
        {R"([{"available": true, "preferences": {}}])", false},
        {"null", false},
        {R"("x")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        if (c.accepted)
            EXPECT_NO_THROW(MobilePushSettings::fromJson(Json::parse(c.input)));
        else
            EXPECT_THROW(MobilePushSettings::fromJson(Json::parse(c.input)), std::invalid_argument);
    }
}

TEST(MobilePushSettings, GettersAndDefaults) {
    const MobilePushSettings read =
        MobilePushSettings::fromJson(Json::parse(R"({"available": "true", "preferences": {}})"));
    EXPECT_FALSE(read.available());
    EXPECT_EQ(read.reminderMinutes(), 30);
    EXPECT_EQ(read.matchUpdates(), "Final");
    EXPECT_FALSE(read.tacticReminders());

    const MobilePushSettings defaults;
    EXPECT_EQ(Json(defaults.preferences()).dump(),
              R"({"enabled":false,"liveActivities":false,"ownMatches":false,"tacticReminders":true,)"
              R"("reminderMinutes":30,"matchUpdates":"Final","mutedCategories":[]})");
    EXPECT_TRUE(defaults.tacticReminders());

    const MobilePushSettings set = MobilePushSettings::fromJson(Json::parse(
        R"({"available": true, "preferences": {"reminderMinutes": 45.9, "matchUpdates": "All", "ownMatches": 1}})"));
    EXPECT_EQ(set.reminderMinutes(), 45);
    EXPECT_EQ(set.matchUpdates(), "All");
    EXPECT_FALSE(set.ownMatches());
}

// Equal records hash alike: member order of a JSON object field matters to neither.
TEST(MobilePushSettings, EqualSettingsHashAlikeWhateverTheMemberOrder) {
    const auto read = [](const char* preferences) {
        return MobilePushSettings::fromJson(
            Json::parse(std::string(R"({"available": true, "preferences": )") + preferences + "}"));
    };
    const MobilePushSettings a =
        read(R"({"enabled": true, "reminderMinutes": 15, "muted": {"x": 1, "y": [2]}})");
    const MobilePushSettings b =
        read(R"({"muted": {"y": [2], "x": 1}, "reminderMinutes": 15, "enabled": true})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(),
              read(R"({"enabled": true, "reminderMinutes": 16, "muted": {"x": 1, "y": [2]}})").hash());
}

TEST(MobilePushSettings, WithSettingLeavesTheSourceUnchanged) {
    const MobilePushSettings source;
    const MobilePushSettings enabled = source.withSetting("enabled", true);
    EXPECT_TRUE(enabled.isEnabled());
    EXPECT_FALSE(source.isEnabled());
    const MobilePushSettings extra = enabled.withSetting("newKey", 1);
    EXPECT_EQ(extra.preferences().members().back().first, "newKey");
    EXPECT_EQ(extra.preferences().members().front().first, "enabled");
    EXPECT_EQ(extra.available(), source.available());
}

TEST(ReleaseNote, HighlightsDateAndEquality) {
    const Json note = Json::parse(
        R"({"id": "n1", "version": "1.2", "title": "T", "highlights": ["  Faster  ", "", 3, "   ", "Two"],
            "body": "b", "publishedAt": "2026-01-02T10:00:00Z"})");
    const ReleaseNote a = ReleaseNote::fromJson(note);
    EXPECT_EQ(a.highlights(), (std::vector<std::string>{"Faster", "Two"}));
    EXPECT_EQ(a.publishedAt(), 1767348000000);
    EXPECT_EQ(ReleaseNote::fromJson(Json::parse(R"({"publishedAt": ""})")).publishedAt(), std::nullopt);
    EXPECT_EQ(ReleaseNote::fromJson(Json::parse(R"({"publishedAt": "soon"})")).publishedAt(), std::nullopt);

    const ReleaseNote b = ReleaseNote::fromJson(note);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(std::hash<ReleaseNote>{}(a), a.hash());
    Json swapped = note;
    swapped.mutableObject().set("highlights", Json::array({"Two", "Faster"}));
    EXPECT_NE(a, ReleaseNote::fromJson(swapped));
}

}  // namespace
}  // namespace hv
