// The scene controllers on fake time: jerseys (the clash test, the JSON sent to scenes, loads, revisions
// and superseded reads), arena scenes (request keys, focus returns, appearance saves, signatures,
// failures), and the team and match courts with their logos.

#include <gtest/gtest.h>

#include <deque>

#include "src/api/arena_appearance_api.h"
#include "src/api/change_channels.h"
#include "src/api/errors.h"
#include "src/hooks/scene_controllers.h"
#include "src/hooks/team_jersey.h"
#include "src/scenes/court/court_assets.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

template <class T>
struct Reads {
    struct Call {
        std::string key;
        ui::Completer<T> completer;
    };
    std::deque<Call> waiting;
    std::vector<std::string> keys;
    ui::Future<T> next(std::string key) {
        keys.push_back(key);
        waiting.push_back({std::move(key), {}});
        return waiting.back().completer.future();
    }
    void answer(T value) {
        auto call = std::move(waiting.front());
        waiting.pop_front();
        call.completer.complete(std::move(value));
    }
    template <class E>
    void fail(E error) {
        auto call = std::move(waiting.front());
        waiting.pop_front();
        call.completer.completeError(std::move(error));
    }
};

CharacterTeamJersey kit(const std::string& main, const std::string& secondary = "#000000", int design = 0) {
    auto jersey = CharacterTeamJersey::plain(main, secondary, "#FFFFFF");
    jersey.design = design;
    return jersey;
}

TEST(CharacterTeamJersey, TheClashTest) {
    EXPECT_TRUE(CharacterTeamJersey::clashes(kit("#FFFFFF"), kit("#F4F4EF"))) << "distance about 37";
    EXPECT_FALSE(CharacterTeamJersey::clashes(kit("#FFFFFF"), kit("#000000")));
    EXPECT_TRUE(CharacterTeamJersey::clashes(kit("#FF0000", "#0000FF", 8), kit("#0000FF", "#FF0000", 8)))
        << "half-and-half kits whose blends meet";
    EXPECT_FALSE(CharacterTeamJersey::clashes(kit("#FF0000", "#0000FF", 0), kit("#0000FF", "#FF0000", 0)));
    EXPECT_TRUE(CharacterTeamJersey::clashes(kit("red"), kit("#000000"))) << "not a colour";
    EXPECT_TRUE(CharacterTeamJersey::clashes(kit("#000"), kit("#010101"))) << "three digits are doubled";
}

TEST(CharacterTeamJersey, TheSceneDataFromAJerseyAndItsExtras) {
    MemoryKeyValueStore store;
    store.values[kJerseyExtrasKey] =
        R"({"T":{"frontArc":"arch","awayPatternScaleX":80,"layers":[{"kind":"stripe"}]},"U":"broken"})";
    const ui::JsonObject jersey{{"design", 3},           {"awayDesign", 40},       {"textSize", 100},
                                {"frontTextSize", 150},  {"frontText", "</script>"}, {"logo", "logos/t.png"},
                                {"awayTextColor", "#111111"}};
    const ResolvedJerseyColors body{"#102030", "#405060", "#708090"};
    const auto home = CharacterTeamJersey::fromJerseyMap(jersey, body, JerseySide::home, "T", store);
    EXPECT_EQ(ui::Json(home.toJson()).dump(),
              R"({"main":"#102030","secondary":"#405060","tertiary":"#708090","design":3,"patternScaleX":100,)"
              R"("patternScaleY":100,"frontArc":"arch","backArc":"none","layers":[{"kind":"stripe"}],)"
              R"("textColor":"#FFFFFF","outlineColor":"#12151B","font":"BigShoulders","frontText":"</script>",)"
              R"("hasLogo":true,"frontTextScale":1.2})")
        << "server text stays data; scales of exactly 1 are left out";
    const auto away = CharacterTeamJersey::fromJerseyMap(jersey, body, JerseySide::away, "T", store);
    EXPECT_EQ(away.design, 0) << "an away design out of range";
    EXPECT_EQ(away.patternScaleX, ui::Json(80));
    EXPECT_EQ(away.textColor, "#111111");
    const auto plainTeam = CharacterTeamJersey::fromJerseyMap({{"hasLogo", false}, {"logo", "x"}}, body,
                                                              JerseySide::home, "U", store);
    EXPECT_EQ(plainTeam.frontArc, "none") << "an entry that is not a map gives the defaults";
    EXPECT_FALSE(plainTeam.hasLogo);
    const auto neutral = home.uniform("#777777", "#000000");
    EXPECT_EQ(neutral.main + neutral.secondary + neutral.tertiary + neutral.outlineColor,
              "#777777#777777#777777#777777");
    EXPECT_EQ(neutral.design, 3);
}

ManagedTeamInfoJersey jerseyWith(const std::string& frontText) {
    return ManagedTeamInfoJersey(ManagedTeamInfoJersey::Fields{.frontText = frontText});
}

class TeamJerseyTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    MemoryKeyValueStore store;
    Reads<std::optional<ManagedTeamInfoJersey>> reads;
    TeamJerseyController controller{[this](const std::string& teamId, bool national) {
                                        return reads.next(teamId + (national ? "/national" : "/club"));
                                    },
                                    &store};
    int changes = 0;
    ui::Remover counting = controller.addListener([this] { ++changes; });

    std::optional<std::string> frontText() {
        const auto input = controller.sceneInput();
        if (input.isPending()) return "<pending>";
        return input.value() ? input.value()->frontText() : std::nullopt;
    }
};

TEST_F(TeamJerseyTest, LoadsOncePerTeamAndKind) {
    EXPECT_TRUE(controller.sceneInput().isPending()) << "nothing requested";
    controller.showTeam("T", "ManagedTeam");
    controller.showTeam("T", "ManagedTeam");
    EXPECT_EQ(reads.keys, std::vector<std::string>{"T/club"});
    reads.answer(jerseyWith("ONE"));
    clock.flushMicrotasks();
    EXPECT_EQ(frontText(), "ONE");
    controller.showTeam("T", "SeniorNationalTeam");
    EXPECT_EQ(frontText(), "<pending>");
    reads.answer(std::nullopt);
    clock.flushMicrotasks();
    EXPECT_EQ(reads.keys, (std::vector<std::string>{"T/club", "T/national"}));
    EXPECT_TRUE(controller.sceneInput().isReady()) << "a team without a jersey is ready, without a value";
    EXPECT_EQ(controller.appearance(JerseySide::home).value(), nullptr);
}

TEST_F(TeamJerseyTest, ASavedJerseyReloadsWhileTheOldOneStaysShown) {
    controller.showTeam("T");
    reads.answer(jerseyWith("OLD"));
    clock.flushMicrotasks();
    const auto before = controller.appearance(JerseySide::home).value();
    EXPECT_EQ(controller.appearance(JerseySide::home).value(), before) << "computed once per load";
    changes = 0;
    bumpJerseyRevision("OTHER");
    EXPECT_TRUE(reads.waiting.empty()) << "another team's save";
    bumpJerseyRevision("T");
    EXPECT_EQ(frontText(), "OLD");
    reads.answer(jerseyWith("NEW"));
    clock.flushMicrotasks();
    EXPECT_EQ(frontText(), "NEW");
    EXPECT_EQ(changes, 1);
    EXPECT_NE(controller.appearance(JerseySide::home).value(), before);
}

TEST_F(TeamJerseyTest, SupersededAndFailedReads) {
    controller.showTeam("A");
    controller.showTeam("B");
    reads.answer(jerseyWith("A"));
    clock.flushMicrotasks();
    EXPECT_EQ(frontText(), "<pending>") << "A's answer came for a superseded request";
    reads.fail(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_EQ(frontText(), std::nullopt) << "a failed read counts as no jersey";
    controller.showTeam(std::nullopt);
    EXPECT_TRUE(controller.sceneInput().isReady());
    controller.showTeam("C");
    controller.dispose();
    reads.answer(jerseyWith("C"));
    clock.flushMicrotasks();
    EXPECT_EQ(changes, 1) << "a disposed controller ignores results";
}

std::shared_ptr<const ArenaSceneData> arenaData(const std::string& name) {
    return buildArenaSceneData({.counts = {.name = name}, .teamId = "T"});
}

class ArenaSceneTest : public ::testing::Test {
protected:
    ArenaSceneLoader loader() {
        return [this](const std::string& teamId, const std::optional<ArenaSceneOverrides>& overrides) {
            return arenas.next(teamId + " " + (overrides ? overrides->keyText() : "-"));
        };
    }
    ui::FakeClock clock;
    Reads<std::shared_ptr<const ArenaSceneData>> arenas;
    Reads<TeamIdentity> identities;
};

TEST_F(ArenaSceneTest, RequestsReloadsAndSignatures) {
    auto focus = std::make_shared<ui::ValueNotifier<bool>>(true);
    ArenaSceneController controller({.loader = loader(), .focus = focus});
    int changes = 0;
    auto counting = controller.addListener([&] { ++changes; });
    const ArenaSceneOverrides small{.maxCrowd = 10};
    controller.setArena("T", small);
    controller.setArena("T", small);
    EXPECT_EQ(arenas.keys.size(), 1u);
    arenas.answer(arenaData("first"));
    clock.flushMicrotasks();
    const auto shown = controller.sceneState().value();
    ASSERT_TRUE(shown);
    EXPECT_EQ(changes, 1);

    focus->setValue(false);
    focus->setValue(true);  // a return to the screen
    EXPECT_EQ(controller.sceneState().value(), shown) << "kept while reloading";
    arenas.answer(arenaData("first"));
    clock.flushMicrotasks();
    EXPECT_EQ(controller.sceneState().value(), shown) << "the same signature keeps the object";
    EXPECT_EQ(changes, 1);

    arenaAppearanceRevisions().setValue(arenaAppearanceRevisions().value() + 1);
    arenas.answer(arenaData("painted"));
    clock.flushMicrotasks();
    EXPECT_NE(controller.sceneState().value(), shown);
    EXPECT_EQ(changes, 2);

    arenaAppearanceRevisions().setValue(arenaAppearanceRevisions().value() + 1);
    arenas.fail(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_TRUE(controller.sceneState().value()) << "an earlier load of the same key stays";

    controller.setArena("T", ArenaSceneOverrides{.maxCrowd = 20});
    EXPECT_TRUE(controller.sceneState().isPending()) << "other overrides load anew";
    arenas.fail(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_TRUE(controller.sceneState().isReady());
    EXPECT_FALSE(controller.sceneState().value());
    counting();
}

TEST_F(ArenaSceneTest, TheTeamCourtShowsItsArenaAndLogo) {
    TeamCourtController court({.loader = loader(), .identity = [this](const std::string& id) { return identities.next(id); }});
    court.showTeam(std::nullopt);
    EXPECT_TRUE(court.logoInput().isReady());
    EXPECT_FALSE(court.logoInput().value());
    EXPECT_TRUE(court.arenaInput().isReady());
    EXPECT_FALSE(court.arenaInput().value());

    court.showTeam("T", "logos/t.png");
    EXPECT_EQ(*court.logoInput().value(), "logos/t.png") << "the immediate logo shows at once";
    EXPECT_EQ(arenas.keys.back(), R"(T {"includeCourt":true})");
    identities.answer(TeamIdentity(TeamIdentity::Fields{.teamType = "ManagedTeam", .logo = " logos/t2.png "}));
    clock.flushMicrotasks();
    EXPECT_EQ(*court.logoInput().value(), "logos/t2.png");

    court.showTeam("U", std::nullopt, /*immediateLogoKnown*/ false);
    EXPECT_TRUE(court.logoInput().isPending());
    identities.fail(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_TRUE(court.logoInput().isReady()) << "a failed read leaves no logo";
    EXPECT_FALSE(court.logoInput().value());
}

TEST_F(ArenaSceneTest, TheMatchCourtShowsTheOwnersLogoOnAThirdTeamsFloor) {
    MatchCourtController court({.loader = loader(), .identity = [this](const std::string& id) { return identities.next(id); }});
    court.show("logos/home.png", "H", std::nullopt);
    EXPECT_EQ(*court.courtInputs().logo.value(), "logos/home.png") << "a home match, without a read";
    EXPECT_TRUE(identities.keys.empty());
    court.show(std::nullopt, "H", "H");
    EXPECT_EQ(*court.courtInputs().logo.value(), kDefaultTeamIdentityImage);
    EXPECT_TRUE(identities.keys.empty());

    court.show("logos/home.png", "H", "N");
    EXPECT_EQ(arenas.keys.back().substr(0, 2), "N ") << "the arena of the hosting team";
    EXPECT_TRUE(court.courtInputs().logo.isPending());
    identities.answer(TeamIdentity(TeamIdentity::Fields{.teamType = "ManagedTeam", .logo = "logos/n.png"}));
    clock.flushMicrotasks();
    EXPECT_EQ(*court.courtInputs().logo.value(), "logos/n.png");
    EXPECT_EQ(court.courtInputs().logo.settleToken(),
              SceneInput<std::string>::readyWith("logos/n.png").settleToken());
}

TEST(CourtAssets, ColoursAndAssetPaths) {
    EXPECT_EQ(parseHexRgb("#0a0"), (std::array<int, 3>{0, 170, 0}));
    EXPECT_EQ(parseHexRgb("#FF8000"), (std::array<int, 3>{255, 128, 0}));
    for (const char* text : {"", "FF8000", "#12345", "#GG0000", "#1234567"}) EXPECT_FALSE(parseHexRgb(text)) << text;
    EXPECT_EQ(toRelativeAssetPath("  https://cdn.test/bucket/logos/t.png ", {"https://cdn.test/bucket"}), "logos/t.png");
    EXPECT_EQ(toRelativeAssetPath("   ", {}), std::nullopt);
    EXPECT_EQ(SceneInput<std::string>::pending().settleToken(), SceneSettleToken::pending());
    EXPECT_FALSE(SceneInput<std::string>::ready().settleToken() == SceneSettleToken::pending());
}

}  // namespace
}  // namespace hv
