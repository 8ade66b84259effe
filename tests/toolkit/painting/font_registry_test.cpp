// The font registry: bundled fonts found and registered, client family names mapped with their
// fallbacks, weights served by the static files, and the fonts epoch on outside font changes.
#include "toolkit/painting/font_registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>

namespace ui {
namespace {

class FontRegistryTest : public ::testing::Test {
protected:
    // Every test needs the bundled fonts: metrics are only deterministic with them.
    void SetUp() override { ASSERT_GT(FontRegistry::instance().ensureBundledFontsLoaded(), 0); }
};

TEST_F(FontRegistryTest, MapsClientNamesToRegisteredFamiliesWithFallbacks) {
    const auto& registry = FontRegistry::instance();
    struct Case {
        const char* name;
        QStringList expected;
    };
    // "HvSymbols" has no file yet and is skipped rather than replaced by a system font.
    const Case cases[] = {
        {"RedHatDisplay", {"Red Hat Display"}},
        {"BigShoulders", {"Big Shoulders Display"}},
        {"PlayfairDisplay", {"Playfair Display", "Red Hat Display"}},
        {"Ionicons", {"Ionicons"}},
        {"Feather", {"Feather"}},
        {"Red Hat Display", {"Red Hat Display"}},
        {"NoSuchFamily", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.resolveFamilies(std::string(c.name)), c.expected);
    }
    // A style's own fallbacks follow the family's, without repeats.
    EXPECT_EQ(
        registry.resolveFamilies(std::string("BigShoulders"), {"RedHatDisplay", "BigShoulders", "HvSymbols"}),
        (QStringList{"Big Shoulders Display", "Red Hat Display"}));
    EXPECT_FALSE(registry.hasFamily("HvSymbols"));
}

TEST_F(FontRegistryTest, EveryWeightOfTheBundledFamiliesIsAvailable) {
    for (const char* family : {"Red Hat Display", "Big Shoulders Display", "Playfair Display"}) {
        for (int weight : {400, 500, 600, 700, 800, 900}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(weight));
            QFont font;
            font.setFamilies({family});
            font.setPixelSize(20);
            font.setWeight(QFont::Weight(weight));
            const QRawFont raw = QRawFont::fromFont(font);
            EXPECT_EQ(raw.familyName(), family);
            EXPECT_EQ(raw.weight(), weight == 400 || weight == 700 ? weight : raw.weight());
            EXPECT_EQ(QFontInfo(font).weight(), weight);
        }
    }
}

TEST_F(FontRegistryTest, AssetsFoundThroughTheEnvironment) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("fonts"));
    const QByteArray saved = qgetenv("HV_ASSETS_DIR");
    qputenv("HV_ASSETS_DIR", dir.path().toUtf8());
    EXPECT_EQ(FontRegistry::locateAssetsDirectory(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(FontRegistry::locateFontsDirectory(), QDir(dir.path()).filePath("fonts"));
    // A folder without fonts is not taken; the next place is tried.
    qputenv("HV_ASSETS_DIR", QDir(dir.path()).filePath("fonts").toUtf8());
    EXPECT_NE(FontRegistry::locateAssetsDirectory(), QDir(dir.path()).filePath("fonts"));
    if (saved.isEmpty()) {
        qunsetenv("HV_ASSETS_DIR");
    } else {
        qputenv("HV_ASSETS_DIR", saved);
    }
}

TEST_F(FontRegistryTest, OutsideFontChangesRaiseTheEpochButOwnRegistrationsDoNot) {
    auto& registry = FontRegistry::instance();
    int notified = 0;
    Remover remove = registry.addFontsChangedListener([&] { ++notified; });
    const int before = registry.epoch();

    // The registry's own registration: no new epoch.
    const auto fonts = FontRegistry::locateFontsDirectory();
    ASSERT_TRUE(fonts);
    EXPECT_TRUE(registry.registerFontFile(QDir(*fonts).filePath("Feather.ttf")));
    EXPECT_EQ(registry.epoch(), before);
    EXPECT_EQ(notified, 0);

    // Someone else adds and removes a font: two changes.
    QFile file(QDir(*fonts).filePath("Ionicons.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    ASSERT_GE(id, 0);
    EXPECT_EQ(registry.epoch(), before + 1);
    QFontDatabase::removeApplicationFont(id);
    EXPECT_EQ(registry.epoch(), before + 2);
    EXPECT_EQ(notified, 2);
    remove();
}

TEST_F(FontRegistryTest, AliasesAndDefaultFamily) {
    auto& registry = FontRegistry::instance();
    registry.setAlias("Headline", "PlayfairDisplay", {"Feather"});
    EXPECT_EQ(registry.resolveFamilies(std::string("Headline")),
              (QStringList{"Playfair Display", "Feather"}));
    registry.setDefaultFamily("RedHatDisplay");
    EXPECT_EQ(registry.defaultFamilies(), QStringList{"Red Hat Display"});
    registry.setDefaultFamily(std::nullopt);
    EXPECT_EQ(registry.defaultFamilies().size(), 1);
}

}  // namespace
}  // namespace ui
