#include "src/i18n/language_scope.h"

#include <gtest/gtest.h>

#include "src/i18n/marked_text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"

namespace hv {
namespace {

using L = AppLanguage;

struct Counters {
    int readerBuilds = 0;
    int plainBuilds = 0;
    std::string lastLanguage;
    std::string lastText;
    bool switchDuringBuild = false;
};

// Reads the language through the scope.
class LanguageReader final : public ui::StatelessView {
public:
    explicit LanguageReader(Counters* counters) : counters_(counters) {}
    ui::ViewPtr build(ui::BuildContext& context) const override {
        ++counters_->readerBuilds;
        counters_->lastLanguage = std::string(languageCode(languageOf(context)));
        return ui::make<ui::SizedBox>({});
    }

private:
    Counters* counters_;
};

// Only translates; never reads the language, yet must show the new texts.
class PlainTranslator final : public ui::StatelessView {
public:
    explicit PlainTranslator(Counters* counters) : counters_(counters) {}
    ui::ViewPtr build(ui::BuildContext&) const override {
        ++counters_->plainBuilds;
        counters_->lastText = translate("other.memberSince");
        if (counters_->switchDuringBuild) {
            counters_->switchDuringBuild = false;
            I18n::instance().selectLanguage(L::it);
        }
        return ui::make<ui::SizedBox>({});
    }

private:
    Counters* counters_;
};

class LanguageScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        I18n::instance().reset();
        I18n::instance().installCatalog(
            L::en,
            parseCatalog(
                R"({"catalog": {"other.memberSince": "Member since", "rive.reserveTitleCase": "Reserve"}})"));
        I18n::instance().installCatalog(
            L::it,
            parseCatalog(
                R"({"catalog": {"other.memberSince": "Membro dal", "rive.reserveTitleCase": "Riserva"}})"));
        I18n::instance().installCatalog(L::ar,
                                        parseCatalog(R"({"catalog": {"rive.reserveTitleCase": "احتياطي"}})"));
    }
    void TearDown() override { I18n::instance().reset(); }

    ui::ViewPtr tree() {
        auto translator = ui::make<ui::AnimatedBuilder>({
            .animation = poke,
            .builder = [this](ui::BuildContext&, const ui::ViewPtr&) -> ui::ViewPtr {
                return std::make_shared<const PlainTranslator>(&counters);
            },
        });
        return ui::make<I18nScope>(
            {.child = ui::make<ui::Column>({.children = {
                                                std::make_shared<const LanguageReader>(&counters),
                                                translator,
                                            }})});
    }

    Counters counters;
    // Notifying rebuilds the translator inside the next frame.
    std::shared_ptr<ui::ChangeNotifier> poke = std::make_shared<ui::ChangeNotifier>();
};

TEST_F(LanguageScopeTest, ASwitchRebuildsEveryViewOnce) {
    ui::ViewTester tester;
    tester.pump(tree());
    EXPECT_EQ(counters.lastLanguage, "en");
    EXPECT_EQ(counters.lastText, "Member since");
    const int readerBefore = counters.readerBuilds, plainBefore = counters.plainBuilds;

    I18n::instance().selectLanguage(L::it);
    tester.pump();
    EXPECT_EQ(counters.lastLanguage, "it");
    EXPECT_EQ(counters.lastText, "Membro dal");
    EXPECT_EQ(counters.readerBuilds, readerBefore + 1);
    EXPECT_EQ(counters.plainBuilds, plainBefore + 1);

    // Selecting the selected language again tells nobody: nothing rebuilds.
    I18n::instance().selectLanguage(L::it);
    tester.pump();
    EXPECT_EQ(counters.readerBuilds, readerBefore + 1);
    EXPECT_EQ(counters.plainBuilds, plainBefore + 1);
}

TEST_F(LanguageScopeTest, AChangeDuringAFrameTakesEffectAfterIt) {
    ui::ViewTester tester;
    tester.pump(tree());
    const int readerBefore = counters.readerBuilds;
    counters.switchDuringBuild = true;
    poke->notifyListeners();
    tester.pump();
    EXPECT_EQ(I18n::instance().language(), L::it);
    EXPECT_EQ(counters.lastLanguage, "en");  // the frame that saw the change finished as it was
    tester.pump();
    EXPECT_EQ(counters.lastLanguage, "it");
    EXPECT_EQ(counters.lastText, "Membro dal");
    EXPECT_EQ(counters.readerBuilds, readerBefore + 1);
}

TEST_F(LanguageScopeTest, WithoutAScopeTheSelectedLanguageIsUsed) {
    ui::ViewTester tester;
    I18n::instance().selectLanguage(L::it);
    tester.pump(std::make_shared<const LanguageReader>(&counters));
    EXPECT_EQ(counters.lastLanguage, "it");
}

TEST_F(LanguageScopeTest, AnimationTextsFallBackToEnglishWhereTheLanguageDoesNotAllowThem) {
    I18n::instance().selectLanguage(L::ar);
    EXPECT_EQ(animationLanguage(), L::en);
    EXPECT_EQ(withAnimationLanguage([] { return translate("rive.reserveTitleCase"); }), "Reserve");
    I18n::instance().selectLanguage(L::it);
    EXPECT_EQ(withAnimationLanguage([] { return translate("rive.reserveTitleCase"); }), "Riserva");
}

std::vector<std::string> describeRuns(const std::vector<ui::InlineSpanPtr>& runs) {
    std::vector<std::string> out;
    for (const auto& run : runs) {
        const auto* span = dynamic_cast<const ui::TextSpan*>(run.get());
        out.push_back(span && span->text() ? *span->text() : "?");
    }
    return out;
}

TEST(MarkedText, SplitsTextAroundMarkers) {
    using Runs = std::vector<std::string>;
    const std::string date = inlineMarker("survey-date");
    const std::string dateLong = inlineMarker("survey-date-long");
    const auto marker = ui::TextSpan::make({.text = "<date>"});
    const auto longMarker = ui::TextSpan::make({.text = "<long>"});
    EXPECT_EQ(describeRuns(buildMarkedTextSpans("A" + date + "B" + date, {{date, marker}})),
              (Runs{"A", "<date>", "B", "<date>"}));
    EXPECT_EQ(describeRuns(buildMarkedTextSpans(date + " then", {{date, marker}})),
              (Runs{"<date>", " then"}));
    EXPECT_EQ(describeRuns(buildMarkedTextSpans("no marker", {{date, marker}})), (Runs{"no marker"}));
    EXPECT_EQ(describeRuns(buildMarkedTextSpans("plain", {})), (Runs{"plain"}));
    EXPECT_EQ(describeRuns(buildMarkedTextSpans("x" + dateLong, {{date, marker}, {dateLong, longMarker}})),
              (Runs{"x", "<long>"}));
    const auto runs = buildMarkedTextSpans("A" + date, {{date, marker}});
    EXPECT_EQ(runs[1], marker);
}

}  // namespace
}  // namespace hv
