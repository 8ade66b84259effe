#include "src/i18n/manual/manual_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using L = AppLanguage;

class ManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearManualDocumentCache();
        saved_ = manualAssetLoader();
        manualAssetLoader() = [this](const std::string& path) {
            ++reads[path];
            auto completer = std::make_shared<ui::Completer<std::string>>();
            pending[path].push_back(completer);
            return completer->future();
        };
    }
    void TearDown() override {
        manualAssetLoader() = saved_;
        clearManualDocumentCache();
    }
    void finish(L language, const std::string& text) {
        auto& queue = pending[manualAssetPath(language)];
        auto completer = queue.front();
        queue.erase(queue.begin());
        completer->complete(text);
        clock.flushMicrotasks();
    }
    void fail(L language) {
        auto& queue = pending[manualAssetPath(language)];
        auto completer = queue.front();
        queue.erase(queue.begin());
        completer->completeError(std::make_exception_ptr(std::runtime_error("missing")));
        clock.flushMicrotasks();
    }
    static std::string titled(const char* title) { return std::string(R"({"title": ")") + title + "\"}"; }

    ui::FakeClock clock;
    std::map<std::string, int> reads;
    std::map<std::string, std::vector<std::shared_ptr<ui::Completer<std::string>>>> pending;

private:
    ManualAssetLoader saved_;
};

TEST(ManualParsing, ReadsLenientlyEverywhere) {
    const ManualDocument doc = parseManualDocument(R"({
        "title": "Manual", "allInOnePage": 7, "labels": {"contents": "Contents", "count": 3},
        "sections": [
            {"id": "welcome", "label": null, "title": "Hi", "blocks": [
                {"type": 4, "text": "Body", "items": ["a", 3, true], "level": 2, "quote": "q"},
                "not a block"
            ]},
            "not a section",
            {"id": "money", "blocks": "not a list"}
        ]})");
    EXPECT_EQ(doc.title, "Manual");
    EXPECT_EQ(doc.allInOnePage, "7");
    EXPECT_EQ(doc.labels.text("contents"), "Contents");
    EXPECT_EQ(doc.labels.text("count"), "3");
    EXPECT_EQ(doc.labels.text("absent"), "");
    ASSERT_EQ(doc.sections.size(), 3u);
    const ManualSection& welcome = doc.sections[0];
    EXPECT_EQ(welcome.label, "");
    ASSERT_EQ(welcome.blocks.size(), 2u);
    EXPECT_EQ(welcome.blocks[0].type, "");
    EXPECT_EQ(welcome.blocks[0].text, "Body");
    EXPECT_EQ(welcome.blocks[0].items, (std::vector<std::string>{"a", "3", "true"}));
    EXPECT_EQ(welcome.blocks[0].level, std::nullopt);
    EXPECT_EQ(welcome.blocks[0].quote, "q");
    EXPECT_EQ(welcome.blocks[1].type, "");
    EXPECT_EQ(doc.sections[1].id, "");
    EXPECT_TRUE(doc.sections[2].blocks.empty());
    EXPECT_TRUE(parseManualDocument("[]").sections.empty());
    EXPECT_THROW(parseManualDocument("{"), ui::JsonFormatError);
}

TEST(ManualParsing, MapsSectionSlugs) {
    EXPECT_EQ(manualSectionSlug("firstWeek"), "first-week");
    EXPECT_EQ(sectionIdForSlug("building-a-team"), "buildingATeam");
    EXPECT_EQ(sectionIdForSlug("hoopvales-best"), "hoopvalesBest");
    EXPECT_EQ(sectionIdForSlug("all"), "all");
    EXPECT_EQ(sectionIdForSlug("quotes"), "quotes");
    EXPECT_EQ(sectionIdForSlug("no-such-section"), std::nullopt);
    EXPECT_EQ(sectionIdForSlug(""), std::nullopt);
}

TEST_F(ManualTest, SharesOneReadPerLanguageAndDropsOtherLanguages) {
    const auto first = loadManualDocument(L::de);
    const auto second = loadManualDocument(L::de);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(reads[manualAssetPath(L::de)], 1);
    loadManualDocument(L::fr).ignore();
    loadManualDocument(L::de).ignore();
    EXPECT_EQ(reads[manualAssetPath(L::de)], 2);
    EXPECT_EQ(manualAssetPath(L::deAt), "assets/i18n/manual/de-AT.json");
}

TEST_F(ManualTest, AFailedReadIsReadAgainNextTime) {
    const auto failed = loadManualDocument(L::de);
    fail(L::de);
    EXPECT_TRUE(failed.hasError());
    failed.ignore();
    loadManualDocument(L::de).ignore();
    EXPECT_EQ(reads[manualAssetPath(L::de)], 2);
}

TEST_F(ManualTest, ControllerPublishesOnlyTheLatestLanguage) {
    ManualDocumentController controller;
    int notified = 0, replaced = 0;
    const ui::Remover remove = controller.addListener([&] { ++notified; });
    controller.onDocumentReplaced = [&] { ++replaced; };
    controller.setLanguage(L::de);
    controller.setLanguage(L::de);
    EXPECT_EQ(reads[manualAssetPath(L::de)], 1);
    controller.setLanguage(L::fr);
    controller.setLanguage(L::de);
    // The first German read was dropped from the cache by the French one; the new German read wins.
    finish(L::de, titled("Handbuch alt"));
    finish(L::fr, titled("Manuel"));
    EXPECT_EQ(controller.document(), nullptr);
    finish(L::de, titled("Handbuch"));
    ASSERT_NE(controller.document(), nullptr);
    EXPECT_EQ(controller.document()->title, "Handbuch");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(replaced, 1);
    remove();
}

TEST_F(ManualTest, ControllerFallsBackToEnglishAndKeepsTheDocumentWhenBothFail) {
    ManualDocumentController controller;
    int notified = 0;
    const ui::Remover remove = controller.addListener([&] { ++notified; });
    controller.setLanguage(L::it);
    fail(L::it);
    finish(L::en, titled("Manual"));
    ASSERT_NE(controller.document(), nullptr);
    EXPECT_EQ(controller.document()->title, "Manual");
    controller.setLanguage(L::de);
    fail(L::de);
    fail(L::en);
    EXPECT_EQ(controller.document()->title, "Manual");
    EXPECT_EQ(notified, 2);
    remove();
}

TEST_F(ManualTest, ALoadThatFinishesAfterDisposalIsDropped) {
    auto controller = std::make_unique<ManualDocumentController>();
    controller->setLanguage(L::de);
    controller->dispose();
    finish(L::de, titled("Handbuch"));
    EXPECT_EQ(controller->document(), nullptr);
    controller->setLanguage(L::fr);
    controller.reset();
    finish(L::fr, titled("Manuel"));
}

}  // namespace
}  // namespace hv

namespace hv {
namespace {

std::string readSource(const std::string& relative) {
    const char* root = std::getenv("HV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ManualAssets, EnglishAndItalianManualsHaveTheSameKnownSections) {
    const ManualDocument english = parseManualDocument(readSource("assets/i18n/manual/en.json"));
    const ManualDocument italian = parseManualDocument(readSource("assets/i18n/manual/it.json"));
    ASSERT_FALSE(english.sections.empty());
    ASSERT_EQ(english.sections.size(), italian.sections.size());
    for (std::size_t i = 0; i < english.sections.size(); ++i) {
        EXPECT_EQ(english.sections[i].id, italian.sections[i].id);
        EXPECT_EQ(sectionIdForSlug(manualSectionSlug(english.sections[i].id)), english.sections[i].id);
        EXPECT_EQ(english.sections[i].blocks.size(), italian.sections[i].blocks.size());
    }
    EXPECT_EQ(english.labels.size(), italian.labels.size());
}

}  // namespace
}  // namespace hv
