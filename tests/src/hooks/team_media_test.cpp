// Logos, faces and face textures on fake time: request keys, the logo cap and bounded parallelism,
// failed and superseded reads, the data address cache (media types, shared downloads, eviction) and
// the preferences' hydration flag.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "src/api/errors.h"
#include "src/hooks/face_textures.h"
#include "src/hooks/preferences_hydrated.h"
#include "src/hooks/team_media.h"
#include "src/state/preferences_store.h"
#include "toolkit/state/providers.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

template <class T>
struct Waiting {
    std::deque<std::pair<std::string, ui::Completer<T>>> calls;
    std::vector<std::string> keys;
    std::size_t mostAtOnce = 0;
    ui::Future<T> next(const std::string& key) {
        keys.push_back(key);
        calls.emplace_back(key, ui::Completer<T>());
        mostAtOnce = std::max(mostAtOnce, calls.size());
        return calls.back().second.future();
    }
    void answer(T value) {
        auto completer = std::move(calls.front().second);
        calls.pop_front();
        completer.complete(std::move(value));
    }
    template <class E>
    void fail(E error) {
        auto completer = std::move(calls.front().second);
        calls.pop_front();
        completer.completeError(std::move(error));
    }
};

TeamIdentity identity(const std::string& id, std::optional<std::string> logo, std::string type = "ManagedTeam") {
    return TeamIdentity(TeamIdentity::Fields{.id = id, .teamType = std::move(type), .logo = std::move(logo)});
}

class TeamLogosTest : public ::testing::Test {
protected:
    void answerAll() {
        while (!reads.calls.empty()) {
            const std::string id = reads.calls.front().first;
            if (id == "bad") {
                reads.fail(ApiNetworkError());
            } else {
                reads.answer(identity(id, id == "none" ? std::nullopt : std::optional<std::string>("logos/" + id)));
            }
            clock.flushMicrotasks();
        }
    }
    ui::FakeClock clock;
    Waiting<TeamIdentity> reads;
    TeamLogosController logos{[this](const std::string& id) { return reads.next(id); }};
    int changes = 0;
    ui::Remover counting = logos.addListener([this] { ++changes; });
};

TEST_F(TeamLogosTest, AtMost24TeamsFourAtATimeWithFailuresLeftOut) {
    std::vector<std::string> ids{"", "bad", "none", "bad"};
    for (int i = 0; i < 30; ++i) ids.push_back("t" + std::to_string(i));
    logos.request(ids);
    clock.flushMicrotasks();
    EXPECT_EQ(reads.calls.size(), 4u);
    answerAll();
    EXPECT_EQ(reads.mostAtOnce, 4u);
    EXPECT_EQ(reads.keys.size(), 24u) << "the first 24 distinct ids";
    EXPECT_EQ(logos.logos().size(), 22u) << "no logo for a failed read or a team without one";
    EXPECT_EQ(logos.logos().at("t0"), "logos/t0");
    EXPECT_TRUE(logos.logos().count("t21"));
    EXPECT_FALSE(logos.logos().count("t22"));
    EXPECT_EQ(changes, 1);
}

TEST_F(TeamLogosTest, OrderMattersANewRequestWinsAndClearingNotifiesOnce) {
    logos.request({"a", "b"});
    logos.request({"a", "b"});
    clock.flushMicrotasks();
    EXPECT_EQ(reads.keys.size(), 2u);
    logos.request({"b", "a"});  // another order: another request, the first is dropped
    clock.flushMicrotasks();
    answerAll();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(logos.logos().size(), 2u);
    logos.request({});
    logos.request({""});
    EXPECT_TRUE(logos.logos().empty());
    EXPECT_EQ(changes, 2);
}

TEST(TeamLogoUrl, ANationalTeamWithoutLogoShowsItsFlagWhenFlagsAreConfigured) {
    ui::FakeClock clock;
    Waiting<TeamIdentity> reads;
    TeamLogosController logos([&](const std::string& id) { return reads.next(id); });
    logos.request({"n"});
    clock.flushMicrotasks();
    reads.answer(identity("n", "  ", "SeniorNationalTeam"));
    clock.flushMicrotasks();
    // Without a configured flag service there is no flag address.
    EXPECT_TRUE(logos.logos().empty());
}

ApiPlayer player(const std::string& id, int eyes) {
    ApiPlayer::Fields f;
    f.id = id;
    f.eyeType = JsNum(eyes);
    return ApiPlayer(std::move(f));
}

TEST(PlayerFaces, TheSameTeamsInAnotherOrderReadNothingAndFailuresGiveNoFaces) {
    ui::FakeClock clock;
    Waiting<std::vector<ApiPlayer>> reads;
    PlayerFacesController faces([&](const std::string& id) { return reads.next(id); });
    EXPECT_EQ(faces.faces(), PlayerFacesController::empty());
    faces.request({"b", "a", "a"});
    EXPECT_TRUE(faces.loading());
    faces.request({"a", "b"});
    EXPECT_EQ(reads.keys, (std::vector<std::string>{"a", "b"})) << "sorted, distinct";
    reads.answer({player("p1", 1), player("p2", 2)});
    reads.fail(ApiNetworkError());
    clock.flushMicrotasks();
    EXPECT_FALSE(faces.loading());
    ASSERT_EQ(faces.faces()->size(), 2u);
    EXPECT_EQ(faces.faces()->at("p2").eyeType, JsNum(2));
    faces.request({});
    EXPECT_EQ(faces.faces(), PlayerFacesController::empty());
}

TEST(FaceDataUris, MediaTypesByTheirFirstBytes) {
    EXPECT_EQ(imageMediaType(std::string("\xFF\xD8\xFF", 3)), "image/jpeg");
    EXPECT_EQ(imageMediaType("GIF8"), "image/gif");
    EXPECT_EQ(imageMediaType("RIFF1234WEBP"), "image/webp");
    EXPECT_EQ(imageMediaType("RIFF123456"), "image/png") << "too short for WEBP";
    EXPECT_EQ(imageMediaType("GIF"), "image/png");
    EXPECT_EQ(imageMediaType(""), "image/png");
}

TEST(FaceDataUris, SharedDownloadsCachedUntilTheBudgetRunsOut) {
    ui::FakeClock clock;
    Waiting<std::string> fetches;
    FaceDataUriCache cache([&](const std::string& url) { return fetches.next(url); });
    std::vector<std::optional<std::string>> got;
    for (int i = 0; i < 2; ++i) cache.dataUri("a").then([&](const std::optional<std::string>& v) { got.push_back(v); });
    EXPECT_EQ(fetches.keys.size(), 1u) << "one download for two requests";
    fetches.answer("GIF89a");
    clock.flushMicrotasks();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "data:image/gif;base64,R0lGODlh");
    cache.dataUri("a").ignore();
    EXPECT_EQ(fetches.keys.size(), 1u) << "cached";

    cache.dataUri("fails").then([&](const std::optional<std::string>& v) { got.push_back(v); });
    fetches.fail(std::runtime_error("image fetch failed: 404 fails"));
    clock.flushMicrotasks();
    EXPECT_EQ(got.back(), std::nullopt);
    cache.dataUri("fails").ignore();
    EXPECT_EQ(fetches.keys.size(), 3u) << "a failure is not cached";
    fetches.fail(std::runtime_error("image fetch failed: 404 fails"));

    const std::string big(900'000, 'x');  // 1,200,000 characters of base64
    cache.dataUri("big1").ignore();
    fetches.answer(big);
    clock.flushMicrotasks();
    cache.dataUri("a").ignore();  // used again: big1 is now the least recently used
    cache.dataUri("big2").ignore();
    fetches.answer(big);
    clock.flushMicrotasks();
    EXPECT_LE(cache.totalLength(), kFaceDataUriBudget);
    EXPECT_EQ(cache.size(), 2u) << "big1 made room";
    cache.dataUri("a").ignore();
    EXPECT_EQ(fetches.keys.size(), 5u);
    cache.dataUri("big1").ignore();
    EXPECT_EQ(fetches.keys.size(), 6u);
}

TEST(FaceTextures, OneSetPerPlayerInOrderWithNoneForAFailedImage) {
    ui::FakeClock clock;
    std::map<std::string, int> fetched;
    auto cache = std::make_shared<FaceDataUriCache>([&](const std::string& url) {
        ++fetched[url];
        if (url.find("mouth/9") != std::string::npos) {
            return ui::Future<std::string>::error(std::runtime_error("image fetch failed: 404 " + url));
        }
        return ui::Future<std::string>::value("\x89PNG" + url);
    });
    FaceTexturesController textures(cache, "https://img.test");
    int changes = 0;
    auto counting = textures.addListener([&] { ++changes; });
    const std::vector<FaceKeys> players{{"3", "1", "2", "5"}, {"3", "9", "4", "5"}};
    textures.request(players);
    clock.flushMicrotasks();
    ASSERT_EQ(textures.textures().size(), 2u);
    EXPECT_EQ(fetched["https://img.test/faces/eyes/3.png"], 1) << "two players with the same eyes: one fetch";
    EXPECT_TRUE(fetched.count("https://img.test/faces/eyebrow/5/4.png"));
    EXPECT_TRUE(textures.textures()[0].mouth.has_value());
    EXPECT_FALSE(textures.textures()[1].mouth.has_value());
    EXPECT_EQ(ui::Json(textures.textures()[1].toJson())["mouth"], ui::Json());
    textures.request(players);
    clock.flushMicrotasks();
    EXPECT_EQ(changes, 1) << "the same images again";
    textures.request({});
    EXPECT_TRUE(textures.textures().empty());
    EXPECT_EQ(changes, 1) << "an empty list does not notify";
    EXPECT_TRUE(textures.loadedKey().has_value());
}

TEST(PreferencesHydrated, FalseUntilTheStoreHasLoadedThenTrueForGood) {
    ui::FakeClock clock;
    debugResetPreferencesHydrated();
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ false}};
    ScopedPreferencesStoreOverride useStore{store};
    {
        ui::ProviderContainer container;
        auto listening = container.listen(preferencesHydratedProvider, [](const auto&, const auto&) {});
        EXPECT_FALSE(container.read(preferencesHydratedProvider));
        clock.flushMicrotasks();
        EXPECT_TRUE(container.read(preferencesHydratedProvider));
    }
    MemoryKeyValueStore otherStorage;
    PreferencesStore other{PreferencesStore::Options{&otherStorage, /*synchronous*/ false}};
    ScopedPreferencesStoreOverride useOther{other};
    ui::ProviderContainer later;
    EXPECT_TRUE(later.read(preferencesHydratedProvider)) << "the flag outlives the containers";
    debugResetPreferencesHydrated();
    clock.flushMicrotasks();
}

}  // namespace
}  // namespace hv
