// Reading and printing dates like the browser runtime, in zones east and west of Greenwich.

#include "src/utils/js_date.h"

#include <gtest/gtest.h>

#include "src/utils/time_zone_scope.h"

namespace hv {
namespace {

using testing::TimeZoneScope;

constexpr std::int64_t day = 86'400'000;

TEST(ParseJsDate, FormsWithZoneOrWithoutTimeAreTheSameEverywhere) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"1970-01-01", 0},
        {"1970", 0},
        {"1970-02", 31 * day},
        {"1970-01-02T00:00:00Z", day},
        {"1970-01-01T00:00:00.123456Z", 123},
        {"1970-01-01T00:00:00.5Z", 500},
        {"1970-01-01t01:00z", 3'600'000},
        {"1970-01-01 01:00:00+01:00", 0},
        {"1970-01-01T01:00:00+0100", 0},
        {"1970-01-01T00:00:00-05:30", 19'800'000},
        {"1970-01-01Z", 0},
        {"1970-01-01+01:00", -3'600'000},
        {"1970-01-01T24:00:00Z", day},
        {"1970-01-01T24:00:00.0000Z", day},
        {"2021-02-31T00:00:00Z", 1614729600000},  // rolls over into March, as the browser does
        {"+002021-01-01T00:00:00Z", 1609459200000},
        {"-000001-01-01T00:00:00Z", -62198755200000},
        {"+275760-09-13T00:00:00Z", 8'640'000'000'000'000},
    };
    for (const char* zone : {testing::westZone, testing::eastZone, "UTC0"}) {
        TimeZoneScope tz(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.text);
            EXPECT_EQ(parseJsDate(c.text), c.expected);
        }
    }
}

TEST(ParseJsDate, RejectsOtherForms) {
    for (const char* text : {"",
                             "2020-1-01",
                             "20-01-01",
                             "2020-01-01T",
                             "2020-01-01T1:00",
                             "2020-01-01T10",
                             "2020-13-01",
                             "2020-00-10",
                             "2020-01-32",
                             "2020-01-00",
                             "2020-01-01T25:00",
                             "2020-01-01T24:00:01",
                             "2020-01-01T24:00:00.001Z",
                             "2020-01-01T24:00:00.0001Z",  // past the milliseconds, still not midnight
                             "2020-01-01T10:60",
                             "2020-01-01T10:00:60",
                             "2020-01-01T10:00:00.",
                             "2020-01-01T10:00+24:00",
                             "2020-01-01T10:00+05:60",
                             "2020-01-01T10:00+05",
                             "-000000-01-01",
                             "+275760-09-13T00:00:00.001Z",
                             "2020-01-01x",
                             " 2020-01-01",
                             "2020/01/01"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseJsDate(text), std::nullopt);
    }
}

TEST(ParseJsDate, DateAndTimeWithoutZoneIsLocal) {
    {
        TimeZoneScope tz(testing::westZone);
        EXPECT_EQ(parseJsDate("1970-01-01T00:00"), 5 * 3'600'000);
        // Summer time: UTC-4.
        EXPECT_EQ(parseJsDate("2021-07-01T12:00:00"), parseJsDate("2021-07-01T16:00:00Z"));
        // 02:30 does not exist on 14 March 2021: read with the offset before the change (UTC-5).
        EXPECT_EQ(parseJsDate("2021-03-14T02:30:00"), parseJsDate("2021-03-14T07:30:00Z"));
        // 01:30 occurs twice on 7 November 2021: the earlier one (UTC-4).
        EXPECT_EQ(parseJsDate("2021-11-07T01:30:00"), parseJsDate("2021-11-07T05:30:00Z"));
    }
    {
        TimeZoneScope tz(testing::eastZone);
        EXPECT_EQ(parseJsDate("1970-01-01T09:00:00"), 0);
    }
}

TEST(JsDate, PrintsAndSplitsInstants) {
    EXPECT_EQ(formatIsoUtc(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(formatIsoUtc(-1), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(formatIsoUtc(8'640'000'000'000'000), "+275760-09-13T00:00:00.000Z");
    EXPECT_EQ(formatIsoUtc(-62198755200000), "-000001-01-01T00:00:00.000Z");
    const std::int64_t instant = *parseJsDate("2026-05-01T00:00:00Z");
    {
        TimeZoneScope tz(testing::westZone);
        EXPECT_EQ(localDateKey(instant), "2026-04-30");
        EXPECT_EQ(localOffsetMs(instant), -4 * 3'600'000);
    }
    {
        TimeZoneScope tz(testing::eastZone);
        EXPECT_EQ(localDateKey(instant), "2026-05-01");
        EXPECT_EQ(localParts(instant).hour, 9);
    }
    EXPECT_EQ(utcDateKey(instant), "2026-05-01");
    EXPECT_EQ(utcMsFromParts(2026, 13, 1), *parseJsDate("2027-01-01"));
    EXPECT_EQ(utcMsFromParts(2026, 3, 0), *parseJsDate("2026-02-28"));
}

TEST(ParseJsDate, ServerTextsOfTheSpring) {
    TimeZoneScope tz(testing::eastZone);
    EXPECT_EQ(parseJsDate("2024-03-01"), 1709251200000);
    EXPECT_EQ(parseJsDate("2024-03-01T00:00Z"), 1709251200000);
    EXPECT_EQ(parseJsDate("2024-03-01T00:00"), 1709251200000 - 9 * 3'600'000);
    EXPECT_EQ(parseJsDate("2024-03-01T10:00:00+01:00"), 1709251200000 + 9 * 3'600'000);
    EXPECT_EQ(parseJsDate("2024-03-01T10:00:00+0100"), 1709251200000 + 9 * 3'600'000);
    EXPECT_EQ(parseJsDate("2024-03-01T10:00:00-05:30"), 1709251200000 + 15 * 3'600'000 + 30 * 60'000);
    EXPECT_EQ(parseJsDate("2024-03-01T10:00:00.1234Z"), 1709251200000 + 10 * 3'600'000 + 123);
    EXPECT_EQ(parseJsDate("2024-03-01T24:00:00Z"), 1709251200000 + day);
    EXPECT_EQ(parseJsDate("2024"), parseJsDate("2024-01-01"));
    EXPECT_EQ(parseJsDate("2024-05"), parseJsDate("2024-05-01T00:00:00Z"));
    EXPECT_EQ(parseJsDate("2024-05T10:00Z"), parseJsDate("2024-05-01T10:00:00Z"));
}

TEST(CivilDateToIsoTimestamp, MidnightInUtcOrLocalTime) {
    struct Case {
        const char* zone;
        const char* text;
        bool utc;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"UTC0", "2024-01-15", true, "2024-01-15T00:00:00.000Z"},
        {testing::eastZone, "2024-01-15", true, "2024-01-15T00:00:00.000Z"},
        {"CET-1", "2024-03-01", false, "2024-02-29T23:00:00.000Z"},
        {testing::westZone, "2024-03-01", false, "2024-03-01T05:00:00.000Z"},
        {testing::westZone, "2024-07-01", false, "2024-07-01T04:00:00.000Z"},
        {"UTC0", "0100-01-01", true, "0100-01-01T00:00:00.000Z"},
        {"UTC0", "9999-12-31", false, "9999-12-31T00:00:00.000Z"},
        {"UTC0", "2023-02-30", true, std::nullopt},
        {"CET-1", "2023-02-30", false, std::nullopt},
        {"UTC0", "2024-02-29", true, "2024-02-29T00:00:00.000Z"},
        {"UTC0", "2024-13-01", true, std::nullopt},
        {"UTC0", "2024-00-10", true, std::nullopt},
        {"UTC0", "2024-01-00", true, std::nullopt},
        {"UTC0", "0099-01-01", true, std::nullopt},
        {"UTC0", "2024-1-15", true, std::nullopt},
        {"UTC0", "2024-01-15T00:00", true, std::nullopt},
        {"UTC0", " 2024-01-15", true, std::nullopt},
        {"UTC0", "", true, std::nullopt},
    };
    for (const Case& c : cases) {
        TimeZoneScope tz(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        EXPECT_EQ(civilDateToIsoTimestamp(c.text, c.utc), c.expected);
    }
}

}  // namespace
}  // namespace hv
