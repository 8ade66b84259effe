// Theme data with typed extensions: lookup, replacement, interpolation, and the rule that dependants
// rebuild only when the new theme differs by ==.
#include "toolkit/views/theme.h"

#include <gtest/gtest.h>

#include "scope_test_support.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/text.h"

using namespace ui;
using uitest::TreeHarness;

namespace {

class Palette final : public ThemeExtensionOf<Palette> {
public:
    explicit Palette(Color accent, double radius = 4) : accent(accent), radius(radius) {}
    Color accent;
    double radius;
    Palette lerp(const Palette* other, double t) const {
        if (!other) return *this;
        return Palette(Color::lerp(accent, other->accent, t), lerpDouble(radius, other->radius, t));
    }
    bool operator==(const Palette& o) const { return accent == o.accent && radius == o.radius; }
};

class Badges final : public ThemeExtensionOf<Badges> {
public:
    explicit Badges(double size) : size(size) {}
    double size;
    Badges lerp(const Badges* other, double t) const {
        return other ? Badges(lerpDouble(size, other->size, t)) : *this;
    }
    bool operator==(const Badges& o) const { return size == o.size; }
};

ThemeExtensionPtr palette(Color c, double radius = 4) {
    return std::make_shared<const Palette>(c, radius);
}

TEST(ThemeData, ExtensionsByType) {
    ThemeData data = ThemeData{}.copyWith({palette(Color(0xFF000000)), std::make_shared<const Badges>(12)});
    ASSERT_NE(data.extension<Palette>(), nullptr);
    EXPECT_EQ(data.extension<Palette>()->accent, Color(0xFF000000));
    EXPECT_EQ(data.extension<Badges>()->size, 12);

    // One per type: a later one replaces.
    ThemeData replaced = data.withExtension(palette(Color(0xFFFFFFFF)));
    EXPECT_EQ(replaced.extensions().size(), 2u);
    EXPECT_EQ(replaced.extension<Palette>()->accent, Color(0xFFFFFFFF));
    EXPECT_EQ(data.extension<Palette>()->accent, Color(0xFF000000));  // the original is a value

    ThemeData without = data.withoutExtension(typeid(Badges));
    EXPECT_EQ(without.extension<Badges>(), nullptr);
    EXPECT_NE(without.extension<Palette>(), nullptr);

    // copyWith replaces the whole set (what a theme that drops and adds extensions builds on).
    ThemeData copy = data.copyWith({std::make_shared<const Badges>(20), nullptr});
    EXPECT_EQ(copy.extension<Palette>(), nullptr);
    EXPECT_EQ(copy.extension<Badges>()->size, 20);
}

TEST(ThemeData, EqualityComparesExtensionsByValue) {
    ThemeData a = ThemeData{}.copyWith({palette(Color(0xFF102030)), std::make_shared<const Badges>(1)});
    ThemeData b = ThemeData{}.copyWith({std::make_shared<const Badges>(1), palette(Color(0xFF102030))});
    EXPECT_TRUE(a == b);  // other objects, other order, equal values
    EXPECT_FALSE(a == b.withExtension(palette(Color(0xFF102031))));
    EXPECT_FALSE(a == b.withoutExtension(typeid(Badges)));
    ThemeData dark = a;
    dark.brightness = Brightness::dark;
    EXPECT_FALSE(a == dark);
}

TEST(ThemeData, LerpInterpolatesExtensions) {
    ThemeData a = ThemeData{}.copyWith({palette(Color(0xFF000000), 0), std::make_shared<const Badges>(10)});
    ThemeData b = ThemeData{}.copyWith({palette(Color(0xFFFFFFFF), 10)});
    b.brightness = Brightness::dark;
    b = b.withExtension(std::make_shared<const Badges>(30));

    ThemeData mid = ThemeData::lerp(a, b, 0.5);
    EXPECT_NEAR(mid.extension<Palette>()->accent.red(), 128, 1);
    EXPECT_DOUBLE_EQ(mid.extension<Palette>()->radius, 5);
    EXPECT_DOUBLE_EQ(mid.extension<Badges>()->size, 20);
    EXPECT_EQ(mid.brightness, Brightness::dark);
    EXPECT_EQ(ThemeData::lerp(a, b, 0.25).brightness, Brightness::light);
    EXPECT_TRUE(ThemeData::lerp(a, b, 0) == a);
    EXPECT_TRUE(ThemeData::lerp(a, b, 1) == b);

    // Extensions only one side has: a's stay (its lerp decides), b's are added.
    ThemeData onlyA = ThemeData{}.copyWith({std::make_shared<const Badges>(10)});
    ThemeData onlyB = ThemeData{}.copyWith({palette(Color(0xFF00FF00))});
    ThemeData mixed = ThemeData::lerp(onlyA, onlyB, 0.5);
    EXPECT_EQ(mixed.extension<Badges>()->size, 10);
    EXPECT_EQ(mixed.extension<Palette>()->accent, Color(0xFF00FF00));
}

TEST(Theme, DependantsRebuildOnlyWhenTheThemeDiffers) {
    int builds = 0;
    const Palette* seen = nullptr;
    const ViewPtr probe = make<uitest::Probe>({.onBuild = [&](BuildContext& c) {
        seen = Theme::extensionOf<Palette>(c);
        ++builds;
    }});
    TreeHarness h;
    auto themed = [&](ThemeData d) { return make<Theme>({.data = std::move(d), .child = probe}); };
    h.pump(themed(ThemeData{}.copyWith({palette(Color(0xFF0000FF))})));
    EXPECT_EQ(builds, 1);
    ASSERT_NE(seen, nullptr);

    // A new but equal extension object: no rebuild.
    h.pump(themed(ThemeData{}.copyWith({palette(Color(0xFF0000FF))})));
    EXPECT_EQ(builds, 1);

    h.pump(themed(ThemeData{}.copyWith({palette(Color(0xFF0000FE))})));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(seen->accent, Color(0xFF0000FE));

    h.pump(themed(ThemeData{}));
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(seen, nullptr);
}

TEST(Theme, FallsBackToADefaultTheme) {
    TreeHarness h;
    bool ran = false;
    h.pump(make<uitest::Probe>({.onBuild = [&](BuildContext& c) {
        ran = true;
        EXPECT_EQ(Theme::maybeOf(c), nullptr);
        EXPECT_TRUE(Theme::of(c) == ThemeData{});
        EXPECT_EQ(IconTheme::of(c), IconThemeData::fallback());
    }}));
    EXPECT_TRUE(ran);
}

TEST(IconTheme, ThemeThenScopeThenMerge) {
    ThemeData data;
    data.iconTheme = IconThemeData{.color = Color(0xFFFFFFFF), .size = 16};
    std::optional<IconThemeData> seen;
    const ViewPtr probe = make<uitest::Probe>({.onBuild = [&](BuildContext& c) { seen = IconTheme::of(c); }});
    TreeHarness h;

    h.pump(make<Theme>({.data = data, .child = probe}));
    EXPECT_EQ(seen->color, Color(0xFFFFFFFF));
    EXPECT_EQ(seen->size, 16);
    EXPECT_EQ(seen->opacity, 1.0);  // from the fallback

    h.pump(make<Theme>({.data = data, .child = IconTheme::merge(IconThemeData{.opacity = 0.5}, probe)}));
    EXPECT_EQ(seen->color, Color(0xFFFFFFFF));
    EXPECT_EQ(seen->size, 16);
    EXPECT_EQ(seen->opacity, 0.5);

    h.pump(make<Theme>(
        {.data = data, .child = make<IconTheme>({.data = IconThemeData{.size = 30}, .child = probe})}));
    EXPECT_EQ(seen->size, 30);
    EXPECT_EQ(seen->color, Color::black());  // a plain scope replaces the theme's values
}

TEST(Icon, SizedByTheIconThemeAndNotScaledWithText) {
    MediaQueryData media;
    media.textScaler = TextScaler::linear(2);
    ThemeData data;
    data.iconTheme = IconThemeData{.color = Color(0xFFFFFFFF), .size = 16};
    TreeHarness h;
    h.pump(make<MediaQuery>(
        {.data = media,
         .child = make<Theme>(
             {.data = data,
              .child = make<Center>({.child = make<Icon>({.icon = IconData{0xEA15, "Ionicons"}})})})}));
    RenderParagraph& glyph = h.renderObject<RenderParagraph>();
    EXPECT_EQ(glyph.textScaler(), TextScaler::noScaling());
    ASSERT_TRUE(glyph.text()->style());
    EXPECT_EQ(glyph.text()->style()->fontSize, 16);
    EXPECT_EQ(glyph.text()->style()->color, Color(0xFFFFFFFF));
    EXPECT_EQ(glyph.text()->style()->fontFamily, "Ionicons");
    EXPECT_EQ(glyph.plainText(), "\xEE\xA8\x95");  // U+EA15 in UTF-8
    auto boxes = h.renderObjectsOfType<RenderBox>();
    // The icon's square is 16 x 16 whatever the glyph measures.
    bool found = false;
    for (RenderBox* b : boxes) found = found || (b->hasSize() && b->size() == Size{16, 16});
    EXPECT_TRUE(found);
}

}  // namespace
