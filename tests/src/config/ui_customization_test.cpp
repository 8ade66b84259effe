// The UI customisation catalogues: the built-in levels and themes, the shipped asset files, the
// format rules of both files (each failure leaves the catalogues as they were) and the lookups.

#include "src/config/ui_customization.h"

#include <gtest/gtest.h>

#include <QFile>

#include "src/config/packaged_assets.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {
namespace {

using ui::Json;

std::string sourceAsset(const std::string& relative) {
    QFile file(QString::fromStdString(std::string(HV_TEST_SOURCE_DIR) + "/" + relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return file.readAll().toStdString();
}

// A small valid pair of files that each failing case changes in one place.
Json minimalPalette() {
    ui::JsonObject palette;
    for (int slot = 0; slot < hvTokenCount; ++slot)
        palette.set(hvTokenKey(static_cast<HvToken>(slot)), Json("#FF102030"));
    return Json(std::move(palette));
}
Json ladder(std::size_t count, const std::string& color = "#ff000000") {
    ui::JsonArray colors;
    for (std::size_t i = 0; i < count; ++i) colors.emplace_back(color);
    return Json(std::move(colors));
}
Json level(const std::string& id) {
    return Json::object(
        {{"id", id}, {"labelKey", "team." + id}, {"hintKey", "other.hint"}, {"baseLevel", "veteran"}});
}
Json levelsFile() {
    return Json::object({{"levels", Json::array({level("rookie"), level("veteran"), level("allstar")})}});
}
Json theme() {
    return Json::object({{"id", "plain"},
                         {"palette", "p"},
                         {"surface", "flat"},
                         {"avatar", "classic"},
                         {"washRgb", Json::array({1, 2, 3})}});
}
Json themesFile(const Json& oneTheme, const Json& skillPalettes = Json::object({{"classic", ladder(20)}})) {
    return Json::object({{"palettes", Json::object({{"p", minimalPalette()}})},
                         {"skillPalettes", skillPalettes},
                         {"themes", Json::array({oneTheme})}});
}
Json with(Json object, std::string_view key, Json value) {
    object.mutableObject().set(key, std::move(value));
    return object;
}
Json without(Json object, std::string_view key) {
    object.mutableObject().erase(key);
    return object;
}

TEST(UiCustomization, BuiltInCatalogues) {
    const UiCustomization catalogues;
    ASSERT_EQ(catalogues.complexities().size(), 3u);
    EXPECT_EQ(catalogues.complexities()[0].id, "rookie");
    EXPECT_TRUE(catalogues.complexities()[0].hiddenSidebarItems.count("statistics"));
    EXPECT_FALSE(catalogues.complexities()[0].feature("marketAuctionFirst"));
    EXPECT_TRUE(catalogues.complexities()[2].feature("eagerPlayerCards"));
    EXPECT_EQ(catalogues.complexities()[2].labelKey, "team.allStar");

    const auto& themes = catalogues.themes();
    ASSERT_EQ(themes.size(), 32u);
    EXPECT_EQ(themes[0].id, "modern-dark");
    EXPECT_EQ(themes[1].id, "legacy-modern-classic-dark");
    EXPECT_EQ(themes[2].id, "classic-dark");
    EXPECT_EQ(themes[3].id, "legacy-classic-modern-dark");
    EXPECT_EQ(themes[31].id, "legacy-classic-modern-beige");

    const UiThemeDefinition* classicGray = catalogues.themeById("classic-gray");
    ASSERT_NE(classicGray, nullptr);
    EXPECT_EQ(classicGray->surface, "flat");
    EXPECT_EQ(classicGray->skillLadder.size(), 20u);
    EXPECT_EQ(classicGray->skillLadder[1], ui::Color(0xFF121263));
    EXPECT_EQ(classicGray->palette[HvToken::bg], ui::Color(0xFFE3E6EA));
    EXPECT_EQ(classicGray->artwork[HvToken::orange], ui::Color(0xFF7FA3CC));  // the gray artwork palette
    EXPECT_EQ(classicGray->site.base, SiteBase::light);
    const UiThemeDefinition* twin = catalogues.themeById("legacy-modern-classic-red");
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->selectable);
    EXPECT_EQ(twin->labelKey, "modern-red");
    EXPECT_EQ(twin->avatar, "classic");
    EXPECT_EQ(twin->surface, "cut");
    EXPECT_TRUE(twin->skillLadder.empty());
    EXPECT_EQ(catalogues.themeById("modern-light")->artwork, builtInSiteTheme(SiteTheme::dark).palette);
}

TEST(UiCustomization, TheShippedFilesDescribeTheBuiltInCatalogues) {
    UiCustomization loaded;
    loaded.loadFromTexts(sourceAsset("assets/config/ui_complexity.json"),
                         sourceAsset("assets/config/ui_themes.json"));
    EXPECT_EQ(loaded.complexities(), UiCustomization::builtInLevels());
    EXPECT_EQ(loaded.themes(), UiCustomization::builtInThemes());
}

TEST(UiCustomization, LoadAssetsReadsThePackagedFiles) {
    ui::FakeClock clock;
    UiCustomization loaded;
    ui::PackagedAssetBundle assets(std::string(HV_TEST_SOURCE_DIR) + "/assets");
    auto done = loaded.loadAssets(assets);
    clock.drainWorkers();
    clock.flushMicrotasks();
    ASSERT_TRUE(done.hasValue());
    EXPECT_EQ(loaded.themes().size(), 32u);

    ui::PackagedAssetBundle empty(std::string(HV_TEST_SOURCE_DIR) + "/tests");
    auto missing = loaded.loadAssets(empty);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(missing.hasError());
}

TEST(UiCustomization, EveryFormatRuleFailsWithItsMessageAndKeepsTheCatalogues) {
    struct Case {
        const char* name;
        Json levels;
        Json themes;
        const char* message;
    };
    const Json base = theme();
    const Case cases[] = {
        {"missing allstar", Json::object({{"levels", Json::array({level("rookie"), level("veteran")})}}),
         themesFile(base), "Missing level allstar"},
        {"duplicate level", Json::object({{"levels", Json::array({level("rookie"), level("rookie")})}}),
         themesFile(base), "Duplicate level rookie"},
        {"unknown base level",
         Json::object({{"levels", Json::array({with(level("rookie"), "baseLevel", "expert")})}}),
         themesFile(base), "Unknown base level expert"},
        {"19 skill colours", levelsFile(), themesFile(base, Json::object({{"short", ladder(19)}})),
         "Invalid skill palette short"},
        {"six-digit skill colour", levelsFile(),
         themesFile(base, Json::object({{"rgb", ladder(20, "#000000")}})), "Invalid skill palette rgb"},
        {"skill colour without hash", levelsFile(),
         themesFile(base, Json::object({{"nohash", ladder(20, "ff000000")}})),
         "Invalid skill palette nohash"},
        {"palette colour missing", levelsFile(),
         Json::object({{"palettes", Json::object({{"p", without(minimalPalette(), "slate")}})},
                       {"themes", Json::array({base})}}),
         "Invalid palette color slate"},
        {"unknown palette", levelsFile(), themesFile(with(base, "palette", "q")), "Unknown palette q"},
        {"unknown artwork", levelsFile(), themesFile(with(base, "artwork", "q")), "Unknown artwork q"},
        {"bad surface", levelsFile(), themesFile(with(base, "surface", "round")), "Invalid theme component"},
        {"no avatar", levelsFile(), themesFile(without(base, "avatar")), "Invalid theme component"},
        {"unknown skill palette", levelsFile(), themesFile(with(base, "skillPalette", "neon")),
         "Unknown skill palette neon"},
        {"bad skill colour", levelsFile(), themesFile(with(base, "skillColors", Json::array({"red"}))),
         "Invalid skill color"},
        {"five skill colours", levelsFile(), themesFile(with(base, "skillColors", ladder(5))),
         "Skill ladder must have 20 colors"},
        {"bad base", levelsFile(), themesFile(with(base, "base", "sepia")), "Invalid theme base"},
        {"no wash", levelsFile(), themesFile(without(base, "washRgb")), "Invalid theme wash color"},
        {"wash out of range", levelsFile(), themesFile(with(base, "washRgb", Json::array({256, 0, 0}))),
         "Invalid theme wash color"},
        {"duplicate theme", levelsFile(),
         Json::object(
             {{"palettes", Json::object({{"p", minimalPalette()}})}, {"themes", Json::array({base, base})}}),
         "Duplicate theme plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiCustomization catalogues;
        try {
            catalogues.loadFromTexts(c.levels.dump(), c.themes.dump());
            ADD_FAILURE() << "loaded";
        } catch (const UiCustomizationFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(catalogues.complexities(), UiCustomization::builtInLevels());
        EXPECT_EQ(catalogues.themes().size(), 32u);
    }
}

TEST(UiCustomization, WrongMemberTypesAndBrokenJsonFailToo) {
    const std::pair<std::string, std::string> cases[] = {
        {levelsFile().dump(), "{"},
        {R"({"levels":{}})", themesFile(theme()).dump()},
        {levelsFile().dump(), with(themesFile(theme()), "palettes", Json::array()).dump()},
        {levelsFile().dump(), themesFile(with(theme(), "accentHueRotate", "a lot")).dump()},
        {Json::object(
             {{"levels", Json::array({with(level("rookie"), "features", Json::object({{"x", 1}}))})}})
             .dump(),
         themesFile(theme()).dump()},
    };
    for (const auto& [levels, themes] : cases) {
        SCOPED_TRACE(levels + " / " + themes);
        UiCustomization catalogues;
        EXPECT_ANY_THROW(catalogues.loadFromTexts(levels, themes));
        EXPECT_EQ(catalogues.themes().size(), 32u);
    }
}

TEST(UiCustomization, SkillLaddersComeFromColoursOrANamedPalette) {
    UiCustomization catalogues;
    auto twenty = ladder(20, "#FF00FF00");
    Json themes =
        Json::object({{"palettes", Json::object({{"p", minimalPalette()}})},
                      {"skillPalettes", Json::object({{"classic", ladder(20)}})},
                      {"themes", Json::array({with(with(theme(), "id", "colours"), "skillColors", twenty),
                                              with(with(theme(), "id", "named"), "skillPalette", "classic"),
                                              with(theme(), "id", "none")})}});
    catalogues.loadFromTexts(levelsFile().dump(), themes.dump());
    EXPECT_EQ(catalogues.themeById("colours")->skillLadder,
              std::vector<ui::Color>(20, ui::Color(0xFF00FF00)));
    EXPECT_EQ(catalogues.themeById("named")->skillLadder, std::vector<ui::Color>(20, ui::Color(0xFF000000)));
    EXPECT_TRUE(catalogues.themeById("none")->skillLadder.empty());
    EXPECT_EQ(catalogues.themeById("none")->labelKey, "none");
    EXPECT_EQ(catalogues.themeById("none")->site.washRgb, (WashRgb{1, 2, 3}));
    EXPECT_EQ(catalogues.complexities().size(), 3u);
}

TEST(UiCustomization, ComplexityLookupFallsBackToVeteran) {
    UiCustomization catalogues;
    EXPECT_EQ(catalogues.complexityOf("rookie").id, "rookie");
    EXPECT_EQ(catalogues.complexityOf("expert").id, "veteran");
    EXPECT_EQ(catalogues.complexityOf("expert").hiddenScreens.size(), 2u);  // the catalogue's veteran
    EXPECT_EQ(catalogues.themeById("neon"), nullptr);
}

TEST(InterfaceLevel, OnlyTheThreeNamesInLowerCase) {
    for (const InterfaceLevel level :
         {InterfaceLevel::rookie, InterfaceLevel::veteran, InterfaceLevel::allstar}) {
        EXPECT_EQ(interfaceLevelNamed(ui::Json(std::string(interfaceLevelName(level)))), level);
    }
    EXPECT_EQ(interfaceLevelNamed(ui::Json("Rookie")), std::nullopt);
    EXPECT_EQ(interfaceLevelNamed(ui::Json(1)), std::nullopt);
}

TEST(UiCustomization, LegacyThemeIds) {
    struct Case {
        const char* layout;
        const char* portrait;
        const char* skin;
        const char* id;
    };
    const Case cases[] = {
        {"classic", "modern", "dark", "legacy-classic-modern-dark"},
        {"compact", "classic", "red", "legacy-modern-classic-red"},
        {"classic", "classic", "beige", "classic-beige"},
        {"modern", "modern", "blue", "modern-blue"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UiCustomization::legacyThemeId(c.layout, c.portrait, c.skin), c.id);
    }
}

TEST(UiCustomization, ColourTexts) {
    EXPECT_EQ(parseUiColor("#80aBcDeF"), ui::Color(0x80ABCDEF));
    for (const char* bad : {"#ABCDEF", "80ABCDEF0", "#80ABCDEG", "#80ABCDEF0", ""}) {
        EXPECT_EQ(parseUiColor(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace hv
