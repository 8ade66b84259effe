// The transfer market and auctions.

#include "src/api/market_api.h"

#include <gtest/gtest.h>

#include "src/api/auction_api.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class MarketApiTest : public EndpointFixture {};

MarketPlayerFilter playerFilter(const char* json) {
    return MarketPlayerFilter::fromJson(Json::parse(json));
}

TEST_F(MarketApiTest, PathsBodiesDroppedReadsAndNotices) {
    const MarketApi market;
    const AuctionApi auctions;
    const MarketStaffFilter coaches({.staffType = "Coach", .salary = NumberRange({.min = JsNum(5)})});
    const auto bid = MakeBidRequest({.amount = JsNum(1000), .auctionId = "a", .teamId = "t"});
    const auto sale = ListPlayerRequest({.playerId = "p", .startingPrice = JsNum(500), .durationDays = 3});
    const std::vector<std::string> auctionAndMarket{"/auction/GetAuction", "/market/GetMarketAds",
                                                    "/market/GetMarketTradeDeadlines",
                                                    "/market/GetSuggestedPlayer"};
    runCases({
        {"suggested player", [&] { return done(market.getSuggestedPlayer("t")); },
         "/market/GetSuggestedPlayer", R"({"teamId":"t"})"},
        {"search: size only", [&] { return done(market.getMarketPlayers(playerFilter(R"({"size":25})"))); },
         "/market/GetMarketPlayers",
         R"({"offset":0,"size":25,"injuryStatus":"Nothing","isOnNationalTeam":false,"sortType":"Asc","orderBy":"AuctionTime"})"},
        {"search: a team",
         [&] { return done(market.getMarketPlayers(playerFilter(R"({"teamId":"t","sortType":"Desc"})"))); },
         "/market/GetMarketPlayers",
         R"({"offset":0,"size":10,"injuryStatus":"Nothing","isOnNationalTeam":false,"sortType":"Desc","orderBy":"AuctionTime","teamId":"t"})"},
        {"staff search", [&] { return done(market.getMarketStaff(coaches)); }, "/market/GetMarketStaff",
         R"({"offset":0,"size":10,"staffType":"Coach","salary":{"min":5,"max":null}})"},
        {"staff auction", [&] { return done(market.getStaffAuction("a", "Coach")); },
         "/market/GetStaffAuction", R"({"auctionId":"a"})"},
        {"saved searches", [&] { return done(market.getMarketSearches()); }, "/market/GetMarketSearches",
         R"({"offset":0,"size":10})"},
        {"save a search",
         [&] {
             return done(market.createMarketSearch(
                 "Guards", playerFilter(R"({"age":{"min":18},"size":5,"teamId":"t"})")));
         },
         "/market/CreateMarketSearch",
         R"({"name":"Guards","currentBid":null,"age":{"min":18,"max":null},"overall":null,"height":null,"experience":null,"gameShape":null,"salary":null,"potential":null,"outsideSkillPoints":null,"insideSkillPoints":null,"totalSkillPoints":null,"injuryStatus":"Nothing","isOnNationalTeam":false,"country":null,"firstBestPosition":null,"firstBestPositions":null,"secondBestPosition":null,"skills":null})"},
        {"delete a search", [&] { return done(market.deleteMarketSearch("s")); },
         "/market/DeleteMarketSearch", R"({"searchId":"s","id":"s"})"},
        {"search alerts", [&] { return done(market.setMarketSearchAlerts("s", true)); },
         "/market/SetMarketSearchAlerts", R"({"searchId":"s","enabled":true})"},
        {"trade deadlines", [&] { return done(market.getMarketTradeDeadlines()); },
         "/market/GetMarketTradeDeadlines", nullptr},
        {"ads", [&] { return done(market.getMarketAds()); }, "/market/GetMarketAds", nullptr},
        {"one search", [&] { return done(market.getMarketSearch("s")); }, "/market/GetMarketSearch",
         R"({"searchId":"s","id":"s"})"},
        {"bid",
         [&] { return done(auctions.makeBid(bid)); },
         "/auction/MakeBid",
         R"({"amount":1000,"auctionId":"a","isAutoBid":false,"teamId":"t"})",
         {"/auction/GetAuction", "/economy/GetSummary", "/market/GetSuggestedPlayer"},
         {"economy"}},
        {"list a player",
         [&] { return done(auctions.listPlayer(sale)); },
         "/auction/ListPlayer",
         R"({"playerId":"p","startingPrice":500,"durationDays":3})",
         {"/auction/GetAuction", "/economy/GetSummary", "/market/GetMarketAds",
          "/market/GetMarketTradeDeadlines", "/market/GetSuggestedPlayer", "/player/GetPlayer"},
         {"economy", "player:p:updated"}},
        {"market qualification", [&] { return done(auctions.completeMarketQualification("t", 2, "B")); },
         "/auction/CompleteMarketQualification", R"({"teamId":"t","tier":2,"answer":"B"})", auctionAndMarket},
        {"can bid", [&] { return done(auctions.canMakeBid("a", "t")); }, "/auction/CanMakeBid",
         R"({"auctionId":"a","teamId":"t"})"},
        {"can bid 0", [&] { return done(auctions.canMakeBid("a", "t", JsNum(0))); }, "/auction/CanMakeBid",
         R"({"auctionId":"a","teamId":"t","amount":0})"},
        {"auction", [&] { return done(auctions.getAuction("a")); }, "/auction/GetAuction",
         R"({"auctionId":"a"})"},
        {"player auction", [&] { return done(auctions.getPlayerAuction("p")); }, "/auction/GetPlayerAuction",
         R"({"playerId":"p"})"},
        {"listing quote",
         [&] { return done(auctions.getListingQuote("p", 3)); },
         "/auction/GetListingQuote",
         R"({"playerId":"p","durationDays":3})",
         {},
         {},
         R"({"response":{"canList":true,"salesTaxBasisPoints":500,"fees":[]}})"},
    });
}

TEST_F(MarketApiTest, ReplyRules) {
    const MarketApi market;
    const AuctionApi auctions;
    answer(200, R"({"response":[1]})");
    EXPECT_FALSE(await(market.getSuggestedPlayer("t")).has_value());
    answer(200, R"({"response":[{"message":"m"}]})");  // a bare list is the list
    EXPECT_EQ(await(market.getMarketAds()).size(), 1u);
    answer(200, R"({"response":{"staff":[{"id":"s1"},{"id":"s2"}]}})");
    EXPECT_EQ(await(market.getMarketStaff(MarketStaffFilter())).size(), 2u);
    answer(200, R"({"response":"12.9"})");
    EXPECT_EQ(await(auctions.completeMarketQualification("t", 1, "A")), 12);
    answer(200, R"({"response":"x"})");
    EXPECT_EQ(await(auctions.completeMarketQualification("t", 1, "A")), 0);
    answer(200, R"({"response":42})");
    EXPECT_EQ(await(auctions.makeBid(MakeBidRequest())), "42");
}

TEST_F(MarketApiTest, ReadsSharedForcedAndHeld) {
    const AuctionApi auctions;
    hold();
    auto a = auctions.getPlayerAuction("p");
    auto b = auctions.getPlayerAuction("p");
    auto q1 = auctions.getListingQuote("p", 3);
    auto q2 = auctions.getListingQuote("p", 3);
    flush();
    EXPECT_EQ(http->pending().size(), 3u);  // the auction once, the quote every time
    for (const auto& exchange : http->pending())
        exchange->reply(200, R"({"response":{"canList":true,"salesTaxBasisPoints":1}})");
    await(a);
    await(b);
    await(q1);
    await(q2);

    // Trade deadlines are held until the next one has passed.
    const MarketApi market;
    const std::string past = formatIsoUtc(clock.nowMs() - 1000);
    const std::string soon = formatIsoUtc(clock.nowMs() + 60'000);
    answer(200, R"({"response":{"deadlines":[{"type":"A","deadline":")" + past + R"("},{"type":"B"}]}})");
    await(market.getMarketTradeDeadlines());
    await(market.getMarketTradeDeadlines());
    EXPECT_EQ(http->requestCount(), 5u);  // every deadline is past: nothing held
    answer(200, R"({"response":{"deadlines":[{"type":"A","deadline":")" + soon +
                    R"("},{"type":"B","deadline":"x"}]}})");
    EXPECT_EQ(await(market.getMarketTradeDeadlines()).size(), 2u);
    await(market.getMarketTradeDeadlines());
    EXPECT_EQ(http->requestCount(), 6u);
    clock.advance(ui::seconds(61));
    const std::string later = formatIsoUtc(clock.nowMs() + 60'000);
    answer(200, R"({"response":{"deadlines":[{"type":"A","deadline":")" + later + R"("}]}})");
    await(market.getMarketTradeDeadlines());
    EXPECT_EQ(http->requestCount(), 7u);
    // a bid drops the suggested player but keeps the deadlines
    answer(200, R"({"response":"ok"})");
    await(auctions.makeBid(MakeBidRequest()));
    await(market.getMarketTradeDeadlines());
    EXPECT_EQ(http->requestCount(), 8u);
}

// The staff market, as a server that pages correctly, one that ignores the offset and one that never
// runs out of entries.
class StaffAuctionSearch : public MarketApiTest {
protected:
    int pages = 0;
    void market(std::function<Json(std::int64_t offset)> page, int directStatus = 404) {
        http->setResponder([this, page,
                            directStatus](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            if (request.url.ends_with("/GetStaffAuction"))
                return ui::HttpResponse{.status = directStatus, .bytes = ""};
            ++pages;
            const Json body = Json::parse(std::get<std::string>(request.body));
            EXPECT_EQ(body["staffType"], Json("Coach"));
            EXPECT_EQ(body["size"], Json(10));
            return ui::HttpResponse{
                .status = 200,
                .bytes = Json::object({{"response", Json::object({{"staff", page(body["offset"].asInt())}})}})
                             .dump()};
        });
    }
    static Json entries(std::int64_t from, std::int64_t count) {
        ui::JsonArray list;
        for (std::int64_t i = from; i < from + count; ++i)
            list.push_back(Json::object({{"id", "s" + std::to_string(i)}}));
        return Json(std::move(list));
    }
};

TEST_F(StaffAuctionSearch, SearchesTheMarketPageByPageAfterA404) {
    const MarketApi api;
    market([](std::int64_t offset) { return entries(offset, std::min<std::int64_t>(10, 23 - offset)); });
    EXPECT_EQ(await(api.getStaffAuction("s14", "Coach")).id(), "s14");
    EXPECT_EQ(pages, 2);
    pages = 0;
    const auto missing = failureOf(api.getStaffAuction("zz", "Coach"));
    EXPECT_EQ(errorAs<ApiHttpError>(missing)->status(), 404);
    EXPECT_EQ(pages, 3);  // offsets 0, 10 and 20, the last one short
    pages = 0;
    EXPECT_EQ(errorAs<ApiHttpError>(failureOf(api.getStaffAuction("s1", std::nullopt)))->status(), 404);
    market([](std::int64_t) { return entries(0, 10); }, 500);
    EXPECT_EQ(errorAs<ApiHttpError>(failureOf(api.getStaffAuction("s1", "Coach")))->status(), 500);
    EXPECT_EQ(pages, 0);
}

// Paging until a short page never ends against a server that ignores the offset.
TEST_F(StaffAuctionSearch, StopsWhenAPageBringsNothingNewAndAfterThePageCap) {
    const MarketApi api;
    market([](std::int64_t) { return entries(0, 10); });
    EXPECT_EQ(errorAs<ApiHttpError>(failureOf(api.getStaffAuction("zz", "Coach")))->status(), 404);
    EXPECT_EQ(pages, 2);
    pages = 0;
    market(
        [n = 0](std::int64_t) mutable { return entries(10 * n++ + 1000, 10); });  // always full, always new
    EXPECT_EQ(errorAs<ApiHttpError>(failureOf(api.getStaffAuction("zz", "Coach")))->status(), 404);
    EXPECT_EQ(pages, MarketApi::staffSearchPageCap);
}

TEST_F(MarketApiTest, ASaleDropsItsReadsBeforeTellingTheListeners) {
    const AuctionApi auctions;
    seedProbes();
    std::vector<std::string> droppedWhenTold;
    record(listenEconomyChanges([&] { droppedWhenTold = droppedProbes(); }));
    answer(200, R"({"response":{"id":"x"}})");
    await(auctions.listPlayer(ListPlayerRequest({.playerId = "p"})));
    EXPECT_EQ(droppedWhenTold,
              (std::vector<std::string>{"/auction/GetAuction", "/economy/GetSummary", "/market/GetMarketAds",
                                        "/market/GetMarketTradeDeadlines", "/market/GetSuggestedPlayer",
                                        "/player/GetPlayer"}));
}

}  // namespace
}  // namespace hv::testing
