#include "src/api/endpoint_support.h"

#include <gtest/gtest.h>

#include "src/api/models/json_readers.h"
#include "tests/src/api/api_test_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class EndpointSupportTest : public ApiFixture {};

TEST_F(EndpointSupportTest, StatisticsFallbackOnlyForStatsUnavailable) {
    answer(400, R"({"error":{"code":"StatsUnavailable"}})");
    auto empty = orWhenStatsUnavailable(client->post<std::int64_t>("/team/GetStats"), std::int64_t{-1});
    EXPECT_EQ(await(empty), -1);
    answer(400, R"({"error":{"code":"TeamIdInvalid"}})");
    auto failed = orWhenStatsUnavailable(client->post<std::int64_t>("/team/GetStats"), std::int64_t{-1});
    const auto error = failureOf(failed);
    EXPECT_EQ(errorAs<ApiError>(error)->code(), "TeamIdInvalid");
}

TEST_F(EndpointSupportTest, DecoderVariantsOfTheReply) {
    answer(200, R"({"response":null})");
    // optional object: null gives no record, not an error
    auto optional = client->post<std::optional<std::int64_t>>(
        "/tactic/GetMatchTactic", {.decode = [](const Json& value) {
            return jsonObject(value, [](const Json& object) { return jsonInt(object["id"]); });
        }});
    EXPECT_FALSE(await(optional).has_value());
    // a list in a member: a missing member gives an empty list
    auto list = client->post<std::vector<std::string>>(
        "/team/GetNationalTeamRecords", {.decode = [](const Json& value) {
            return jsonList(jsonMap(value)["records"], [](const Json& item) { return jsonString(item); });
        }});
    EXPECT_TRUE(await(list).empty());
    // raw map: anything but an object fails the call
    auto raw = client->post<ui::JsonObject>("/mobilepush/GetMatch", {.decode = &rawObjectOf});
    EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(raw)), nullptr);
    // a write without result
    auto write = client->post<void>("/team/AddHallOfFamePlayer", {.body = Json::object({{"teamId", "t"}})});
    await(write);

    ui::JsonObject body;
    putIfPresent(body, "sort", std::optional<std::string>());
    putIfPresent(body, "offset", std::optional<std::int64_t>(30));
    EXPECT_EQ(Json(body).dump(), R"({"offset":30})");
}

}  // namespace
}  // namespace hv::testing
