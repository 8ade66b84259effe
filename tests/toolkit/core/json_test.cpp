#include "toolkit/core/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using ui::Json;
using ui::JsonArray;
using ui::JsonFormatError;
using ui::JsonObject;
using ui::JsonTypeError;

// A lone surrogate escape makes simdjson refuse the text, so a document that starts with one is read by
// the fallback reader; every reading test runs through both readers this way.
Json parseBothWays(const std::string& text, Json* fallback) {
    const Json slow = Json::parse("[\"\\udc00\"," + text + "]");
    *fallback = slow.at(1);
    return Json::parse(text);
}

struct NumberCase {
    const char* text;
    Json::Kind kind;
    double value;  // compared exactly, sign of zero included
    std::int64_t integer;
    const char* written;
};

TEST(JsonParse, NumbersKeepTheirKindAndWriteBackAsTheServerRuntimeDoes) {
    constexpr auto I = Json::Kind::integer;
    constexpr auto D = Json::Kind::number;
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {"7", I, 0, 7, "7"},
        {"7.0", D, 7.0, 0, "7.0"},
        {"-0", I, 0, 0, "0"},
        {"-0.0", D, -0.0, 0, "-0.0"},
        {"1E2", D, 100.0, 0, "100.0"},
        {"0.1", D, 0.1, 0, "0.1"},
        {"1.5e-7", D, 1.5e-7, 0, "1.5e-7"},
        {"9007199254740993", I, 0, 9007199254740993, "9007199254740993"},
        {"9223372036854775807", I, 0, std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {"-9223372036854775808", I, 0, std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        // Beyond the signed 64-bit range: doubles, 2^63 itself included.
        {"9223372036854775808", D, 0x1p63, 0, "9223372036854776000.0"},
        {"-9223372036854775809", D, -0x1p63, 0, "-9223372036854776000.0"},
        {"18446744073709551615", D, 0x1p64, 0, "18446744073709552000.0"},
        {"18446744073709551616", D, 0x1p64, 0, "18446744073709552000.0"},
        {"123456789012345678901234567890", D, 1.2345678901234568e29, 0, "1.2345678901234568e+29"},
        {"1e-400", D, 0.0, 0, "0.0"},
        {"-1e-400", D, -0.0, 0, "-0.0"},
        // The runtime reads an overflowing number as infinity; it cannot be written back.
        {"1e400", D, inf, 0, nullptr},
        {"-1e400", D, -inf, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Json slow;
        const Json fast = parseBothWays(c.text, &slow);
        for (const Json* j : std::initializer_list<const Json*>{&fast, &slow}) {
            ASSERT_EQ(j->kind(), c.kind);
            if (c.kind == I) {
                EXPECT_EQ(j->asInt(), c.integer);
            } else {
                EXPECT_EQ(j->asDouble(), c.value);
                EXPECT_EQ(std::signbit(j->asDouble()), std::signbit(c.value));
            }
            if (c.written) {
                EXPECT_EQ(j->dump(), c.written);
            } else {
                EXPECT_THROW(j->dump(), JsonTypeError);
            }
        }
    }
}

TEST(JsonParse, StringEscapesAndSurrogatesDecodeToUtf8) {
    const struct {
        const char* text;
        std::string decoded;
    } cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00e9\u00C9x\u0000y")", std::string("\xc3\xa9\xc3\x89x\0y", 7)},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {"\"h\xc3\xa9llo \xf0\x9f\x98\x80\"", "h\xc3\xa9llo \xf0\x9f\x98\x80"},
        // The runtime keeps a lone surrogate, which has no UTF-8 form; it becomes U+FFFD here.
        {R"("\ud800")", "\xef\xbf\xbd"},
        {R"("\udc00")", "\xef\xbf\xbd"},
        {R"("a\ud800\u0041")",
         "a\xef\xbf\xbd"
         "A"},
        {R"("\ud800\ud83d\ude00")", "\xef\xbf\xbd\xf0\x9f\x98\x80"},
        {R"("\ude00\ud83d")", "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Json slow;
        const Json fast = parseBothWays(c.text, &slow);
        EXPECT_EQ(fast.asString(), c.decoded);
        EXPECT_EQ(slow.asString(), c.decoded);
    }
}

TEST(JsonParse, RepeatedKeysKeepTheFirstPlaceAndTakeTheLastValue) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"({"b":1,"a":2,"b":{"x":1},"c":3,"b":true})", R"({"b":true,"a":2,"c":3})"},
        {R"({"":1,"":2})", R"({"":2})"},
        {R"({"\u0061":1,"a":2})", R"({"a":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Json slow;
        const Json fast = parseBothWays(c.text, &slow);
        EXPECT_EQ(fast.dump(), c.written);
        EXPECT_EQ(slow.dump(), c.written);
    }

    // Mid-sized and large objects take other paths to find repeats.
    for (int count : {30, 40, 200}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k3\":\"again\",\"k" + std::to_string(count - 1) + "\":null,\"k0\":[1]}";
        Json slow;
        const Json fast = parseBothWays(text, &slow);
        for (const Json* j : std::initializer_list<const Json*>{&fast, &slow}) {
            ASSERT_EQ(j->size(), static_cast<std::size_t>(count));
            const auto& members = j->asObject().members();
            for (int i = 0; i < count; ++i) EXPECT_EQ(members[i].first, "k" + std::to_string(i));
            EXPECT_EQ((*j)["k3"].asString(), "again");
            EXPECT_TRUE((*j)["k" + std::to_string(count - 1)].isNull());
            EXPECT_EQ((*j)["k0"].dump(), "[1]");
            EXPECT_EQ((*j)["k2"].asInt(), 2);
        }
    }
}

TEST(JsonParse, MalformedTextSaysWhatAndWhere) {
    const std::string deep = std::string(1025, '[') + std::string(1025, ']');
    const struct {
        std::string text;
        std::size_t offset;
        const char* what;
    } cases[] = {
        {"", 0, "empty input"},
        {" \n\t", 3, "empty input"},
        {"[1,2,]", 4, "trailing comma"},
        {R"({"a":1,})", 6, "trailing comma"},
        {R"({"a":1)", 6, "unexpected end of input"},
        {"[1,2", 4, "unexpected end of input"},
        {R"(["abc)", 1, "unterminated string"},
        {R"(["abc\)", 1, "unterminated string"},
        {R"(["a\qb"])", 3, "invalid escape '\\q'"},
        {R"("\u12G4")", 1, "invalid \\u escape"},
        {R"("\u12")", 1, "invalid \\u escape"},
        {"[\"\xff\"]", 2, "invalid UTF-8"},
        {"\"ab\xc3\x28\"", 3, "invalid UTF-8"},
        {"\"\xc0\xaf\"", 1, "invalid UTF-8"},          // overlong "/"
        {"\"\xed\xa0\x80\"", 1, "invalid UTF-8"},      // an encoded surrogate
        {"\"\xf4\x90\x80\x80\"", 1, "invalid UTF-8"},  // beyond U+10FFFF
        {"\"\xe2\x82\"", 1, "invalid UTF-8"},          // truncated
        {"\"a\x01\"", 2, "unescaped control character"},
        {"[1] x", 4, "unexpected text after the JSON value"},
        {"{} {}", 3, "unexpected text after the JSON value"},
        {"[1 2]", 3, "expected ',' or ']'"},
        {"{1:2}", 1, "expected a string key"},
        {R"({"a" 1})", 5, "expected ':'"},
        {R"({"a":1 "b":2})", 7, "expected ',' or '}'"},
        {"[01]", 1, "leading zero"},
        {"[1.]", 1, "invalid number"},
        {"[-]", 1, "invalid number"},
        {"[1e+]", 1, "invalid number"},
        {"[.5]", 1, "unexpected character '.'"},
        {"tru", 0, "invalid literal"},
        {"[nul]", 1, "invalid literal"},
        {"NaN", 0, "unexpected character 'N'"},
        {"\xef\xbb\xbf{}", 0, "unexpected byte 0xef"},
        {deep, 1024, "nesting deeper than 1024 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonFormatError& e) {
            EXPECT_EQ(e.offset(), c.offset);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(" at byte " + std::to_string(c.offset)), std::string::npos)
                << e.what();
        }
    }
    // The deepest nesting accepted.
    EXPECT_EQ(Json::parse(std::string(1024, '[') + std::string(1024, ']')).size(), 1u);
}

TEST(JsonWrite, DoublesPrintLikeTheRuntimesThatReadThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* json;  // the server runtime's double.toString
        const char* js;    // a browser's Number.prototype.toString
    } cases[] = {
        {7.0, "7.0", "7"},
        {0.0, "0.0", "0"},
        {-0.0, "-0.0", "0"},
        {-1.5, "-1.5", "-1.5"},
        {0.1, "0.1", "0.1"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {100.5, "100.5", "100.5"},
        {1e20, "100000000000000000000.0", "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000.0", "123456789012345680000"},
        {1e21, "1e+21", "1e+21"},
        {1.2345678901234568e21, "1.2345678901234568e+21", "1.2345678901234568e+21"},
        {-2.5e25, "-2.5e+25", "-2.5e+25"},
        {1e-6, "0.000001", "0.000001"},
        {1.25e-5, "0.0000125", "0.0000125"},
        {1e-7, "1e-7", "1e-7"},
        {1.5e-7, "1.5e-7", "1.5e-7"},
        {5e-324, "5e-324", "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
        {nan, "NaN", "NaN"},
        {inf, "Infinity", "Infinity"},
        {-inf, "-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ui::formatJsonDouble(c.value), c.json);
        EXPECT_EQ(ui::jsNumberToString(c.value), c.js);
        if (std::isfinite(c.value)) {
            EXPECT_EQ(Json(c.value).dump(), c.json);
            // The shortest form reads back to the same double.
            EXPECT_EQ(Json::parse(Json(c.value).dump()).asDouble(), c.value);
        }
    }
}

TEST(JsonWrite, NonFiniteNumbersAreRefusedAndLeaveTheOutputAlone) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        const Json doc = Json::object({{"ok", 1}, {"list", Json::array({1, bad})}});
        std::string out = "prefix";
        EXPECT_THROW(doc.dumpTo(out), JsonTypeError);
        EXPECT_EQ(out, "prefix");
    }
}

TEST(JsonWrite, StringsAreEscapedAsTheRuntimeEscapesThem) {
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"say \"hi\" \\ /path", R"("say \"hi\" \\ /path")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\xc3\xa9\xf0\x9f\x98\x80", "\"\xc3\xa9\xf0\x9f\x98\x80\""},
        // Long enough for the eight-bytes-at-a-time scan, with escapes at every alignment.
        {"0123456\"89abcdef\\123456789\n", R"("0123456\"89abcdef\\123456789\n")"},
        {"abcdefgh\x1b"
         "abcdefghijklmnop\"",
         R"("abcdefgh\u001babcdefghijklmnop\"")"},
        {std::string(37, 'x'), "\"" + std::string(37, 'x') + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Json(c.value).dump(), c.written);
        EXPECT_EQ(Json::parse(c.written).asString(), c.value);
    }
    EXPECT_EQ(Json::object({{"a\"b", "\n"}}).dump(), R"({"a\"b":"\n"})");
}

TEST(JsonWrite, DocumentsRoundTripCompactlyInOrder) {
    const std::string compact =
        R"({"z":1,"a":[7,7.0,-0.0,0,true,false,null,"s",{}],"m":{"y":[],"x":{"q":1.5e-7}},"big":1e+21})";
    const std::string spaced =
        R"( { "z" : 1 , "a" : [ 7 , 7.0 , -0.0 , 0 , true , false , null , "s" , { } ] ,
        "m" : { "y" : [ ] , "x" : { "q" : 1.5e-7 } } , "big" : 1e21 } )";
    EXPECT_EQ(Json::parse(compact).dump(), compact);
    EXPECT_EQ(Json::parse(spaced).dump(), compact);
    EXPECT_EQ(Json(std::numeric_limits<std::int64_t>::min()).dump(), "-9223372036854775808");
    EXPECT_EQ(Json().dump(), "null");
}

TEST(Json, TypedAccessChecksTheKind) {
    const Json doc = Json::parse(R"({"i":7,"d":7.0,"s":"x","a":[1],"o":{"k":1},"b":false,"n":null})");
    EXPECT_EQ(doc["i"].asInt(), 7);
    EXPECT_EQ(doc["i"].asDouble(), 7.0);
    EXPECT_EQ(doc["d"].asDouble(), 7.0);
    EXPECT_THROW(doc["d"].asInt(), JsonTypeError);
    EXPECT_THROW(doc["s"].asInt(), JsonTypeError);
    EXPECT_THROW(doc["i"].asString(), JsonTypeError);
    EXPECT_THROW(doc["n"].asBool(), JsonTypeError);
    EXPECT_THROW(doc["a"].asObject(), JsonTypeError);
    EXPECT_THROW(doc["o"].asArray(), JsonTypeError);
    EXPECT_FALSE(doc["b"].asBool());

    // Missing keys, wrong kinds and indexes out of range read as null.
    EXPECT_TRUE(doc["missing"].isNull());
    EXPECT_TRUE(doc["s"]["k"].isNull());
    EXPECT_TRUE(doc["a"].at(1).isNull());
    EXPECT_TRUE(doc.at(0).isNull());
    EXPECT_EQ(doc["a"].at(0).asInt(), 1);
    EXPECT_EQ(doc.find("missing"), nullptr);
    EXPECT_TRUE(doc.contains("n"));
    EXPECT_EQ(doc.size(), 7u);
    EXPECT_EQ(doc["s"].size(), 0u);

    Json text("x");
    EXPECT_THROW(text.mutableArray(), JsonTypeError);
    EXPECT_THROW(text.mutableObject(), JsonTypeError);
    Json empty;
    empty.mutableObject().set("k", 1);
    EXPECT_EQ(empty.dump(), R"({"k":1})");
    EXPECT_TRUE(Json(static_cast<const char*>(nullptr)).isNull());
}

TEST(Json, EqualityComparesValuesAndHashAgrees) {
    const struct {
        Json a;
        Json b;
        bool equal;
    } cases[] = {
        {7, 7.0, true},
        {-0.0, 0, true},
        {0.5, 0, false},
        {9007199254740993, 9007199254740992.0, false},  // exact, not through a rounded double
        {std::numeric_limits<std::int64_t>::min(), -0x1p63, true},
        {std::numeric_limits<std::int64_t>::max(), 0x1p63, false},
        {"1", 1, false},
        {Json(), false, false},
        {Json(), Json::object(), false},
        {Json::array(), Json::object(), false},
        {Json::array({1, 2}), Json::array({2, 1}), false},
        {Json::array({1, 2.0}), Json::array({1.0, 2}), true},
        {Json::parse(R"({"a":1,"b":[{"c":2}]})"), Json::parse(R"({"b":[{"c":2.0}],"a":1.0})"), true},
        {Json::parse(R"({"a":1,"b":2})"), Json::parse(R"({"a":1,"c":2})"), false},
        {Json::parse(R"({"a":1})"), Json::parse(R"({"a":1,"b":2})"), false},
        {Json::parse(R"({"a":null})"), Json::parse(R"({"b":null})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.dump() + " vs " + c.b.dump());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.hash(), c.b.hash());
        }
    }

    // Large objects in different orders: compared through the index.
    JsonObject forward;
    JsonObject backward;
    for (int i = 0; i < 100; ++i) forward.set("k" + std::to_string(i), i);
    for (int i = 99; i >= 0; --i) backward.set("k" + std::to_string(i), static_cast<double>(i));
    EXPECT_EQ(Json(forward), Json(backward));
    EXPECT_EQ(Json(forward).hash(), Json(backward).hash());
    backward.set("k50", 51);
    EXPECT_NE(Json(forward), Json(backward));
}

TEST(Json, MutatingACopyLeavesTheOriginalAlone) {
    const Json original = Json::parse(R"({"list":[1,2,{"deep":"x"}],"name":"a"})");
    const std::string before = original.dump();

    Json copy = original;
    copy.mutableObject().set("name", "b");
    JsonObject& members = copy.mutableObject();
    Json list = members["list"];
    list.mutableArray().push_back(3);
    Json deep = list.at(2);
    deep.mutableObject().set("deep", "y");
    list.mutableArray()[2] = deep;
    members.set("list", list);
    members.erase("missing");

    EXPECT_EQ(original.dump(), before);
    EXPECT_EQ(copy.dump(), R"({"list":[1,2,{"deep":"y"},3],"name":"b"})");

    // A value owned alone is changed in place, without a copy.
    Json single = Json::array({1, 2, 3});
    const Json* firstElement = &single.mutableArray()[0];
    single.mutableArray()[1] = 5;
    EXPECT_EQ(&single.mutableArray()[0], firstElement);
    EXPECT_EQ(single.dump(), "[1,5,3]");
}

TEST(Json, AssigningAPartOfItselfKeepsThePartAlive) {
    Json doc = Json::parse(R"([["inner",{"k":"v"}],2])");
    doc = doc.at(0);
    EXPECT_EQ(doc.dump(), R"(["inner",{"k":"v"}])");
    doc = std::move(doc.mutableArray()[1]);
    EXPECT_EQ(doc.dump(), R"({"k":"v"})");
    doc = doc["k"];
    EXPECT_EQ(doc.asString(), "v");
}

TEST(Json, PartsKeptFromAParsedDocumentOutliveIt) {
    // Parsed values share storage blocks; whatever is kept must stay intact when the rest goes, on
    // whichever thread lets go last.
    std::string text = "[";
    for (int i = 0; i < 2000; ++i) {
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"player number )" +
                std::to_string(i) + R"(","tags":["a","b"],"x":{"y":"z"}})";
    }
    text += "]";
    Json name;
    Json tags;
    Json record;
    {
        const Json doc = Json::parse(text);
        name = doc.at(1500)["name"];
        tags = doc.at(10)["tags"];
        record = doc.at(1999);
    }
    std::thread([moved = std::move(record)]() mutable {
        EXPECT_EQ(moved.dump(), R"({"id":1999,"name":"player number 1999","tags":["a","b"],"x":{"y":"z"}})");
        moved = Json();
    }).join();
    EXPECT_EQ(name.asString(), "player number 1500");
    tags.mutableArray().push_back("c");
    EXPECT_EQ(tags.dump(), R"(["a","b","c"])");
}

// A parsed document keeps its storage in arenas of its own; a container taken out of it for changing
// must not depend on them, and every arena must be freed, also one cached by a thread that ends.
TEST(Json, ContainersTakenFromAParsedDocumentAreIndependentOfIt) {
    std::string big = "[";
    for (int i = 0; i < 3000; ++i) big += (i ? "," : "") + std::to_string(i);  // beyond one arena piece
    big += "]";
    JsonArray list;
    JsonArray numbers;
    JsonObject map;
    {
        const Json doc = Json::parse(
            R"({"list":[1,"a text longer than fifteen bytes",[2]],"map":{"k":"v"},"big":)" + big + "}");
        Json shared = doc["list"];
        list = std::move(shared.mutableArray());
        Json sole = Json::parse(big);
        const Json* first = &sole.mutableArray()[0];
        EXPECT_EQ(&sole.mutableArray()[0], first);  // copied out once, then changed in place
        numbers = std::move(sole.mutableArray());
        map = doc["map"].asObject();
        EXPECT_EQ(doc["list"].dump(), R"([1,"a text longer than fifteen bytes",[2]])");
    }
    list.push_back("more");
    numbers.push_back(3000);
    map.set("k2", Json::parse("[1]"));
    EXPECT_EQ(Json(list).dump(), R"([1,"a text longer than fifteen bytes",[2],"more"])");
    EXPECT_EQ(numbers.size(), 3001u);
    EXPECT_EQ(numbers[2999].asInt(), 2999);
    EXPECT_EQ(Json(map).dump(), R"({"k":"v","k2":[1]})");

    std::thread([&big] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Json::parse(big).size(), 3000u);
    }).join();
}

TEST(JsonObject, KeepsInsertionOrderAndLooksUpLargeObjectsThroughTheIndex) {
    JsonObject object;
    constexpr int count = 5000;
    for (int i = 0; i < count; ++i) object.set("key" + std::to_string(i * 7919 % count), i);
    ASSERT_EQ(object.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(object.members()[i].first, "key" + std::to_string(i * 7919 % count));
        const Json* found = object.find("key" + std::to_string(i * 7919 % count));
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->asInt(), i);
    }
    EXPECT_EQ(object.find("key"), nullptr);
    EXPECT_EQ(object.find("key5000"), nullptr);

    // Setting an existing key keeps its place; erasing keeps the others in order and findable.
    object.set(object.members()[10].first, "changed");
    EXPECT_EQ(object.members()[10].second.asString(), "changed");
    const std::string erased = object.members()[3].first;
    const std::string next = object.members()[4].first;
    EXPECT_TRUE(object.erase(erased));
    EXPECT_FALSE(object.erase(erased));
    EXPECT_EQ(object.members()[3].first, next);
    EXPECT_EQ(object.find(erased), nullptr);
    EXPECT_EQ(object.find(next)->asInt(), 4);
    object.set(erased, true);
    EXPECT_EQ(object.members().back().first, erased);

    // Copies and moved-to objects find everything too.
    const JsonObject copy = object;
    JsonObject moved = JsonObject(object);
    for (const auto& [key, value] : object.members()) {
        ASSERT_EQ(*copy.find(key), value);
        ASSERT_EQ(*moved.find(key), value);
    }

    // Initialiser lists follow the same repeated-key rule.
    const JsonObject listed{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(Json(listed).dump(), R"({"a":3,"b":2})");
}

TEST(JsonObject, ConcurrentFirstLookupsShareOneIndex) {
    std::string text = "{";
    for (int i = 0; i < 1000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (int round = 0; round < 5; ++round) {
        const Json shared = Json::parse(text);
        std::vector<std::thread> threads;
        std::vector<int> misses(4, 0);
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 1000; ++i) {
                    const Json* found = shared.find(std::to_string(i));
                    if (found == nullptr || found->asInt() != i) ++misses[t];
                }
            });
        }
        for (auto& thread : threads) thread.join();
        for (int m : misses) EXPECT_EQ(m, 0);
    }
}

}  // namespace
