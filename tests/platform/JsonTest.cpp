#include "platform/Json.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

Json ParseOk(std::string_view text)
{
    auto result = Json::Parse(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value;
}

// An object with `count` members "k0".."k{count-1}" holding their index, built through Set.
Json NumberedObject(int count)
{
    Json object = Json::Object();
    for (int i = 0; i < count; ++i) {
        object.Set("k" + std::to_string(i), i);
    }
    return object;
}

} // namespace

TEST(Json, LenientReadsFollowTheConversionTable)
{
    struct Case {
        const char* name;
        Json value;
        int64_t asLong;
        int asInt;
        double asDouble;
        float asFloat;
        std::string asString;
        bool asBool;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { "integer", Json(42), 42, 42, 42.0, 42.0f, "42", true },
        { "negative integer", Json(int64_t { -7 }), -7, -7, -7.0, -7.0f, "-7", true },
        { "integer beyond int", Json(int64_t { 1 } << 40), int64_t { 1 } << 40, INT_MAX, 1099511627776.0,
            1099511627776.0f, "1099511627776", true },
        { "negative integer beyond int", Json(-(int64_t { 1 } << 40)), -(int64_t { 1 } << 40), INT_MIN,
            -1099511627776.0, -1099511627776.0f, "-1099511627776", true },
        { "zero", Json(0), 0, 0, 0.0, 0.0f, "0", false },
        { "double truncates toward zero", Json(12.7), 12, 12, 12.7, 12.7f, "12.7", true },
        { "negative double truncates toward zero", Json(-12.7), -12, -12, -12.7, -12.7f, "-12.7", true },
        { "whole double", Json(3.0), 3, 3, 3.0, 3.0f, "3", true },
        { "half", Json(0.5), 0, 0, 0.5, 0.5f, "0.5", true },
        { "huge double", Json(1e21), INT64_MAX, INT_MAX, 1e21, 1e21f, "1e+21", true },
        { "huge negative double", Json(-1e300), INT64_MIN, INT_MIN, -1e300, -FLT_MAX, "-1e+300", true },
        { "double at 2^63", Json(9223372036854775808.0), INT64_MAX, INT_MAX, 9223372036854775808.0,
            9223372036854775808.0f, "9223372036854775808", true },
        { "nan", Json(nan), 0, 0, nan, std::nanf(""), "nan", true },
        { "integer text", Json("12"), 12, 12, 12.0, 12.0f, "12", false },
        { "integer text with spaces", Json(" \t12 \n"), 12, 12, 12.0, 12.0f, " \t12 \n", false },
        { "fraction text", Json("12.7"), 12, 12, 12.7, 12.7f, "12.7", false },
        { "negative fraction text", Json("-3.9"), -3, -3, -3.9, -3.9f, "-3.9", false },
        { "exponent text", Json("1e3"), 1000, 1000, 1000.0, 1000.0f, "1e3", false },
        { "text beyond int64", Json("99999999999999999999"), INT64_MAX, INT_MAX, 1e20, 1e20f,
            "99999999999999999999", false },
        { "plus sign text", Json("+5"), 5, 5, 5.0, 5.0f, "+5", false },
        { "two signs", Json("+-5"), 0, 0, 0.0, 0.0f, "+-5", false },
        { "lone sign", Json("-"), 0, 0, 0.0, 0.0f, "-", false },
        { "word", Json("abc"), 0, 0, 0.0, 0.0f, "abc", false },
        { "number then garbage", Json("12abc"), 0, 0, 0.0, 0.0f, "12abc", false },
        { "inf word", Json("inf"), 0, 0, 0.0, 0.0f, "inf", false },
        { "empty text", Json(""), 0, 0, 0.0, 0.0f, "", false },
        { "true text", Json("true"), 0, 0, 0.0, 0.0f, "true", true },
        { "one text", Json("1"), 1, 1, 1.0, 1.0f, "1", true },
        { "true", Json(true), 1, 1, 1.0, 1.0f, "true", true },
        { "false", Json(false), 0, 0, 0.0, 0.0f, "false", false },
        { "null node", Json::Null(), 0, 0, 0.0, 0.0f, "", false },
        { "empty handle", Json(), 0, 0, 0.0, 0.0f, "", false },
        { "array", ParseOk("[1]"), 0, 0, 0.0, 0.0f, "", false },
        { "object", ParseOk("{\"a\":1}"), 0, 0, 0.0, 0.0f, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.AsLong(), c.asLong);
        EXPECT_EQ(c.value.AsInt(), c.asInt);
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.AsDouble()));
            EXPECT_TRUE(std::isnan(c.value.AsFloat()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.asDouble);
            EXPECT_FLOAT_EQ(c.value.AsFloat(), c.asFloat);
        }
        EXPECT_EQ(c.value.AsString(), c.asString);
        EXPECT_EQ(c.value.AsBool(), c.asBool);
    }
}

// A number read as text is shown to the player (counts, prices, codes), so it keeps plain
// decimal notation wherever that is readable, even where the exponent form is shorter.
TEST(Json, NumbersReadAsTextInPlainDecimalNotation)
{
    const struct Case {
        double value;
        const char* text;
    } cases[] = {
        { 100000.0, "100000" },
        { -2e6, "-2000000" },
        { 120000.0, "120000" },
        { 1e14, "100000000000000" },
        { 999999999999999.9, "999999999999999.9" },
        { 0.0001, "0.0001" },
        { 0.00001, "0.00001" },
        { 1234.5, "1234.5" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 0.0, "0" },
        { -0.0, "-0" },
        { 1e15, "1e+15" },
        { 1e-6, "1e-06" },
        { 2.5e-8, "2.5e-08" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json(c.value).AsString(), c.text) << c.text;
        // Parsed back, the text is the same number.
        EXPECT_EQ(Json(c.text).AsDouble(), c.value) << c.text;
    }
    EXPECT_EQ(ParseOk("[1.0e5]")[0].AsString(), "100000");
}

TEST(Json, ExactReadersOnlyAnswerForTheirKind)
{
    struct Case {
        const char* name;
        Json value;
        std::optional<int64_t> integer;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        { "integer", Json(5), 5, std::nullopt },
        { "whole double", Json(5.0), 5, std::nullopt },
        { "fraction", Json(5.5), std::nullopt, std::nullopt },
        { "double beyond int64", Json(1e19), std::nullopt, std::nullopt },
        { "integer text", Json("42"), 42, "42" },
        { "fraction text", Json("4.2"), std::nullopt, "4.2" },
        { "word", Json("abc"), std::nullopt, "abc" },
        { "bool", Json(true), std::nullopt, std::nullopt },
        { "null", Json::Null(), std::nullopt, std::nullopt },
        { "empty handle", Json(), std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetInteger(), c.integer);
        EXPECT_EQ(c.value.GetString(), c.text);
    }
}

TEST(Json, CopiesShareTheNodeAndClonesDoNot)
{
    Json answer = ParseOk(R"({"hero":{"level":1,"tags":["a"]}})");
    Json copy = answer;
    Json clone = answer.Clone();
    EXPECT_TRUE(copy.SameNode(answer));
    EXPECT_FALSE(clone.SameNode(answer));
    EXPECT_EQ(clone, answer);

    // A handle to a member is the member itself, so writing through it changes the answer.
    Json hero = copy["hero"];
    hero.Set("level", 2);
    hero["tags"].Add("b");

    EXPECT_EQ(answer["hero"]["level"].AsInt(), 2);
    EXPECT_EQ(answer["hero"]["tags"].Size(), 2u);
    EXPECT_EQ(clone["hero"]["level"].AsInt(), 1);
    EXPECT_EQ(clone["hero"]["tags"].Size(), 1u);
    EXPECT_EQ(clone.Dump(), R"({"hero":{"level":1,"tags":["a"]}})");
}

TEST(Json, ObjectsKeepInsertionOrderAndReplaceInPlace)
{
    Json object = Json::Object();
    object.Set("c", 1).Set("a", 2).Set("b", 3);
    object.Set("a", "two");
    EXPECT_EQ(object.Keys(), (std::vector<std::string> { "c", "a", "b" }));
    EXPECT_EQ(object.Dump(), R"({"c":1,"a":"two","b":3})");

    EXPECT_TRUE(object.Remove("c"));
    EXPECT_FALSE(object.Remove("c"));
    object.Set("c", true);
    EXPECT_EQ(object.Dump(), R"({"a":"two","b":3,"c":true})");
    const auto members = object.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].first, "b");
    EXPECT_EQ(members[1].second.AsInt(), 3);
}

// Large objects are looked up through an index; it must follow every change of the members.
TEST(Json, LargeObjectLookupFollowsSetAndRemove)
{
    Json object = NumberedObject(300);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(object["k" + std::to_string(i)].AsInt(), i) << i;
    }
    EXPECT_FALSE(object.Has("k300"));

    object.Set("k150", "replaced");
    EXPECT_EQ(object.Keys()[150], "k150");
    EXPECT_EQ(object["k150"].AsString(), "replaced");

    // Removing shifts every later member; a stale index would find the wrong one.
    EXPECT_TRUE(object.Remove("k3"));
    EXPECT_FALSE(object.Has("k3"));
    EXPECT_EQ(object["k200"].AsInt(), 200);
    EXPECT_EQ(object["k299"].AsInt(), 299);
    object.Set("k3", -3);
    EXPECT_EQ(object.Keys().back(), "k3");
    EXPECT_EQ(object["k3"].AsInt(), -3);
    EXPECT_EQ(object.Size(), 300u);

    object.Clear();
    EXPECT_EQ(object.Size(), 0u);
    EXPECT_FALSE(object.Has("k200"));
    object.Set("k200", 1);
    EXPECT_EQ(object["k200"].AsInt(), 1);
}

TEST(Json, DuplicateKeysKeepTheFirstPlaceAndTheLastValue)
{
    EXPECT_EQ(ParseOk(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");

    // The same past the size where the index takes over.
    std::string text = "{";
    for (int i = 0; i < 40; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    text += "\"k5\":\"last\"}";
    const Json object = ParseOk(text);
    EXPECT_EQ(object.Size(), 40u);
    EXPECT_EQ(object.Keys()[5], "k5");
    EXPECT_EQ(object["k5"].AsString(), "last");
    EXPECT_EQ(object["k39"].AsInt(), 39);
}

TEST(Json, MalformedTextsGiveAnErrorAndNoValue)
{
    const std::string tooDeep = std::string(513, '[') + std::string(513, ']');
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        { "empty", "" },
        { "only spaces", "  \n " },
        { "truncated object", "{\"a\":1" },
        { "truncated array", "[1,2" },
        { "truncated string", "\"abc" },
        { "truncated literal", "tru" },
        { "trailing garbage", "{\"a\":1}x" },
        { "two values", "1 2" },
        { "trailing comma", "[1,]" },
        { "missing colon", "{\"a\" 1}" },
        { "unquoted key", "{a:1}" },
        { "bad escape", "\"\\q\"" },
        { "short unicode escape", "\"\\u12\"" },
        { "lone surrogate", "\"\\ud800\"" },
        { "raw control character", std::string("\"a\x01") + "b\"" },
        { "invalid utf-8", "\"\xff\"" },
        { "leading zero", "01" },
        { "nan literal", "NaN" },
        { "comment", "[1 /* two */]" },
        { "nul byte", std::string("[1,\0 2]", 7) },
        // The parser underneath stops at a NUL byte as if the text ended there.
        { "nul byte after a number", std::string("123\0garbage", 11) },
        { "nul byte after an object", std::string("{\"a\":1}\0", 8) },
        { "nul byte alone", std::string("\0", 1) },
        { "nul byte inside a string", std::string("\"a\0b\"", 5) },
        { "too deep", tooDeep },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto result = Json::Parse(c.text);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.value.IsValid());
        EXPECT_NE(result.error.find("at byte "), std::string::npos) << result.error;
        EXPECT_EQ(log.Count("[Json] malformed text"), 1);
    }
}

TEST(Json, NestingUpToTheLimitParses)
{
    const Json deep = ParseOk(std::string(512, '[') + std::string(512, ']'));
    EXPECT_TRUE(deep.IsArray());
}

TEST(Json, ParseErrorNamesThePlaceAndNotTheText)
{
    LogCapture log;
    auto result = Json::Parse("{\"a\":1,\n\"b\":x}");
    EXPECT_NE(result.error.find("line 2"), std::string::npos) << result.error;

    result = Json::Parse(std::string(600, '[') + std::string(600, ']'));
    EXPECT_NE(result.error.find("at byte 513 "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("nesting"), std::string::npos) << result.error;

    // A broken answer may carry a token; neither the error nor the log may repeat it.
    result = Json::Parse(R"({"accessToken":"s3cr3t-token\q"})");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error.find("s3cr3t"), std::string::npos) << result.error;
    EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST(Json, IntegersStayExactTo64Bits)
{
    const Json values = ParseOk("[9007199254740993,9223372036854775807,-9223372036854775808,18446744073709551615]");
    EXPECT_EQ(values[0].AsLong(), 9007199254740993);
    EXPECT_EQ(values[1].AsLong(), INT64_MAX);
    EXPECT_EQ(values[2].AsLong(), INT64_MIN);
    EXPECT_EQ(values[0].GetInteger(), 9007199254740993);
    // Past int64 the value is kept as a double.
    EXPECT_EQ(values[3].GetInteger(), std::nullopt);
    EXPECT_DOUBLE_EQ(values[3].AsDouble(), 18446744073709551615.0);
    EXPECT_EQ(values.Dump(), "[9007199254740993,9223372036854775807,-9223372036854775808,18446744073709551616]");

    EXPECT_EQ(Json(int64_t { 9007199254740993 }).Dump(), "9007199254740993");
    EXPECT_EQ(Json(int64_t { 9007199254740993 }).AsString(), "9007199254740993");
    // Compared exactly, not through a double that cannot hold the odd value.
    EXPECT_FALSE(Json(int64_t { 9007199254740993 }) == Json(9007199254740992.0));
}

TEST(Json, DumpWritesCompactCanonicalText)
{
    const Json value = ParseOk(
        "{ \"s\" : \"q\\\"b\\\\s\\/n\\n\\u0001\\u001f\\u00e9\\ud83d\\ude00\", \"i\":-5, \"d\":0.1, \"w\":3.0, "
        "\"e\":1E2, \"big\":1e21, \"t\":true, \"f\":false, \"n\":null, \"a\":[ ], \"o\":{ } }");
    EXPECT_EQ(value.Dump(),
        "{\"s\":\"q\\\"b\\\\s/n\\n\\u0001\\u001f\xc3\xa9\xf0\x9f\x98\x80\",\"i\":-5,\"d\":0.1,\"w\":3,\"e\":100,"
        "\"big\":1e+21,\"t\":true,\"f\":false,\"n\":null,\"a\":[],\"o\":{}}");

    EXPECT_EQ(Json(std::numeric_limits<double>::quiet_NaN()).Dump(), "null");
    Json array = Json::Array();
    array.Add(std::numeric_limits<double>::infinity()).Add(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(array.Dump(), "[null,null]");
    EXPECT_EQ(Json().Dump(), "null");
    EXPECT_EQ(Json("tab\there").Dump(), "\"tab\\there\"");
}

TEST(Json, DumpThenParseGivesTheSameTree)
{
    const Json original = ParseOk(R"({"result":true,"items":[{"_id":"5f1c","code":5010101,"options":)"
                                  R"([{"code":101,"value":12.5},{"code":102,"value":-0.001}],"name":"\u00e9\n"}],)"
                                  R"("empty":{},"none":null})");
    const auto again = Json::Parse(original.Dump());
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(again.value, original);
    EXPECT_EQ(again.value.Dump(), original.Dump());

    // A negative zero (here from a number too small for a double) is written as 0, so that
    // writing the tree read back gives the same text again.
    for (const char* text : { "-0.0", "[-1e-400,0.0]", R"({"a":-0e5})" }) {
        SCOPED_TRACE(text);
        const Json zero = ParseOk(text);
        const auto back = Json::Parse(zero.Dump());
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_EQ(back.value, zero);
        EXPECT_EQ(back.value.Dump(), zero.Dump());
    }

    // Every double comes back bit for bit.
    const double doubles[] = { 0.1, 1.0 / 3.0, 1e-300, 5e-324, 1.7976931348623157e308, -2.5e-8, 123456.789 };
    for (double d : doubles) {
        const Json back = ParseOk(Json(d).Dump());
        EXPECT_EQ(back.AsDouble(), d) << Json(d).Dump();
    }
}

// Dump writes common doubles without going through std::to_chars; the text must still be
// exactly the one to_chars gives.
TEST(Json, DoublesDumpAsTheirShortestText)
{
    auto expected = [](double value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    };
    const double table[] = { 1, 10, 100000, 120000, 1234567, 1e14, 999999999999999.9, 1e15, 1e15 + 2, 1.5, 12.25,
        100000.5, 0.5, 0.1, 0.0001, 123.456, 4503599627370495.5, 2.5e-8, 1.0 / 3.0, 1e300, 5e-324 };
    for (double value : table) {
        EXPECT_EQ(Json(value).Dump(), expected(value)) << expected(value);
        EXPECT_EQ(Json(-value).Dump(), expected(-value)) << expected(-value);
    }
    // Values with a few decimals at every magnitude, and arbitrary bit patterns.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const auto digits = static_cast<double>(static_cast<int64_t>(random() % 2000000001) - 1000000000);
        const double value = digits / std::pow(10.0, static_cast<double>(random() % 10));
        ASSERT_EQ(Json(value).Dump(), expected(value));
        uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            ASSERT_EQ(Json(any).Dump(), expected(any));
        }
    }
}

TEST(Json, EqualityIsStructural)
{
    EXPECT_EQ(Json(3), Json(3.0));
    EXPECT_EQ(ParseOk(R"({"a":1,"b":[1,2]})"), ParseOk(R"({"b":[1,2.0],"a":1.0})"));
    EXPECT_FALSE(ParseOk(R"({"a":1,"b":[1,2]})") == ParseOk(R"({"a":1,"b":[2,1]})"));
    EXPECT_FALSE(ParseOk(R"({"a":1})") == ParseOk(R"({"b":1})"));
    EXPECT_FALSE(ParseOk("[1]") == ParseOk("[1,1]"));
    EXPECT_FALSE(Json("1") == Json(1));
    EXPECT_FALSE(Json(true) == Json(1));
    EXPECT_EQ(Json(), Json::Null());
    EXPECT_EQ(NumberedObject(100), NumberedObject(100).Clone());
}

TEST(Json, MissingMembersReadAsNull)
{
    const Json answer = ParseOk(R"({"items":[1],"n":null})");
    const Json missing = answer["nothing"]["deeper"];
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(static_cast<bool>(missing));
    EXPECT_TRUE(answer["n"].IsValid());
    EXPECT_TRUE(answer["n"].IsNull());
    EXPECT_FALSE(answer["items"][1].IsValid());
    EXPECT_FALSE(answer["items"][-1].IsValid());
    EXPECT_FALSE(answer["items"]["key"].IsValid());
    EXPECT_FALSE(answer[0].IsValid());
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_TRUE(missing.Keys().empty());
    EXPECT_TRUE(missing.Items().empty());
}

TEST(Json, WritingThroughAMissingOrWrongKindHandleIsHarmless)
{
    Json answer = ParseOk(R"({"items":[1],"count":5})");
    answer["missing"].Set("x", 1);
    answer["missing"]["deeper"].Add(1);
    answer["count"].Set("x", 1).Add(2);
    answer["count"].Clear();
    answer["items"].Set("x", 1);
    answer["items"].SetAt(5, 1);
    EXPECT_FALSE(answer["items"].RemoveAt(5));
    EXPECT_FALSE(answer["count"].Remove("x"));
    Json().Set("a", 1).Add(2).SetAt(0, 3).Clear();
    EXPECT_EQ(answer.Dump(), R"({"items":[1],"count":5})");
}

TEST(Json, ArraysAddReplaceAndRemove)
{
    Json array = Json::Array();
    array.Add(1).Add("two").Add(Json());
    array.SetAt(0, 1.5);
    EXPECT_EQ(array.Dump(), R"([1.5,"two",null])");
    EXPECT_TRUE(array.RemoveAt(1));
    EXPECT_EQ(array.Dump(), "[1.5,null]");
    EXPECT_EQ(array.Items().size(), 2u);
    array.Clear();
    EXPECT_EQ(array.Dump(), "[]");
}

TEST(Json, EmptyHandleStoredInAContainerBecomesNull)
{
    Json object = Json::Object();
    object.Set("gone", object["absent"]);
    EXPECT_TRUE(object.Has("gone"));
    EXPECT_TRUE(object["gone"].IsValid());
    EXPECT_EQ(object.Dump(), R"({"gone":null})");
}

TEST(Json, AContainerCannotHoldItself)
{
    LogCapture log;
    Json array = Json::Array();
    array.Add(array);
    Json object = Json::Object();
    object.Set("self", object);
    EXPECT_EQ(array.Size(), 0u);
    EXPECT_EQ(object.Size(), 0u);
    EXPECT_EQ(log.Count("cannot hold itself"), 2);
}

// A deep chain must not be walked by recursion: freeing, writing, cloning and comparing it
// would otherwise run out of stack long before this depth.
TEST(Json, DeepTreesAreWalkedWithoutRecursion)
{
    constexpr int kDepth = 200000;
    LogCapture log;
    Json root = Json::Array();
    Json tip = root;
    for (int i = 0; i < kDepth; ++i) {
        Json next = Json::Array();
        tip.Add(next);
        tip = next;
    }
    tip = Json();

    const std::string text = root.Dump();
    EXPECT_EQ(text.compare(0, 4, "[[[["), 0);
    EXPECT_TRUE(log.Contains("dump cut a tree"));
    const Json clone = root.Clone();
    EXPECT_TRUE(log.Contains("clone cut a tree"));
    EXPECT_FALSE(clone == root);
    EXPECT_TRUE(root == root);
    root = Json();

    Json moderate = ParseOk(std::string(500, '[') + std::string(500, ']'));
    EXPECT_EQ(moderate.Clone(), moderate);
    EXPECT_EQ(moderate.Clone().Dump(), std::string(500, '[') + std::string(500, ']'));
}
