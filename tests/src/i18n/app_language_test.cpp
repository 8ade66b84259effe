#include "src/i18n/app_language.h"

#include <gtest/gtest.h>

#include <set>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

using L = AppLanguage;

TEST(AppLanguageTable, HasFiftyThreeDistinctCodesInOrder) {
    std::set<std::string_view> codes;
    std::size_t index = 0;
    for (const AppLanguage language : allAppLanguages()) {
        EXPECT_EQ(static_cast<std::size_t>(language), index++);
        codes.insert(languageCode(language));
        EXPECT_EQ(languageByCode(languageCode(language)), language);
    }
    EXPECT_EQ(codes.size(), 53u);
    EXPECT_EQ(languageCode(L::zhHant), "zh-Hant");
    EXPECT_EQ(languageCode(L::isIcelandic), "is");
    EXPECT_EQ(languageCode(L::enBoston), "en-x-hv");
    EXPECT_EQ(languageDefinition(L::fa).localeTag, "fa-IR-u-ca-gregory-nu-latn");
    EXPECT_FALSE(languageDefinition(L::ro).animationTexts);
    EXPECT_EQ(languageByCode("DE"), std::nullopt);
    EXPECT_EQ(languageByCode(ui::Json(5)), std::nullopt);
}

TEST(AppLanguageTable, ResolvesLanguageLikeValues) {
    struct Case {
        const char* input;
        AppLanguage expected;
    };
    const Case cases[] = {
        {"de-AT", L::deAt},
        {"DE_at", L::deAt},
        {" de-at ", L::deAt},
        {"de-CH", L::de},
        {"zh-TW", L::zhHant},
        {"zh_Hant", L::zhHant},
        {"zh-HK", L::zhHant},
        {"zh-Hans-TW", L::zh},
        {"zh-CN", L::zh},
        {"es-MX", L::esLatam},
        {"es-US", L::es},
        {"es-ES", L::es},
        {"es-419", L::esLatam},
        {"pt-BR", L::pt},
        {"pt-AO", L::pt},
        {"pt-PT", L::ptPt},
        {"en-GB-oxendict", L::enGb},
        {"en-US", L::en},
        {"sr-Latn-ME", L::sr},
        {"cnr", L::cnr},
        {"iw", L::he},
        {"tl", L::fil},
        {"in", L::id},
        {"sh", L::sr},
        {"nb", L::en},
        {"", L::en},
        {"en-x-hv", L::enBoston},
        {"EN-X-HV", L::enBoston},
        {"is-IS", L::isIcelandic},
        {"\u00A0it\u00A0", L::it},
    };
    for (const auto& c : cases) EXPECT_EQ(resolveLanguage(c.input), c.expected) << "\"" << c.input << "\"";
    EXPECT_EQ(resolveLanguage(ui::Json(7)), L::en);
    EXPECT_EQ(resolveLanguage(ui::Json(nullptr)), L::en);
    EXPECT_EQ(resolveLanguage(L::ko), L::ko);
}

TEST(AppLanguageTable, GivesDirectionAndPlatformLocales) {
    for (const AppLanguage language : allAppLanguages()) {
        const bool rtl = language == L::he || language == L::fa || language == L::ar;
        EXPECT_EQ(textDirectionOf(language), rtl ? ui::TextDirection::rtl : ui::TextDirection::ltr)
            << languageCode(language);
    }
    EXPECT_EQ(textDirectionForLocale(ui::Locale{"iw"}), ui::TextDirection::rtl);
    EXPECT_EQ(textDirectionForLocale(ui::Locale{"fa", "", "IR"}), ui::TextDirection::rtl);
    EXPECT_EQ(textDirectionForLocale(ui::Locale{"de"}), ui::TextDirection::ltr);

    EXPECT_EQ(toolkitLocaleOf(L::zh).toLanguageTag(), "zh-Hans");
    EXPECT_EQ(toolkitLocaleOf(L::zhHant).toLanguageTag(), "zh-Hant-TW");
    EXPECT_EQ(toolkitLocaleOf(L::esLatam).toLanguageTag(), "es-419");
    EXPECT_EQ(toolkitLocaleOf(L::cnr).toLanguageTag(), "sr-Latn-ME");
    EXPECT_EQ(toolkitLocaleOf(L::sr).toLanguageTag(), "sr-Latn");
    EXPECT_EQ(toolkitLocaleOf(L::mt).toLanguageTag(), "en-MT");
    EXPECT_EQ(toolkitLocaleOf(L::enBoston).toLanguageTag(), "en-US");
    EXPECT_EQ(toolkitLocaleOf(L::isIcelandic).toLanguageTag(), "is");
    EXPECT_EQ(toolkitLocaleOf(L::fil).toLanguageTag(), "fil");
    EXPECT_EQ(supportedToolkitLocales().size(), 53u);
    EXPECT_EQ(supportedToolkitLocales()[5].toLanguageTag(), "pt-BR");
}

TEST(AppLanguageTable, UpperCasesTitlesPerLanguage) {
    EXPECT_EQ(localeUpperCase("lig", "az-Latn-AZ"), "L\u0130G");
    EXPECT_EQ(localeUpperCase("lig", "en-US"), "LIG");
    EXPECT_EQ(localeUpperCase("istanbul", "tr_TR"), "\u0130STANBUL");
    EXPECT_EQ(localeUpperCase("straße", "de-DE"), "STRASSE");
    I18n::instance().reset();
    I18n::instance().installCatalog(L::tr, std::make_shared<Catalog>());
    I18n::instance().selectLanguage(L::tr);
    EXPECT_EQ(localeUpperCase("izmir"), "\u0130ZM\u0130R");
    I18n::instance().reset();
}

}  // namespace
}  // namespace hv
