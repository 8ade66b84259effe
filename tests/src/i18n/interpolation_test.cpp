#include "src/i18n/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hv {
namespace {

TEST(Interpolation, FillsPlaceholdersLikeAScriptPrintsValues) {
    struct Case {
        const char* name;
        const char* message;
        TranslationParams values;
        const char* expected;
    };
    const Case cases[] = {
        {"double braces",
         "Recovery step {{value1}} of {{length}}: {{value3}}",
         {{"value1", 2}, {"length", 3}, {"value3", "Email"}},
         "Recovery step 2 of 3: Email"},
        {"missing value",
         "All eyes on %{home} vs %{away}",
         {{"home", "Lakers"}},
         "All eyes on Lakers vs [missing \"%{away}\" value]"},
        {"null value is missing", "Hi %{name}", {{"name", nullptr}}, "Hi [missing \"%{name}\" value]"},
        {"whole double", "%{v}", {{"v", 12.0}}, "12"},
        {"fraction", "%{v}", {{"v", 0.1}}, "0.1"},
        {"negative zero", "%{v}", {{"v", -0.0}}, "0"},
        {"large double", "%{v}", {{"v", 1e21}}, "1e+21"},
        {"tiny double", "%{v}", {{"v", 1e-7}}, "1e-7"},
        {"NaN", "%{v}", {{"v", std::nan("")}}, "NaN"},
        {"infinity", "%{v}", {{"v", -std::numeric_limits<double>::infinity()}}, "-Infinity"},
        {"negative integer", "%{v}", {{"v", -42}}, "-42"},
        {"list", "%{v}", {{"v", ui::Json::array({"a", nullptr, 3})}}, "a,,3"},
        {"nested list", "%{v}", {{"v", ui::Json::array({ui::Json::array({1, 2}), 3})}}, "1,2,3"},
        {"map", "%{v}", {{"v", ui::Json::object({{"a", 1}})}}, "[object Object]"},
        {"bool", "%{v}", {{"v", true}}, "true"},
        {"language", "%{v}", {{"v", AppLanguage::deAt}}, "de-AT"},
        {"dollar in a value", "Costs %{v}", {{"v", "$5"}}, "Costs $5"},
        {"dollar patterns in a value", "%{v}", {{"v", "$& $1 $$"}}, "$& $1 $$"},
        {"dollar mark in the message", "A _#$#_ B", {{"v", 1}}, "A _#$#_ B"},
        {"dollar mark with a placeholder", "A _#$#_ %{v}", {{"v", 1}}, "A $ 1"},
        {"repeated placeholder", "%{n} and %{n}", {{"n", "x"}}, "x and x"},
        {"repeated placeholder without a value",
         "%{n} and %{n} or {{n}}",
         {},
         "[missing \"%{n}\" value] and [missing \"%{n}\" value] or [missing \"{{n}}\" value]"},
        {"unclosed openers before a line break", "%{a %{b {{c\n%{d}", {{"d", "D"}}, "%{a %{b {{c\nD"},
        {"single-brace slots stay", "{p1} scores", {{"p1", "Ann"}}, "{p1} scores"},
        {"mixed closing with one brace", "{{name} here", {{"name", "Bo"}}, "Bo here"},
        {"percent closing with two braces", "%{name}} here", {{"name", "Bo"}}, "Bo here"},
        {"unclosed opener", "%{name and more", {{"name", "Bo"}}, "%{name and more"},
        {"line break inside", "%{na\nme}", {{"na\nme", "Bo"}}, "%{na\nme}"},
        {"empty name", "%{} x", {}, "[missing \"%{}\" value] x"},
        {"no placeholders", "Plain text", {}, "Plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(interpolate(c.message, c.values), c.expected) << c.name;
}

TEST(Interpolation, AMissingValueRepeatedManyTimesShowsEachOnce) {
    std::string message;
    for (int i = 0; i < 1000; ++i) message += "%{gone} ";
    const std::string missing = "[missing \"%{gone}\" value] ";
    EXPECT_EQ(interpolate(message, {}).size(), 1000 * missing.size());
}

TEST(Interpolation, ParsesEachPlaceholderInOrderAndCachesTheList) {
    const PlaceholderList list = parsePlaceholders("%{a} {{b}} %{a}");
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].whole, "%{a}");
    EXPECT_EQ((*list)[1].name, "b");
    EXPECT_EQ((*list)[2].name, "a");
    EXPECT_EQ(parsePlaceholders("%{a} {{b}} %{a}"), list);
}

}  // namespace
}  // namespace hv
