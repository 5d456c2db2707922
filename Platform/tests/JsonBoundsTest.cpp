#include "Platform/JsonBounds.h"

#include "support/NestedJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using nlohmann::json;
using Platform::JsonFault;
using Platform::jsonDepthLimit;

using PlatformTesting::nestedArrays;

std::string nestedArraysText(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonBounds, parsingRefusesNestingBeyondTheLimitBeforeBuildingAnything)
{
    enum class Outcome { parsed, tooDeep, notJson };
    struct Case {
        const char* name;
        std::string text;
        Outcome expected;
    };
    const std::string bracketsInText = "\"" + std::string(jsonDepthLimit + 10, '[') + "\"";
    const Case cases[] = {
        {"atTheLimit", nestedArraysText(jsonDepthLimit), Outcome::parsed},
        {"oneLevelMore", nestedArraysText(jsonDepthLimit + 1), Outcome::tooDeep},
        {"objectsCountToo", std::string(jsonDepthLimit, '[') + "{\"k\": 1}" + std::string(jsonDepthLimit, ']'),
         Outcome::tooDeep},
        {"160KiBOfNestedArrays", nestedArraysText(80 * 1024), Outcome::tooDeep},
        {"unclosedBrackets", std::string(200000, '['), Outcome::tooDeep},
        {"bracketsInsideAString", "[" + bracketsInText + "]", Outcome::parsed},
        {"escapedQuoteKeepsTheStringOpen", R"(["\"[[[[", {"a": [1]}])", Outcome::parsed},
        {"notJson", "{\"a\": ", Outcome::notJson},
        {"strayClosers", "]]]]", Outcome::notJson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = Outcome::parsed;
        try {
            (void)Platform::parseBoundedJson(c.text);
        } catch (const Platform::JsonTooDeep&) {
            outcome = Outcome::tooDeep;
        } catch (const json::parse_error&) {
            outcome = Outcome::notJson;
        }
        EXPECT_EQ(outcome, c.expected);
    }
    EXPECT_EQ(Platform::parseBoundedJson(R"({"a": ["[", 2]})"), (json{{"a", {"[", 2}}}));
}

TEST(JsonBounds, faultsAreFoundAnywhereInAValue)
{
    struct Case {
        const char* name;
        json value;
        std::size_t levelsAbove;
        std::optional<JsonFault> expected;
    };
    const Case cases[] = {
        {"plainValue", json{{"k", {1, 2.5, "週日 😀", true, nullptr}}}, 0, std::nullopt},
        {"nan", json::array({1, std::numeric_limits<double>::quiet_NaN()}), 0, JsonFault::nonFiniteNumber},
        {"infinityInAnObject", json{{"k", {{"x", std::numeric_limits<double>::infinity()}}}}, 0,
         JsonFault::nonFiniteNumber},
        {"negativeInfinity", -std::numeric_limits<double>::infinity(), 0, JsonFault::nonFiniteNumber},
        {"strayByte", json::array({"ok", "\xff"}), 0, JsonFault::invalidUtf8},
        {"cutOffSequence", "\xe6\x97", 0, JsonFault::invalidUtf8},
        {"overlongSlash", "\xc0\xaf", 0, JsonFault::invalidUtf8},
        {"surrogate", "\xed\xa0\x80", 0, JsonFault::invalidUtf8},
        {"aboveUnicode", "\xf4\x90\x80\x80", 0, JsonFault::invalidUtf8},
        {"badKey", json{{"\xc3", 1}}, 0, JsonFault::invalidUtf8},
        {"binary", json::array({json::binary({1, 2})}), 0, JsonFault::binary},
        {"atTheLimit", nestedArrays(jsonDepthLimit), 0, std::nullopt},
        {"belowAnotherLevel", nestedArrays(jsonDepthLimit), 1, JsonFault::tooDeep},
        {"farTooDeep", nestedArrays(200000), 0, JsonFault::tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Platform::jsonFault(c.value, c.levelsAbove), c.expected);
    }
}

} // namespace
