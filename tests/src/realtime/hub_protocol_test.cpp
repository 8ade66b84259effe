// Record framing and the texts the client writes.

#include "src/realtime/hub_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hv {
namespace {

constexpr char RS = kHubRecordSeparator;

TEST(HubRecordBuffer, HandsOutCompleteRecordsOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::vector<std::string> records;
        std::size_t left;  // bytes still waiting
    };
    const std::string a = "{\"a\":1}";
    const std::string b = "{\"b\":2}";
    const std::vector<Case> cases = {
        {"two in one frame", {a + RS + b + RS}, {a, b}, 0},
        {"split over three frames", {a.substr(0, 2), a.substr(2, 3), a.substr(5) + RS}, {a}, 0},
        {"only separators", {std::string(4, RS)}, {}, 0},
        {"tail waits", {a + RS + "{\"b\""}, {a}, 4},
        {"tail completes", {a + RS + "{\"b\"", ":2}" + std::string(1, RS)}, {a, b}, 0},
        {"empty pieces skipped", {std::string(1, RS) + a + RS + RS + b + RS}, {a, b}, 0},
    };
    for (const Case& c : cases) {
        HubRecordBuffer buffer;
        std::vector<std::string> records;
        for (const auto& frame : c.frames) {
            buffer.feed(frame, [&](std::string_view record) {
                records.emplace_back(record);
                return true;
            });
        }
        EXPECT_EQ(records, c.records) << c.name;
        EXPECT_EQ(buffer.pendingSize(), c.left) << c.name;
    }
}

TEST(HubRecordBuffer, ARecordOrWaitingTextPastTheLimitEmptiesTheBuffer) {
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::vector<std::string> records;
        bool fits;  // what the last feed answers
    };
    const std::vector<Case> cases = {
        {"exactly the limit over two frames", {"12345", "678" + std::string(1, RS)}, {"12345678"}, true},
        {"exactly the limit waiting", {"12345", "678"}, {}, true},
        {"waiting text one byte over", {"12345", "6789"}, {}, false},
        {"a record completed one byte over", {"12345", "6789" + std::string(1, RS)}, {}, false},
        {"a record inside one frame over", {"a" + std::string(1, RS) + "123456789" + RS}, {"a"}, false},
        {"a tail over", {"a" + std::string(1, RS) + "123456789"}, {"a"}, false},
    };
    for (const Case& c : cases) {
        HubRecordBuffer buffer(8);
        std::vector<std::string> records;
        bool fits = true;
        for (const auto& frame : c.frames) {
            fits = buffer.feed(frame, [&](std::string_view record) {
                records.emplace_back(record);
                return true;
            });
        }
        EXPECT_EQ(records, c.records) << c.name;
        EXPECT_EQ(fits, c.fits) << c.name;
        if (!fits) {
            EXPECT_EQ(buffer.pendingSize(), 0u) << c.name;
        }
    }
}

TEST(HubRecordBuffer, ACallbackCanDropTheRestOfTheFrame) {
    HubRecordBuffer buffer;
    std::vector<std::string> records;
    buffer.feed("{\"a\"", [](std::string_view) { return true; });
    auto feedOne = [&](std::string_view text) {
        buffer.feed(text, [&](std::string_view record) {
            records.emplace_back(record);
            buffer.clear();  // as a restart of the connection does
            return false;
        });
    };
    feedOne(std::string(":1}") + RS + "{\"b\":2}" + RS + "{\"c\"");
    EXPECT_EQ(records, (std::vector<std::string>{"{\"a\":1}"}));
    EXPECT_EQ(buffer.pendingSize(), 0u);
}

TEST(HubProtocolTexts, WrittenCompactlyInMemberOrder) {
    EXPECT_EQ(hubHandshakeRequest(), std::string(R"({"protocol":"json","version":1})") + RS);
    EXPECT_EQ(hubPingRecord(), std::string(R"({"type":6})") + RS);
    EXPECT_EQ(
        hubInvocationRecord("12", "Say \"hi\"", {ui::Json(7.0), ui::Json::object({{"k", nullptr}})}),
        std::string(R"({"type":1,"invocationId":"12","target":"Say \"hi\"","arguments":[7.0,{"k":null}]})") +
            RS);
    EXPECT_THROW(hubInvocationRecord("0", "Bad", {ui::Json(std::nan(""))}), ui::JsonTypeError);

    EXPECT_TRUE(readHubHandshake("{}").ok);
    EXPECT_TRUE(readHubHandshake(R"({"error":null,"extra":1})").ok);
    EXPECT_EQ(readHubHandshake(R"({"error":{"code":3}})").error, R"({"code":3})");
    EXPECT_TRUE(readHubHandshake("\"{}\"").invalid);
    EXPECT_EQ(hubMessageType(ui::Json::parse(R"({"type":1.0})")), 1);
    EXPECT_EQ(hubMessageType(ui::Json::parse(R"({"type":1.5})")), std::nullopt);
    EXPECT_EQ(hubMessageType(ui::Json::parse(R"({"type":"1"})")), std::nullopt);
}

}  // namespace
}  // namespace hv
