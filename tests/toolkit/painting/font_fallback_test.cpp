// Fonts the same on every machine: text in every script of the client's languages draws with the bundled
// fallback fonts (never a font the machine happens to have), emoji sequences draw whole and in colour with
// the emoji font, and a character no bundled font has is drawn as U+FFFD by a bundled font.
#include <gtest/gtest.h>

// Cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <set>

#include "toolkit/painting/font_registry.h"
#include "toolkit/painting/text_paragraph.h"

namespace ui {
namespace {

class FontFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = FontRegistry::instance();
        ASSERT_GT(registry.ensureBundledFontsLoaded(), 0);
        ASSERT_TRUE(registry.missingFallbackFiles().isEmpty())
            << "run scripts/setup; missing: " << registry.missingFallbackFiles().join(", ").toStdString();
    }

    static std::unique_ptr<Paragraph> laidOut(const QString& text, std::optional<std::string> locale = {},
                                              std::string family = "RedHatDisplay") {
        ParagraphBuilder builder(ParagraphStyle{});
        builder.pushStyle(TextStyle{.fontFamily = family, .fontSize = 20, .locale = std::move(locale)});
        builder.addText(text);
        auto paragraph = builder.build();
        paragraph->layout(1e6);
        return paragraph;
    }

    // Every family a style can draw with: the client font asked for and the fallback chain.
    static std::set<QString> bundledFamilies(const std::optional<std::string>& locale = {}) {
        const QStringList chain = FontRegistry::instance().fallbackFamilies(locale);
        std::set<QString> families(chain.begin(), chain.end());
        families.insert("Red Hat Display");
        return families;
    }

    static std::string describe(const std::vector<Paragraph::DrawingFont>& fonts) {
        std::string out;
        for (const auto& f : fonts) {
            out += f.family.toStdString() + " (" + std::to_string(f.glyphs) + " glyphs, " +
                   std::to_string(f.missingGlyphs) + " missing); ";
        }
        return out;
    }
};

// The native names of the language table cover each of its scripts; Thai and a Tamil name stand for the
// scripts of names and chat beyond the interface languages. Simplified Chinese comes before Traditional
// Chinese on purpose: Qt reuses the fallback engine of a first family, so the second locale only gets its
// own face when the paragraph gives CJK text a font of its own.
TEST_F(FontFallbackTest, EveryScriptDrawsWithABundledFont) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> locale;
        const char* expectedFamily;  // the family that must draw the script's letters
    };
    const Case cases[] = {
        {"Latin", "Français Deutsch Español", {}, "Red Hat Display"},
        {"Latin extended", "Azərbaycanca Malti ħ Română ș Türkçe ğ", {}, "Noto Sans"},
        {"Cyrillic", "Русский Українська Български Македонски", {}, "Noto Sans"},
        {"Greek", "Ελληνικά", {}, "Noto Sans"},
        {"Hebrew", "עברית", "he-IL", "Noto Sans Hebrew"},
        {"Arabic", "العربية", "ar-SA", "Noto Sans Arabic"},
        {"Persian", "فارسی", "fa-IR", "Noto Sans Arabic"},
        {"Devanagari", "हिन्दी", "hi-IN", "Noto Sans Devanagari"},
        {"Thai", "ภาษาไทย", "th-TH", "Noto Sans Thai"},
        {"Tamil", "தமிழ்", {}, "Noto Sans Tamil"},
        {"Simplified Chinese", "简体中文", "zh-CN", "Noto Sans CJK SC"},
        {"Traditional Chinese", "繁體中文", "zh-TW", "Noto Sans CJK TC"},
        {"Japanese", "日本語 ひらがな カタカナ", "ja-JP", "Noto Sans CJK JP"},
        {"Korean", "한국어", "ko-KR", "Noto Sans CJK KR"},
        {"Han without a locale", "中文", {}, "Noto Sans CJK SC"},
        {"Symbols", "★ ♥ → ∑ ©", {}, "Noto Sans CJK SC"},
        {"Emoji", "😀🏀", {}, "Noto Color Emoji"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const auto paragraph = laidOut(text, c.locale);
        const auto fonts = paragraph->fontsDrawing(0, int(text.size()));
        const std::set<QString> allowed = bundledFamilies(c.locale);
        bool expectedSeen = false;
        for (const auto& font : fonts) {
            EXPECT_TRUE(allowed.count(font.family)) << "not a bundled family: " << describe(fonts);
            EXPECT_EQ(font.missingGlyphs, 0) << describe(fonts);
            expectedSeen = expectedSeen || font.family == QLatin1String(c.expectedFamily);
        }
        EXPECT_TRUE(expectedSeen) << "expected " << c.expectedFamily << ": " << describe(fonts);
    }
    // Without a locale of its own, a style takes the paragraph's.
    ParagraphBuilder builder(ParagraphStyle{.locale = "ja-JP"});
    builder.pushStyle(TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 20});
    builder.addText(QString::fromUtf8("中文"));
    auto paragraph = builder.build();
    paragraph->layout(1e6);
    const auto fonts = paragraph->fontsDrawing(0, 2);
    ASSERT_EQ(fonts.size(), 1u) << describe(fonts);
    EXPECT_EQ(fonts.front().family, QStringLiteral("Noto Sans CJK JP"));
}

// Sequences that Qt's own fallback splits across fonts (it takes U+FE0F from whichever font maps it) stay
// whole in the emoji font; text presentation stays with the text fonts.
TEST_F(FontFallbackTest, EmojiSequencesDrawWholeWithTheEmojiFont) {
    struct Case {
        const char* name;
        const char* text;
        bool emoji;     // drawn by the emoji font alone
        int maxGlyphs;  // what the emoji font draws as one picture (a few invisible marks may follow)
    };
    const Case cases[] = {
        {"keycap", "1\uFE0F\u20E3", true, 2},
        {"heart asking for emoji", "\u2764\uFE0F", true, 2},
        {"skin tone", "\U0001F44D\U0001F3FD", true, 1},
        {"family of joined people", "\U0001F468\u200D\U0001F469\u200D\U0001F467", true, 1},
        {"national flag", "\U0001F1EE\U0001F1F9", true, 1},
        {"subdivision flag", "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", true,
         1},
        {"basketball", "\U0001F3C0", true, 1},
        {"heart as text", "\u2665", false, 0},
        {"smile asking for text", "\u263A\uFE0E", false, 0},
        {"digits", "123", false, 0},
        {"digit asking for emoji without a keycap", "1\uFE0F", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const auto fonts = laidOut(text)->fontsDrawing(0, int(text.size()));
        ASSERT_FALSE(fonts.empty());
        if (c.emoji) {
            ASSERT_EQ(fonts.size(), 1u) << describe(fonts);
            EXPECT_EQ(fonts.front().family, QStringLiteral("Noto Color Emoji"));
            EXPECT_EQ(fonts.front().missingGlyphs, 0);
            EXPECT_LE(fonts.front().glyphs, c.maxGlyphs) << describe(fonts);
        } else {
            for (const auto& font : fonts) EXPECT_NE(font.family, QStringLiteral("Noto Color Emoji"));
        }
    }
    // Inside running text the sequence keeps to the emoji font and the words around it do not.
    const QString mixed = QString::fromUtf8("Go 1\uFE0F\u20E3 team");
    const auto fonts = laidOut(mixed)->fontsDrawing(0, int(mixed.size()));
    std::vector<QString> families;
    for (const auto& f : fonts) families.push_back(f.family);
    EXPECT_EQ(families, (std::vector<QString>{"Red Hat Display", "Noto Color Emoji", "Red Hat Display"}))
        << describe(fonts);
}

TEST_F(FontFallbackTest, EmojiDrawInColourAndTextInItsColour) {
    const QString text = QString::fromUtf8("\U0001F3C0 A");
    const auto paragraph = laidOut(text);
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paragraph->paint(painter, Offset(4, 4));
    }
    // The style's colour is black, so any saturated pixel comes from the colour glyph.
    const TextBox emojiBox = paragraph->getBoxesForRange(0, 2).front();
    const TextBox letterBox = paragraph->getBoxesForRange(3, 4).front();
    auto saturatedIn = [&](const TextBox& box) {
        int count = 0;
        for (int y = int(box.top) + 4; y < int(box.bottom) + 4 && y < image.height(); ++y) {
            for (int x = int(box.left) + 4; x < int(box.right) + 4 && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.hsvSaturation() > 128 && c.value() > 64) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(saturatedIn(emojiBox), 20);
    EXPECT_EQ(saturatedIn(letterBox), 0);
}

// U+10900 (Phoenician) is in no bundled font. A machine that has a Phoenician font would draw it with that
// font and another machine with a box; both draw U+FFFD with a bundled font instead, and the paragraph's
// text and offsets are unchanged.
TEST_F(FontFallbackTest, ACharacterNoBundledFontHasDrawsAsTheReplacementCharacter) {
    const QString text = QString::fromUtf8("a\U00010900b");
    ASSERT_EQ(text.size(), 4);
    const auto paragraph = laidOut(text);
    EXPECT_EQ(paragraph->plainText(), text);
    const auto fonts = paragraph->fontsDrawing(1, 3);
    const std::set<QString> allowed = bundledFamilies();
    for (const auto& font : fonts) {
        EXPECT_TRUE(allowed.count(font.family)) << describe(fonts);
        EXPECT_EQ(font.missingGlyphs, 0) << describe(fonts);
    }
    // The replacement is as wide as U+FFFD alone, and the letter after it is where the text says.
    const auto replacement = laidOut(QString::fromUtf8("a\uFFFDb"));
    EXPECT_DOUBLE_EQ(paragraph->getBoxesForRange(3, 4).front().left,
                     replacement->getBoxesForRange(2, 3).front().left);
}

TEST_F(FontFallbackTest, ChainOrderAndLocaleOrderOfTheCjkFaces) {
    auto& registry = FontRegistry::instance();
    const QStringList chain = registry.fallbackFamilies();
    ASSERT_FALSE(chain.isEmpty());
    EXPECT_EQ(chain.front(), QStringLiteral("Noto Sans"));
    EXPECT_EQ(chain.back(), QStringLiteral("DejaVu Sans"));
    // Text symbols come before the emoji font, so that a symbol that is also an emoji draws as text unless
    // it asks for emoji presentation.
    EXPECT_LT(chain.indexOf("Noto Sans Symbols2"), chain.indexOf("Noto Color Emoji"));
    EXPECT_EQ(registry.emojiFamily(), QStringLiteral("Noto Color Emoji"));

    struct Case {
        std::optional<std::string> locale;
        const char* first;
    };
    const Case cases[] = {
        {std::nullopt, "SC"}, {"en-US", "SC"},      {"ja-JP", "JP"},   {"ja", "JP"},
        {"ko_KR", "KR"},      {"zh-CN", "SC"},      {"zh-Hant", "TC"}, {"zh-TW", "TC"},
        {"zh-HK", "HK"},      {"zh-Hans-TW", "SC"}, {"ZH-mo", "TC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.value_or("none"));
        const QStringList families = registry.cjkFamilies(c.locale);
        ASSERT_FALSE(families.isEmpty());
        EXPECT_EQ(families.front(), QStringLiteral("Noto Sans CJK ") + c.first);
        EXPECT_EQ(families.size(), chain.size());
    }
    // A style's families come first, then the chain, without repeats; a style without a family starts
    // with the chain rather than the machine's default font.
    const QStringList playfair = registry.fontFamilies(std::string("PlayfairDisplay"));
    EXPECT_EQ(playfair.mid(0, 3), (QStringList{"Playfair Display", "Red Hat Display", "Noto Sans"}));
    EXPECT_EQ(playfair.size(), chain.size() + 2);
    EXPECT_EQ(registry.fontFamilies(std::nullopt), chain);
}

TEST_F(FontFallbackTest, FallbackFilesAreLookedForInTheConfiguredFolderFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(QDir(dir.path()).filePath("NotoSans-Regular.ttf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("HV_FALLBACK_FONTS_DIR");
    qputenv("HV_FALLBACK_FONTS_DIR", dir.path().toUtf8());
    EXPECT_EQ(FontRegistry::locateFallbackFontFile("NotoSans-Regular.ttf"), file.fileName());
    EXPECT_EQ(FontRegistry::locateFallbackFontFile("NoSuchFont.ttf"), QString());
    if (saved.isEmpty()) {
        qunsetenv("HV_FALLBACK_FONTS_DIR");
    } else {
        qputenv("HV_FALLBACK_FONTS_DIR", saved);
    }
}

}  // namespace
}  // namespace ui
