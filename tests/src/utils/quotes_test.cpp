// Coach quotes: the id list, tones, cached pools and the quote of the day.

#include "src/utils/quotes.h"

#include <gtest/gtest.h>

#include <set>

#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(Quotes, IdsAndFaceEntries) {
    EXPECT_TRUE(isQuoteId("fingerWave"));
    EXPECT_FALSE(isQuoteId("oldLockerRoom"));  // retired
    EXPECT_FALSE(isQuoteId(""));
    EXPECT_EQ(quoteFaceSpec("nobody"), nullptr);
    EXPECT_EQ(std::set<std::string>(quoteIds().begin(), quoteIds().end()).size(), quoteIds().size());
    for (const std::string& id : quoteIds()) {
        const QuoteFaceSpec* face = quoteFaceSpec(id);
        ASSERT_NE(face, nullptr) << id;
        // Every speaker can be drawn: a known person, or face parts of its own.
        EXPECT_TRUE(face->person ? quotePerson(*face->person) != nullptr : face->face.has_value()) << id;
    }
}

TEST(Quotes, TonesComeFromTheEntryOrAFictionalPerson) {
    EXPECT_EQ(quoteTone("goodShotBadShot"), QuoteTone::wisdom);
    EXPECT_EQ(quoteTone("neverMissed"), QuoteTone::funny);  // a fictional person without a tone
    EXPECT_EQ(quoteTone("forScience"), std::nullopt);
    EXPECT_EQ(quoteTone("unknown"), std::nullopt);
}

TEST(Quotes, PoolsAreCachedPerSetOfTones) {
    const auto& a = quotePool({QuoteTone::fire, QuoteTone::funny});
    const auto& b = quotePool({QuoteTone::funny, QuoteTone::fire});
    EXPECT_EQ(&a, &b);
    for (const std::string& id : a) {
        const auto tone = quoteTone(id);
        EXPECT_TRUE(tone == QuoteTone::fire || tone == QuoteTone::funny) << id;
    }
    EXPECT_TRUE(std::find(a.begin(), a.end(), "neverMissed") != a.end());
    EXPECT_EQ(&quotePool({}), &quoteIds());
    // In list order.
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), [](const std::string& x, const std::string& y) {
        return std::find(quoteIds().begin(), quoteIds().end(), x) <
               std::find(quoteIds().begin(), quoteIds().end(), y);
    }));
}

TEST(Quotes, QuoteOfTheDayChangesAtMidnightUtcAndCycles) {
    const auto& pool = quotePool({QuoteTone::wisdom});
    ASSERT_GE(pool.size(), 2u);
    const std::int64_t day = 20'454;                         // 2026-01-01
    ui::FakeClock clock(day * 86'400'000 + 86'400'000 - 1);  // the last millisecond of the day
    const std::string today = quoteOfTheDay({QuoteTone::wisdom});
    EXPECT_EQ(today, quoteOfTheDay({QuoteTone::wisdom}, day));
    clock.advance(ui::milliseconds(1));
    EXPECT_NE(quoteOfTheDay({QuoteTone::wisdom}), today);
    EXPECT_EQ(quoteOfTheDay({QuoteTone::wisdom}, day + static_cast<std::int64_t>(pool.size())), today);
    EXPECT_EQ(quoteOfTheDay({QuoteTone::wisdom}, -1), pool.back());
}

}  // namespace
}  // namespace hv
