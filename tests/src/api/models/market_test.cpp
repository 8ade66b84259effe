// Market searches, saved searches, market entries and pages; auctions, bids, quotes and estimates.

#include "edge_case_table.h"
#include "src/api/models/auction.g.h"
#include "src/api/models/market.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(MarketRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"MarketPlayer", R"({"id": "A"})",
         R"({"player": {"id": "", "firstName": "", "lastName": "", "countryId": "", "isUtopian": false, "team": null,
                        "injury": null, "nationalTeam": null, "number": null, "age": 0, "height": 0, "dmi": 0,
                        "overall": 0, "salary": 0, "bestPosition": "", "skinColor": 0, "faceType": 0,
                        "eyebrowType": 0, "eyeType": 0, "mouthType": 0, "noseType": 0, "hairColor": 0,
                        "hairType": 0,
                        "skills": {"driving": 0, "experience": 0, "freeThrow": 0, "gameShape": 0, "handling": 0,
                                   "insideDefense": 0, "insideShot": 0, "jumpRange": 0, "jumpShot": 0,
                                   "outsideDefense": 0, "passing": 0, "potential": 0, "rebound": 0,
                                   "shotBlock": 0, "stamina": 0},
                        "totalSkillPoints": 0, "positionRatings": null, "styles": null},
             "lastBidder": null, "transferProtection": null})"},
        {"MarketPlayerData", R"({"positionRatings": "x"})", R"({"positionRatings": []})"},
        {"MarketPlayerData", R"({"positionRatings": [3, "x", 5]})", R"({"positionRatings": [3, 0, 5]})"},
        {"MarketSearch", R"({"firstBestPositions": "Center", "skills": []})",
         R"({"firstBestPositions": null, "skills": [], "name": "", "injuryStatus": ""})"},
        {"MarketPlayerSkillFilter", R"({"skill": "jumpShot"})",
         R"({"skill": "jumpShot", "value": {"min": null, "max": null}})"},
        {"MarketPlayerFilter", R"({"isOnNationalTeam": "true", "offset": 20.0, "size": "10"})",
         R"({"isOnNationalTeam": null, "offset": 20.0, "size": 10, "teamId": null})"},
        {"TransferEstimateMarket", R"({})", R"({"method": "ComparableSales"})"},
        {"TransferEstimateMarket", R"({"method": null})", R"({"method": "ComparableSales"})"},
        {"TransferEstimateMarket", R"({"method": 3})", R"({"method": "3"})"},
        {"TransferEstimateMarket", R"({"method": ["x"]})", R"({"method": ""})"},
        {"TransferProtection", R"({"currentTier": 2.9, "requiredTier": "3"})",
         R"({"currentTier": 2, "requiredTier": 3})"},
        {"BidHistory", R"({})", R"({"currentBids": [], "previousBids": [], "recentlyFinishedAuctions": []})"},
        {"AuctionWithEligibility", R"({"id": "A"})", R"({"buyerIneligibilities": [], "bids": []})"},
        {"AuctionWithEligibility", R"({"buyerIneligibilities": ["TeamRankTooLow", 3]})",
         R"({"buyerIneligibilities": ["TeamRankTooLow", "3"]})"},
    };
    model_testing::expectFieldCases(cases);
    const ui::Json auction = ui::Json::parse(R"({"id": "A", "startingPrice": 10, "currentPrice": 12.5,
        "maxAutoBidAmount": 20, "bids": [{"teamId": "T", "amount": 12.5}], "salesTaxBasisPoints": 250,
        "buyerIneligibilities": ["TeamRankTooLow"]})");
    EXPECT_EQ(AuctionWithEligibility::fromJson(auction).auction(), Auction::fromJson(auction));
}

TEST(MarketRecords, Writers) {
    expectWritten("MarketPlayerSkillFilter", R"({"skill": "jumpShot"})",
                  R"({"skill": "jumpShot", "value": {"min": null, "max": null}})");
    const ui::Json filter = MarketPlayerFilter().toJson();
    EXPECT_EQ(filter.size(), 22u);
    EXPECT_FALSE(filter.contains("teamId"));
    for (const auto& [key, value] : filter.asObject()) EXPECT_TRUE(value.isNull()) << key;
    const ui::Json withTeam = MarketPlayerFilter({.teamId = "T"}).toJson();
    EXPECT_EQ(withTeam.asObject().members().front().first, "teamId");
    EXPECT_EQ(withTeam.size(), 23u);
    const std::string written =
        TransferEstimateMarket::fromJson(
            ui::Json::parse(R"({"asOf": "D", "method": "Indicative", "firstSaleAt": "F"})"))
            .toJson()
            .dump();
    EXPECT_EQ(
        written,
        R"({"asOf":"D","quality":"","method":"Indicative","median":0,"recentSales":0,"effectiveSales":0,)"
        R"("comparisonLevel":0,"firstSaleAt":"F","lastSaleAt":"","suggestedStartingPrice":0,"canShowPriceAdvisory":false})");
}

TEST(MarketPlayerPage, ReadsAnObjectOrABareList) {
    const MarketPlayerPage page = MarketPlayerPage::fromReply(
        ui::Json::parse(R"({"players": [{"id": "A"}, {"id": "B"}], "totalCount": 12.7})"));
    ASSERT_EQ(page.players().size(), 2u);
    EXPECT_EQ(page.players()[1].id(), "B");
    EXPECT_EQ(page.totalCount(), 12);
    const MarketPlayerPage bare = MarketPlayerPage::fromReply(ui::Json::parse(R"([{"id": "A"}, 3])"));
    ASSERT_EQ(bare.players().size(), 2u);
    EXPECT_EQ(bare.players()[0].id(), "A");
    EXPECT_EQ(bare.players()[1], MarketPlayer());
    EXPECT_EQ(bare.totalCount(), std::nullopt);
    EXPECT_EQ(MarketPlayerPage::fromReply(ui::Json::parse(R"({"players": "x", "totalCount": "NaN"})")),
              MarketPlayerPage());
    EXPECT_EQ(MarketPlayerPage::fromReply(ui::Json::parse("7")), MarketPlayerPage());
}

TEST(MakeBidRequest, WritesTheQuoteOnlyWhenTheBidReliesOnOne) {
    EXPECT_EQ(MakeBidRequest({.amount = 5000, .auctionId = "A", .teamId = "T"}).toJson().dump(),
              R"({"amount":5000,"auctionId":"A","isAutoBid":false,"teamId":"T"})");
    EXPECT_EQ(
        MakeBidRequest({.amount = 5000.0,
                        .auctionId = "A",
                        .isAutoBid = true,
                        .teamId = "T",
                        .revenueRiskReviewed = true,
                        .quotedAmount = JsNum(5000),
                        .quoteFingerprint = "Q1"})
            .toJson()
            .dump(),
        R"({"amount":5000.0,"auctionId":"A","isAutoBid":true,"teamId":"T","revenueRiskReviewed":true,"quoteFingerprint":"Q1","quotedAmount":5000})");
    EXPECT_EQ(ListPlayerRequest({.playerId = "P", .startingPrice = 1000, .durationDays = 3}).toJson().dump(),
              R"({"playerId":"P","startingPrice":1000,"durationDays":3})");
}

TEST(ListingQuote, StrictReaderAcceptsOnlyAWholeRateWithinRange) {
    const std::pair<const char*, std::int64_t> accepted[] = {
        {R"({"canList": true, "salesTaxBasisPoints": 10000})", 10000},
        {R"({"canList": false, "salesTaxBasisPoints": 0, "reason": "SaleLocked"})", 0},
        {R"({"canList": true, "salesTaxBasisPoints": 500.0})", 500},
    };
    for (const auto& [input, points] : accepted) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ListingQuote::fromJson(ui::Json::parse(input)).salesTaxBasisPoints(), points);
    }
    EXPECT_EQ(ListingQuote::fromJson(
                  ui::Json::parse(R"({"canList": false, "salesTaxBasisPoints": 1, "reason": "SaleLocked"})"))
                  .reason(),
              "SaleLocked");
    const char* rejected[] = {
        R"({"canList": true, "salesTaxBasisPoints": 10001})",
        R"({"canList": true, "salesTaxBasisPoints": -1})",
        R"({"canList": true, "salesTaxBasisPoints": 12.5})",
        R"({"canList": true, "salesTaxBasisPoints": "500"})",
        R"({"salesTaxBasisPoints": 500})",
        R"({"canList": "true", "salesTaxBasisPoints": 500})",
        R"({"canList": true})",
        R"(null)",
        R"([true, 500])",
    };
    for (const char* input : rejected) {
        SCOPED_TRACE(input);
        try {
            ListingQuote::fromJson(ui::Json::parse(input));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid listing quote");
        }
    }
}

}  // namespace
}  // namespace hv
