// Country metadata, display names per interface language and flags.

#include <gtest/gtest.h>

#include "src/i18n/translate.h"
#include "src/utils/country_display.h"
#include "src/utils/country_meta.h"
#include "src/utils/country_names.h"

namespace hv {
namespace {

const InterfaceLanguage english{"en", "en-US"};
const InterfaceLanguage italian{"it", "it-IT"};
const InterfaceLanguage british{"enGb", "en-GB"};

std::string text(std::string_view key, const InterfaceLanguage& language) {
    return translate(key, {{"locale", language.code}});
}

TEST(CountryMeta, LooksUpTheTableInAnyLetterCase) {
    EXPECT_EQ(countryMetaTable().size(), 98u);
    const auto france = CountryMeta::lookup("fr", english);
    ASSERT_TRUE(france);
    EXPECT_EQ(france->name, text("auth.france", english));
    EXPECT_EQ(france->timeZone, "Europe/Paris");
    EXPECT_DOUBLE_EQ(france->latitude, 48.9);
    EXPECT_DOUBLE_EQ(france->longitude, 2.3);
    EXPECT_EQ(CountryMeta::lookup("gb-eng", english)->timeZone, "Europe/London");
    EXPECT_EQ(CountryMeta::lookup("GB", english), std::nullopt);
    EXPECT_EQ(CountryMeta::lookup("ZZ", english), std::nullopt);
    EXPECT_EQ(CountryMeta::lookup("", english), std::nullopt);
}

TEST(CountryMeta, NamesFollowTheInterfaceLanguage) {
    // English keeps the catalogue texts; other languages use their built-in names.
    EXPECT_EQ(CountryMeta::lookup("DE", english)->name, text("auth.germany", english));
    EXPECT_EQ(CountryMeta::lookup("DE", italian)->name, "Germania");
    EXPECT_EQ(CountryMeta::lookup("CZ", italian)->name, "Cechia");
    EXPECT_EQ(CountryMeta::lookup("HK", italian)->name, "RAS di Hong Kong");
    // Home nations always come from the catalogue, in every language.
    EXPECT_EQ(CountryMeta::lookup("GB-SCT", english)->name, text("auth.scotland", english));
    EXPECT_EQ(CountryMeta::lookup("gb-sct", italian)->name, text("auth.scotland", italian));
    // British English has a table of its own; US English has none.
    EXPECT_EQ(CountryMeta::lookup("US", british)->name, "United States");
    EXPECT_EQ(countryNameInLocale("US", "en-US"), std::nullopt);
    EXPECT_EQ(countryNameInLocale("DE", "xx-YY"), std::nullopt);
    EXPECT_EQ(countryNameInLocale("de", "it-IT"), std::nullopt);
    EXPECT_EQ(countryNameInLocale("ZZ", "it-IT"), std::nullopt);  // not an assigned code
    EXPECT_EQ(countryNameInLocale("GB", "it-IT"), std::nullopt);
    EXPECT_EQ(countryNameInLocale("IO", "mt-MT"), std::nullopt);
    EXPECT_TRUE(countryNameInLocale("IO", "it-IT").has_value());
    EXPECT_EQ(countryNameInLocale("NL", "nl-BE"), countryNameInLocale("NL", "nl-NL"));
    EXPECT_EQ(countryNameInLocale("JP", "fa-IR-u-ca-gregory-nu-latn"), "ژاپن");
}

TEST(CountryDisplayName, SpecialCodesTableIsoListThenTheCode) {
    EXPECT_EQ(countryDisplayName("x1", english), text("other.utopia", english));
    EXPECT_EQ(countryDisplayName("N3", italian), text("other.nationsOfAmerica", italian));
    EXPECT_EQ(countryDisplayName("ad", english), text("auth.andorra", english));
    EXPECT_EQ(countryDisplayName("KE", italian), "Kenya");  // not in the table: the ISO list
    EXPECT_EQ(countryDisplayName("ZZ", english), "ZZ");
    EXPECT_EQ(countryDisplayName("gb", italian), "gb");  // the home nations are named, not Great Britain
    EXPECT_EQ(countryDisplayName("GB-XYZ", italian), "GB-XYZ");
    // The interface language of the moment when none is given.
    auto previous = setInterfaceLanguageSource([] { return italian; });
    EXPECT_EQ(countryDisplayName("DE"), "Germania");
    setInterfaceLanguageSource(previous);
    EXPECT_EQ(countryDisplayName("DE"), text("auth.germany", english));
}

TEST(CountryFlagEmoji, RegionalIndicatorsAndTagSequences) {
    EXPECT_EQ(countryFlagEmoji("us"), "\U0001F1FA\U0001F1F8");
    EXPECT_EQ(countryFlagEmoji("IT"), "\U0001F1EE\U0001F1F9");
    EXPECT_EQ(countryFlagEmoji("GB-WLS"),
              "\U0001F3F4\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073\U000E007F");
    EXPECT_EQ(countryFlagEmoji("gb-sct"),
              "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
    EXPECT_EQ(countryFlagEmoji("N1"), std::nullopt);
    EXPECT_EQ(countryFlagEmoji("USA"), std::nullopt);
    EXPECT_EQ(countryFlagEmoji(""), std::nullopt);
}

}  // namespace
}  // namespace hv
