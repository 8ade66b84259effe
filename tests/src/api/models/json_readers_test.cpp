// The lenient field readers, input kind by input kind.

#include "src/api/models/json_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hv {
namespace {

using ui::Json;

Json parse(const char* text) {
    return Json::parse(text);
}

TEST(JsonReaders, StringReadersTakeTextOfNumbersAndBooleans) {
    struct Case {
        const char* input;
        std::optional<std::string> orNull;
    };
    const Case cases[] = {
        {"null", std::nullopt},
        {"\"\"", ""},
        {"\"x\"", "x"},
        {"3", "3"},
        {"3.0", "3.0"},
        {"2.5", "2.5"},
        {"-0.0", "-0.0"},
        {"1e21", "1e+21"},
        {"false", "false"},
        {"true", "true"},
        {"[]", std::nullopt},
        {"{\"a\": 1}", std::nullopt},
        {"12345678901234567890", "12345678901234567000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(jsonStringOrNull(parse(c.input)), c.orNull);
        EXPECT_EQ(jsonString(parse(c.input), "fb"), c.orNull.value_or("fb"));
    }
    EXPECT_EQ(jsonString(Json()), "");
}

TEST(JsonReaders, NumberReadersKeepTheKindThatWasSent) {
    struct Case {
        const char* input;
        std::optional<JsNum> expected;
        bool isInt = false;
    };
    const Case cases[] = {
        {"null", std::nullopt},
        {"7", JsNum(7), true},
        {"7.0", JsNum(7.0), false},
        {"2.5", JsNum(2.5), false},
        {"\"2\"", JsNum(2), true},
        {"\" 42 \"", JsNum(42), true},
        {"\"+42\"", JsNum(42), true},
        {"\"-0x1F\"", JsNum(-31), true},
        {"\"0x1f\"", JsNum(31), true},
        {"\"3.5\"", JsNum(3.5), false},
        {"\"1e3\"", JsNum(1000.0), false},
        {"\".5\"", JsNum(0.5), false},
        {"\"5.\"", JsNum(5.0), false},
        {"\"-Infinity\"", JsNum(-std::numeric_limits<double>::infinity()), false},
        {"\"99999999999999999999\"", JsNum(1e20), false},
        {"\"12abc\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"   \"", std::nullopt},
        {"\"0x\"", std::nullopt},
        {"\"1e\"", std::nullopt},
        {"\"inf\"", std::nullopt},
        {"\"nan\"", std::nullopt},
        {"true", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto n = jsonNumOrNull(parse(c.input));
        ASSERT_EQ(n.has_value(), c.expected.has_value());
        if (!n) {
            EXPECT_EQ(jsonNum(parse(c.input), JsNum(9)), JsNum(9));
            continue;
        }
        EXPECT_EQ(*n, *c.expected);
        EXPECT_EQ(n->isInt(), c.isInt);
        EXPECT_EQ(jsonNum(parse(c.input)), *c.expected);
    }
    // NaN text gives NaN, which still equals itself as a number value.
    const JsNum nan = jsonNum(parse("\"NaN\""));
    EXPECT_TRUE(std::isnan(nan.toDouble()));
    // Unicode white space around a number is trimmed as well.
    EXPECT_EQ(jsonNumOrNull(Json("\xC2\xA0"
                                 "8\xE2\x80\x89")),
              JsNum(8));
}

TEST(JsonReaders, IntReadersTruncateTowardZero) {
    struct Case {
        const char* input;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"\"7\"", 7},
        {"7", 7},
        {"7.0", 7},
        {"7.9", 7},
        {"-7.9", -7},
        {"\"12.6\"", 12},
        {"\"0x1F\"", 31},
        {"1e300", INT64_MAX},
        {"-1e300", INT64_MIN},
        {"true", std::nullopt},
        {"\"seven\"", std::nullopt},
        {"[]", std::nullopt},
        {"{}", std::nullopt},
        {"\"NaN\"", std::nullopt},
        {"\"Infinity\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(jsonIntOrNull(parse(c.input)), c.expected);
        EXPECT_EQ(jsonInt(parse(c.input), -5), c.expected.value_or(-5));
    }
}

TEST(JsonReaders, BoolTakesOnlyBooleans) {
    EXPECT_TRUE(jsonBool(Json(true)));
    EXPECT_FALSE(jsonBool(Json(false), true));
    for (const char* input : {"\"true\"", "\"1\"", "1", "null", "[]", "{}"}) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(jsonBool(parse(input)));
        EXPECT_TRUE(jsonBool(parse(input), true));
        EXPECT_EQ(jsonBoolOrNull(parse(input)), std::nullopt);
    }
}

TEST(JsonReaders, MapIsTheObjectItselfOrASharedEmptyOne) {
    const Json object = parse("{\"a\": 1}");
    EXPECT_EQ(&jsonMap(object), &object.asObject());
    const ui::JsonObject& fromList = jsonMap(parse("[{\"a\": 1}]"));
    EXPECT_TRUE(fromList.empty());
    EXPECT_EQ(&fromList, &jsonMap(Json()));
    EXPECT_EQ(&fromList, &jsonMap(Json("x")));
}

TEST(JsonReaders, ObjectAndListReaders) {
    int calls = 0;
    auto reader = [&](const Json& v) {
        ++calls;
        return jsonInt(v["n"]);
    };
    EXPECT_EQ(jsonObject(parse("{\"n\": 3}"), reader), 3);
    EXPECT_EQ(jsonObject(parse("[{\"n\": 3}]"), reader), std::nullopt);
    EXPECT_EQ(jsonObject(Json(), reader), std::nullopt);
    EXPECT_EQ(calls, 1);

    // Elements are not filtered: the element reader sees nulls and other kinds as they come.
    const auto list = jsonList(parse("[{\"n\": 1}, null, 5, {\"n\": \"2\"}]"), reader);
    EXPECT_EQ(list, (std::vector<std::int64_t>{1, 0, 0, 2}));
    EXPECT_TRUE(jsonList(parse("{\"n\": 1}"), reader).empty());
    EXPECT_EQ(jsonListOrNull(parse("{\"n\": 1}"), reader), std::nullopt);
    EXPECT_EQ(jsonListOrNull(parse("[]"), reader), std::vector<std::int64_t>{});
}

TEST(JsonReaders, ListRuleAndNullFilter) {
    auto text = [](const Json& v) { return jsonString(v); };
    EXPECT_EQ(readJsonListOf(parse("[1, \"a\"]"), "items", text), (std::vector<std::string>{"1", "a"}));
    EXPECT_EQ(readJsonListOf(parse("{\"items\": [true]}"), "items", text), std::vector<std::string>{"true"});
    EXPECT_TRUE(readJsonListOf(parse("{\"items\": 3}"), "items", text).empty());
    EXPECT_TRUE(readJsonListOf(parse("\"x\""), "items", text).empty());

    const ui::JsonObject kept =
        withoutNullValues(parse("{\"a\": null, \"b\": 0, \"c\": null, \"d\": false}").asObject());
    EXPECT_EQ(Json(kept).dump(), "{\"b\":0,\"d\":false}");
}

TEST(JsNum, WritesBackAsTheKindItWasAndComparesByValue) {
    EXPECT_EQ(JsNum(7).toJson().dump(), "7");
    EXPECT_EQ(JsNum(7.0).toJson().dump(), "7.0");
    EXPECT_EQ(JsNum(7), JsNum(7.0));
    EXPECT_EQ(JsNum(7).hash(), JsNum(7.0).hash());
    EXPECT_NE(JsNum(7), JsNum(7.5));
    EXPECT_NE(JsNum(INT64_MAX), JsNum(9223372036854775808.0));
    EXPECT_EQ(JsNum(std::nan("")), JsNum(std::nan("")));
    EXPECT_EQ(JsNum(2.5).toString(), "2.5");
    EXPECT_EQ(JsNum(-7.9).toInt(), -7);
}

}  // namespace
}  // namespace hv
