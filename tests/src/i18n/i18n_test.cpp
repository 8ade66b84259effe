#include "src/i18n/i18n.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "src/i18n/catalog.h"
#include "src/i18n/language_selection.h"
#include "src/services/assets/remote_asset_store.h"
#include "src/services/assets/remote_aware_asset_bundle.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/hashing.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {
namespace {

using L = AppLanguage;

CatalogPtr catalogOf(const char* json) {
    return parseCatalog(std::string("{\"catalog\":") + json + "}");
}

class I18nTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n().reset();
        i18n().installCatalog(L::en, catalogOf(R"({
            "other.memberSince": "Member since",
            "other.onlyEnglish": "Only in English",
            "other.greeting": "Hello %{name}",
            "other.braces": "{p1} blocks {p2}",
            "plurals.points": {"one": "%{count} point", "other": "%{count} points"},
            "plurals.withZero": {"zero": "No games", "one": "One game", "other": "%{count} games"},
            "plurals.noOne": {"other": "%{count} things"},
            "plurals.onlyOne": {"one": "one thing"}
        })"));
        i18n().installCatalog(L::it, catalogOf(R"({
            "other.memberSince": "Membro dal",
            "plurals.points": {"one": "%{count} punto", "other": "%{count} punti"}
        })"));
        i18n().loader = [this](AppLanguage language) { return fakeLoad(language); };
    }
    void TearDown() override {
        i18n().reset();
        i18n().loader = loadCatalogAsset;
    }

    static I18n& i18n() { return I18n::instance(); }

    ui::Future<CatalogPtr> fakeLoad(AppLanguage language) {
        ++loads[language];
        auto completer = std::make_shared<ui::Completer<CatalogPtr>>();
        pending[language].push_back(completer);
        return completer->future();
    }
    void finish(AppLanguage language, const char* json) {
        auto completer = pending[language].front();
        pending[language].erase(pending[language].begin());
        completer->complete(catalogOf(json));
        clock.flushMicrotasks();
    }
    void fail(AppLanguage language, std::exception_ptr error) {
        auto completer = pending[language].front();
        pending[language].erase(pending[language].begin());
        completer->completeError(error);
        clock.flushMicrotasks();
    }

    ui::FakeClock clock;
    std::map<AppLanguage, int> loads;
    std::map<AppLanguage, std::vector<std::shared_ptr<ui::Completer<CatalogPtr>>>> pending;
};

TEST_F(I18nTest, TranslatesWithFallbacksAndMissingTexts) {
    struct Case {
        const char* name;
        const char* key;
        TranslationParams values;
        const char* expected;
    };
    const Case cases[] = {
        {"plain text", "other.memberSince", {}, "Member since"},
        {"placeholder", "other.greeting", {{"name", "Ann"}}, "Hello Ann"},
        {"single-brace slots come back unchanged", "other.braces", {}, "{p1} blocks {p2}"},
        {"missing key", "other.x", {}, "[missing \"en.other.x\" translation]"},
        {"one", "plurals.points", {{"count", 1}}, "1 point"},
        {"one as a double", "plurals.points", {{"count", 1.0}}, "1 point"},
        {"other", "plurals.points", {{"count", 2}}, "2 points"},
        {"no count takes other", "plurals.points", {}, "[missing \"%{count}\" value] points"},
        {"zero form", "plurals.withZero", {{"count", 0}}, "No games"},
        {"zero falls back to other", "plurals.points", {{"count", 0}}, "0 points"},
        {"empty count is zero", "plurals.points", {{"count", ""}}, "0 points"},
        {"null count takes other",
         "plurals.points",
         {{"count", nullptr}},
         "[missing \"%{count}\" value] points"},
        {"one without a one form",
         "plurals.noOne",
         {{"count", 1}},
         "[missing \"en.plurals.noOne.one\" translation]"},
        {"other without an other form", "plurals.onlyOne", {}, ""},
        {"plural form by key", "plurals.points.one", {{"count", 1}}, "1 point"},
        {"unknown locale", "other.memberSince", {{"locale", "xx"}}, "Member since"},
        {"unknown locale missing key", "other.x", {{"locale", "xx"}}, "[missing \"xx.other.x\" translation]"},
        {"number locale", "other.x", {{"locale", 5}}, "[missing \"number.other.x\" translation]"},
        {"null locale", "other.x", {{"locale", nullptr}}, "[missing \"null.other.x\" translation]"},
        {"null locale finds English", "other.memberSince", {{"locale", nullptr}}, "Member since"},
        {"list locale",
         "other.x",
         {{"locale", ui::Json::array({})}},
         "[missing \"array.other.x\" translation]"},
        {"language locale", "other.memberSince", {{"locale", L::it}}, "Membro dal"},
        {"locale placeholder", "other.greeting", {{"name", ui::Json::object({})}}, "Hello [object Object]"},
        {"leading dot", ".x", {}, "[missing \"en..x\" translation]"},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(c.key, c.values), c.expected) << c.name;
}

TEST_F(I18nTest, FallsBackToEnglishAndUsesTheSelectedLanguagesPlurals) {
    i18n().selectLanguage(L::it);
    EXPECT_EQ(translate("other.memberSince"), "Membro dal");
    EXPECT_EQ(translate("other.onlyEnglish"), "Only in English");
    EXPECT_EQ(translate("plurals.points", {{"count", 1}}), "1 punto");
    EXPECT_EQ(translate("plurals.points", {{"count", 0}}), "0 punti");
    EXPECT_EQ(translate("other.x"), "[missing \"it.other.x\" translation]");
    i18n().installCatalog(L::ru,
                          catalogOf(R"({"plurals.points": {"one": "%{count} очко", "few": "%{count} очка",
                                                "many": "%{count} очков", "other": "%{count} очка"}})"));
    EXPECT_EQ(translate("plurals.points", {{"count", 22}, {"locale", "ru"}}), "22 очка");
    EXPECT_EQ(translate("plurals.points", {{"count", 11}, {"locale", "ru"}}), "11 очков");
    EXPECT_EQ(translate("plurals.points", {{"count", 1.5}, {"locale", "ru"}}), "1.5 очка");
}

TEST_F(I18nTest, BuildsFallbackChains) {
    using Chain = std::vector<std::string>;
    EXPECT_EQ(i18n().fallbackChain("de-AT"), (Chain{"de-AT", "de", "en"}));
    EXPECT_EQ(i18n().fallbackChain("en-x-hv"), (Chain{"en-x-hv", "en-x", "en", "en"}));
    EXPECT_EQ(i18n().fallbackChain("pt"), (Chain{"pt", "en"}));
    EXPECT_EQ(i18n().fallbackChain(nullptr), (Chain{"en", "en"}));
    EXPECT_EQ(i18n().fallbackChain(5), (Chain{"5", "en"}));
    // A regional catalogue falls back to its parent language when that one is loaded.
    i18n().installCatalog(L::de, catalogOf(R"({"other.memberSince": "Mitglied seit"})"));
    i18n().installCatalog(L::deAt, catalogOf(R"({})"));
    EXPECT_EQ(translate("other.memberSince", {{"locale", "de-AT"}}), "Mitglied seit");
}

TEST_F(I18nTest, WithLanguageOverridesAndRestoresEvenOnFailure) {
    i18n().selectLanguage(L::it);
    EXPECT_EQ(i18n().withLanguage(L::en, [] { return translate("other.memberSince"); }), "Member since");
    EXPECT_EQ(i18n().withLanguage(L::de, [] { return translate("other.memberSince"); }), "Member since");
    EXPECT_EQ(i18n().withLanguage(L::it,
                                  [] {
                                      return i18n().withLanguage(
                                                 L::en, [] { return translate("other.memberSince"); }) +
                                             "/" + translate("other.memberSince");
                                  }),
              "Member since/Membro dal");
    EXPECT_THROW(i18n().withLanguage(L::en, []() -> int { throw std::runtime_error("boom"); }),
                 std::runtime_error);
    EXPECT_EQ(i18n().overrideLanguage(), std::nullopt);
    EXPECT_EQ(translate("other.memberSince"), "Membro dal");
    EXPECT_EQ(i18n().withLanguage(L::en, [] { return i18n().formatLocaleTag(); }), "en-US");
}

TEST_F(I18nTest, SelectingABuiltInLanguageAppliesAtOnceWithOneNotification) {
    int notified = 0;
    const ui::Remover remove = i18n().addListener([&] { ++notified; });
    EXPECT_EQ(i18n().selectLanguage("it"), L::it);
    EXPECT_EQ(i18n().language(), L::it);
    EXPECT_EQ(notified, 1);
    i18n().selectLanguage(L::it);
    EXPECT_EQ(notified, 1);
    i18n().selectLanguage("en");
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(i18n().selectLanguage(ui::Json(3)), L::en);
    EXPECT_EQ(notified, 2);
    remove();
}

TEST_F(I18nTest, TheLatestSelectionWins) {
    int notified = 0;
    const ui::Remover remove = i18n().addListener([&] { ++notified; });
    i18n().selectLanguage(L::de);
    i18n().selectLanguage(L::fr);
    EXPECT_EQ(i18n().language(), L::en);
    finish(L::fr, R"({"other.memberSince": "Membre depuis"})");
    EXPECT_EQ(i18n().language(), L::fr);
    finish(L::de, R"({"other.memberSince": "Mitglied seit"})");
    EXPECT_EQ(i18n().language(), L::fr);
    EXPECT_TRUE(i18n().isLoaded(L::de));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(translate("other.memberSince"), "Membre depuis");
    remove();
}

TEST_F(I18nTest, ConcurrentLoadsShareOneRead) {
    const ui::Future<void> first = i18n().ensureLoaded(L::de);
    const ui::Future<void> second = i18n().ensureLoaded(L::de);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(loads[L::de], 1);
    finish(L::de, "{}");
    EXPECT_TRUE(first.hasValue());
    EXPECT_TRUE(i18n().ensureLoaded(L::de).isComplete());
    EXPECT_EQ(loads[L::de], 1);
}

TEST_F(I18nTest, AReadFailureIsRetriedOnceAfterTheDelay) {
    const ui::Future<void> load = i18n().ensureLoaded(L::de);
    fail(L::de, std::make_exception_ptr(ui::AssetNotFoundError("missing")));
    EXPECT_EQ(loads[L::de], 1);
    clock.advance(ui::milliseconds(799));
    EXPECT_EQ(loads[L::de], 1);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(loads[L::de], 2);
    fail(L::de, std::make_exception_ptr(ui::AssetNotFoundError("still missing")));
    ASSERT_TRUE(load.hasError());
    load.ignore();
    EXPECT_FALSE(i18n().isLoaded(L::de));
    // Not loading any more: the next request reads again.
    i18n().ensureLoaded(L::de).ignore();
    EXPECT_EQ(loads[L::de], 3);
}

TEST_F(I18nTest, AFormatErrorIsNotRetriedAndKeepsTheLanguage) {
    i18n().selectLanguage(L::de);
    fail(L::de, std::make_exception_ptr(CatalogFormatError("Catalog value x is not a string/map")));
    clock.advance(ui::seconds(2));
    EXPECT_EQ(loads[L::de], 1);
    EXPECT_EQ(i18n().language(), L::en);
}

TEST_F(I18nTest, ResetDropsLoadsInFlight) {
    i18n().selectLanguage(L::de);
    auto stale = pending[L::de].front();
    i18n().reset();
    stale->complete(catalogOf("{}"));
    clock.flushMicrotasks();
    EXPECT_FALSE(i18n().isLoaded(L::de));
    EXPECT_EQ(i18n().language(), L::en);
}

TEST(CatalogParsing, RejectsFilesThatAreNotCatalogues) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case formatErrors[] = {
        {"[]", "Not a generated i18n catalog"},
        {R"({"other": {}})", "Not a generated i18n catalog"},
        {R"({"catalog": []})", "Not a generated i18n catalog"},
        {R"({"catalog": {"other.count": 3}})", "Catalog value other.count is not a string/map"},
        {R"({"catalog": {"other.flag": null}})", "Catalog value other.flag is not a string/map"},
    };
    for (const auto& c : formatErrors) {
        try {
            parseCatalog(c.text);
            ADD_FAILURE() << c.text;
        } catch (const CatalogFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(parseCatalog("{\"catalog\":"), CatalogFormatError);
    EXPECT_THROW(parseCatalog(R"({"catalog": {"plurals.x": {"one": 1}}})"), CatalogTypeError);
    const CatalogPtr catalog =
        parseCatalog(R"({"version": 2, "catalog": {"a.b": "x", "plurals.y": {"one": "1"}}})");
    EXPECT_EQ(catalog->size(), 2u);
    EXPECT_TRUE(catalog->find("plurals.y")->isPlural);
    EXPECT_EQ(catalogAssetPath(L::zhHant), "assets/i18n/zh-Hant.json");
    EXPECT_EQ(catalogAssetPath(L::enBoston), "assets/i18n/en-x-hv.json");
}

TEST(CatalogLoading, ReadsCatalogueFilesAndRetriesAMissingOne) {
    ui::FakeClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("i18n"));
    QFile file(dir.filePath("i18n/de.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"catalog": {"other.memberSince": "Mitglied seit"}})");
    file.close();
    setAppAssetBundle(std::make_shared<ui::PackagedAssetBundle>(dir.path().toStdString()));
    I18n& i18n = I18n::instance();
    i18n.reset();
    i18n.loader = loadCatalogAsset;

    int fileLoads = 0;
    i18n.loader = [&](AppLanguage language) {
        ++fileLoads;
        return loadCatalogAsset(language);
    };
    const ui::Future<void> german = i18n.ensureLoaded(L::de);
    const ui::Future<void> french = i18n.ensureLoaded(L::fr);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(german.hasValue());
    EXPECT_FALSE(french.isComplete());
    clock.advance(ui::milliseconds(800));
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(french.hasError());
    french.ignore();
    EXPECT_EQ(fileLoads, 3);
    EXPECT_EQ(translate("other.memberSince", {{"locale", "de"}}), "Mitglied seit");

    i18n.reset();
    i18n.loader = loadCatalogAsset;
    setAppAssetBundle(nullptr);
}

TEST(CatalogLoading, AWebPublishedCatalogueIsReadOnlyWhenItsDigestMatches) {
    ui::FakeClock clock;
    QTemporaryDir dir;
    ui::PackagedAssetBundle packaged(dir.path().toStdString());  // no packaged German catalogue
    const std::string published = R"({"catalog": {"other.memberSince": "Mitglied seit"}})";
    for (const bool intact : {true, false}) {
        SCOPED_TRACE(intact ? "intact" : "altered on the way");
        RemoteAssetStoreConfig config;
        config.webOrigin = "https://web.example";
        // A cache of its own each time: the intact file is kept there once verified.
        const std::string cache = dir.filePath(intact ? "cache-a" : "cache-b").toStdString();
        config.cacheDirectory = [cache] { return ui::Future<std::string>::value(cache); };
        config.manifestLoader = [&] {
            const ui::Json entry = ui::Json::array(
                {ui::sha256Hex(published).substr(0, 32), static_cast<std::int64_t>(published.size())});
            const ui::Json manifest = ui::Json::object(
                {{"version", 1}, {"assets", ui::Json::object({{"assets/i18n/de.json", entry}})}});
            return ui::Future<std::optional<std::string>>::value(manifest.dump());
        };
        config.fetch = [&](const std::string&, std::int64_t) {
            return ui::Future<RemoteAssetResponse>::value(
                {200, "application/json", intact ? published : published + " "});
        };
        RemoteAssetStore store(std::move(config));
        setAppAssetBundle(std::make_shared<RemoteAwareAssetBundle>(packaged, store));
        const ui::Future<CatalogPtr> german = loadCatalogAsset(L::de);
        for (int i = 0; i < 5 && !german.isComplete(); ++i) {
            clock.drainWorkers();
            clock.flushMicrotasks();
        }
        ASSERT_TRUE(german.isComplete());
        if (intact) {
            EXPECT_EQ(german.get()->find("other.memberSince")->text, "Mitglied seit");
        } else {
            EXPECT_TRUE(german.hasError());
            german.ignore();
        }
        setAppAssetBundle(nullptr);
    }
}

TEST(UrlLanguage, CapturesTheLangParameterOnce) {
    resetUrlLanguageCapture();
    captureUrlLanguage(std::string_view("https://play.example/club?lang=%20DE-at%20&x=1"));
    EXPECT_EQ(capturedUrlLanguage(), L::deAt);
    captureUrlLanguage(std::string_view("https://play.example/?lang=fr"));
    EXPECT_EQ(capturedUrlLanguage(), L::deAt);
    EXPECT_EQ(urlLanguageOr("it"), "de-AT");
    dropCapturedUrlLanguage();
    EXPECT_EQ(urlLanguageOr("it"), "it");

    resetUrlLanguageCapture();
    captureUrlLanguage(std::string_view("https://play.example/?lang=klingon"));
    EXPECT_EQ(capturedUrlLanguage(), std::nullopt);
    resetUrlLanguageCapture();
    captureUrlLanguage();
    captureUrlLanguage(std::string_view("https://play.example/?lang=fr"));
    EXPECT_EQ(capturedUrlLanguage(), std::nullopt);
    resetUrlLanguageCapture();
}

TEST(LocalizationStep, AnEmptyStoredLanguageCompletesAtOnceAndFailuresAreReported) {
    ui::FakeClock clock;
    I18n& i18n = I18n::instance();
    i18n.reset();
    resetUrlLanguageCapture();
    captureUrlLanguage();
    const ui::Future<AppLanguage> english = runLocalizationStep("");
    clock.flushMicrotasks();
    ASSERT_TRUE(english.hasValue());
    EXPECT_EQ(english.get(), L::en);

    std::vector<std::string> reported;
    const I18n::LoadFailureHandler previous = i18n.onLanguageLoadFailure;
    i18n.onLanguageLoadFailure = [&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    };
    i18n.loader = [](AppLanguage) { return ui::Future<CatalogPtr>::error(CatalogFormatError("bad file")); };
    const ui::Future<AppLanguage> german = runLocalizationStep("de");
    clock.flushMicrotasks();
    ASSERT_TRUE(german.hasValue());
    EXPECT_EQ(german.get(), L::en);
    EXPECT_EQ(reported, std::vector<std::string>{"bad file"});
    i18n.reset();
    i18n.loader = loadCatalogAsset;
    i18n.onLanguageLoadFailure = previous;
    resetUrlLanguageCapture();
}

}  // namespace
}  // namespace hv

#include "toolkit/state/provider_container.h"

namespace hv {
namespace {

TEST(I18nNotifierTest, PublishesEveryLanguageChange) {
    ui::FakeClock clock;
    I18n::instance().reset();
    {
        ui::ProviderContainer container;
        std::vector<AppLanguage> seen;
        auto subscription = container.listen(
            i18nProvider, [&](const auto&, const AppLanguage& next) { seen.push_back(next); });
        EXPECT_EQ(container.read(i18nProvider), L::en);
        I18n::instance().selectLanguage(L::it);
        clock.flushMicrotasks();
        EXPECT_EQ(container.read(i18nProvider), L::it);
        EXPECT_EQ(seen, std::vector<AppLanguage>{L::it});
    }
    // The container is gone: a later change reaches no disposed notifier.
    I18n::instance().selectLanguage(L::en);
    I18n::instance().reset();
}

}  // namespace
}  // namespace hv
