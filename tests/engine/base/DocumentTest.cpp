/*
 * Tests the document types: JSON parsing, writing and editing, the map that keeps insertion order,
 * and XML elements. Parsing reports failure by its result, a None value for JSON and an empty one
 * for XML, so the tests feed in malformed text and look at what comes back. One JSON test also
 * borrows memory pages from the system to catch reads past the end of the text.
 */
#include <sys/mman.h>
#include <unistd.h>

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Xml.h"

namespace engine {
namespace {

TEST(Json, KeepsOrderAndEveryBitOfAnInteger) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes back unchanged only if
    // integers are kept as integers.
    const std::string text = R"({"z":9007199254740993,"a":[0.1,true,null,"龙\n\""],"m":{}})";
    EXPECT_EQ(Json::Parse(text).ToString(), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).ToPrettyString()), Json::Parse(text));
    // Widened to a double, 0.1f would be written as 0.10000000149011612; it must be written as the
    // float it was.
    EXPECT_EQ(Json(0.1f).ToString(), "0.1");

    const Json nested = Json::Parse(R"({"a":[1,{"b":true}],"m":{},"e":[]})");
    EXPECT_EQ(nested.ToPrettyString(), R"({
  "a": [
    1,
    {
      "b": true
    }
  ],
  "m": {},
  "e": []
})");
    EXPECT_EQ(Json::Parse("[[2]]").ToPrettyString(4), "[\n    [\n        2\n    ]\n]");
}

TEST(Json, ReadingConvertsAndNeverFails) {
    const Json document = Json::Parse(R"({"n":"9007199254740993","b":"True","f":2.9,"t":"x"})");
    // Looking up a missing member gives something that can be looked into again, so a whole chain
    // of lookups falls through to the default of 7.
    EXPECT_EQ(document["missing"][3]["deeper"].AsInt(7), 7);
    EXPECT_EQ(document["n"].AsLong(), 9007199254740993);
    // A number too large for an int is held at the largest int, not wrapped round.
    EXPECT_EQ(document["n"].AsInt(), INT_MAX);
    EXPECT_TRUE(document["n"].isText());
    EXPECT_TRUE(document["b"].AsBool());
    EXPECT_EQ(document["f"].AsInt(), 2);
    EXPECT_EQ(document["f"].AsString(), "2.9");
    // Text that is no number gives the default passed in.
    EXPECT_EQ(document["t"].AsLong(5), 5);
    EXPECT_EQ(document.size(), 4u);
}

TEST(Json, BadOrBottomlessTextGivesNone) {
    // Brackets 100,000 deep would exhaust the stack of a parser that recursed without a bound.
    const std::string bottomless = std::string(100'000, '[') + std::string(100'000, ']');
    for (const char* text :
         {"", "{", "[1,]", "{} x", "\"open", bottomless.c_str(), "1.", "[1.]", "1.e5", "-", ".5", "1e", "1e+", "-x"})
        EXPECT_TRUE(Json::Parse(text).isNone());
    // Neither a stray 0xFF byte nor NaN has a place in JSON, yet what is written for them must
    // parse again.
    EXPECT_TRUE(Json::Parse(Json::Array({"broken \xFF", double{NAN}}).ToString()).isArray());
}

TEST(Json, ReadsOddDocumentsExactly) {
    using enum Json::Kind;
    struct Case {
        std::string_view text;
        Json::Kind kind;
        std::string_view written;  // as ToString writes it back
    };
    // Among the edges here: an integer one past the 64-bit range becomes a Real, a number too
    // small becomes 0 while one too large spoils the document, and a repeated key keeps its first
    // place but takes its last value. Surrogates count only as a pair, and malformed UTF-8 is
    // refused.
    const Case cases[] = {
        {"-0", Integer, "0"},
        {" \r\n\t1E+2 ", Real, "100"},
        {"-1.25e-2", Real, "-0.0125"},
        {"9223372036854775807", Integer, "9223372036854775807"},
        {"9223372036854775808", Real, "9.223372036854776e+18"},
        {"-9223372036854775809", Real, "-9.223372036854776e+18"},
        {"1e-400", Real, "0"},
        {"1e400", None, ""},
        {"[1e400]", None, ""},
        {"[1,", None, ""},
        {"01", None, ""},
        {"1.", None, ""},
        {".5", None, ""},
        {"+1", None, ""},
        {"1e", None, ""},
        {"[1e]", None, ""},
        {"[1 2]", None, ""},
        {"nul", None, ""},
        {"null", Null, "null"},
        {R"({"a":1,"b":[true,false],"a":3})", Object, R"({"a":3,"b":[true,false]})"},
        {"\xEF\xBB\xBF{}", Object, "{}"},
        {"{}\xEF\xBB\xBF", None, ""},
        {R"("\u00e9\/\b\f\n\r\t\"\\")", Text, "\"\u00e9/\\b\\f\\n\\r\\t\\\"\\\\\""},
        {R"("\uD83D\uDE00 \u9F99")", Text, "\"\U0001F600 \u9F99\""},
        {R"("\u007F\u0080\u07FF\u0800\uFFFF\uD800\uDC00")", Text,
         "\"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\""},
        {R"("\uD83D")", None, ""},
        {R"("\uDE00")", None, ""},
        {R"("\uD83D\u0041")", None, ""},
        {R"("\u12G4")", None, ""},
        {R"("\x")", None, ""},
        {"\"tab\tinside\"", None, ""},
        {"\"\xC3\xA9 \xF0\x9F\x98\x80\"", Text, "\"\u00e9 \U0001F600\""},
        {"\"\xC3\"", None, ""},
        {"\"\xC0\x80\"", None, ""},
        {"\"\xE0\x9F\xBF\"", None, ""},
        {"\"\xED\xA0\x80\"", None, ""},
        {"\"\xF4\x90\x80\x80\"", None, ""},
        {"\"\xE4\xB8\x41\"", None, ""},
        {"\"\xF0\x9F\x98\xC0\"", None, ""},
    };
    for (const auto& [text, kind, written] : cases) {
        const Json document = Json::Parse(text);
        EXPECT_EQ(document.kind(), kind) << text;
        if (kind != None) EXPECT_EQ(document.ToString(), written) << text;
    }
    // The length is given because the text holds a zero byte, at which a plain literal would stop.
    EXPECT_EQ(Json::Parse(R"("a\u0000b")").text(), std::string("a\0b", 3));
    // Out of range by its digits and its exponent together: 1e400 written with an exponent that lowers it, and
    // 1e-401 with one that raises it.
    EXPECT_TRUE(Json::Parse("1" + std::string(500, '0') + "e-100").isNone());
    EXPECT_EQ(Json::Parse("0." + std::string(500, '0') + "1e100").ToString(), "0");
    EXPECT_EQ(Json::Parse("1e-0000000000002").ToString(), "0.01") << "zeros before an exponent count for nothing";
    // Text cut short anywhere is read to its end and no further: here the byte after it cannot be read at all.
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages side by side, the second then closed to all access, so that a read even one byte
    // past the first stops the test with a fault.
    void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
    for (const std::string_view whole : {R"("\u0041")", R"(["\uD83D\uDE00", 1e+5, true])", "\"\xF0\x9F\x98\x80\""}) {
        // Stops short of the full length: each proper beginning of these texts is incomplete and
        // must give None.
        for (size_t end = 1; end < whole.size(); ++end) {
            char* const last = static_cast<char*>(pages) + page;
            // The piece is laid so that its last byte is the last of the readable page.
            std::memcpy(last - end, whole.data(), end);
            EXPECT_TRUE(Json::Parse(std::string_view(last - end, end)).isNone()) << whole.substr(0, end);
        }
    }
    munmap(pages, 2 * page);

    // The object inside counts as a level too: MAX_DEPTH - 1 arrays around it reach the limit
    // exactly, and one more passes it.
    const auto nested = [](int depth) { return std::string(depth, '[') + "{}" + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(Json::MAX_DEPTH - 1)).isArray());
    EXPECT_TRUE(Json::Parse(nested(Json::MAX_DEPTH)).isNone());
}

TEST(Json, HandlesShareANodeAndClonesDoNot) {
    Json document = Json::Object({{"first", 1}});
    document.EnsureArray("list").Add(1);
    const Json clone = document.Clone();
    // Copies the handle, not the list, so the 2 shows up in the document; the clone made before
    // has a list of its own.
    Json(document["list"]).Add(2);
    document.Set("first", "again");
    EXPECT_EQ(document.ToString(), R"({"first":"again","list":[1,2]})");
    EXPECT_EQ(clone.ToString(), R"({"first":1,"list":[1]})");
}

TEST(Json, RemovesAnItemOrMemberByPlaceOrKeyAndSaysWhetherItDid) {
    Json list = Json::Parse("[1, 2, 3]");
    EXPECT_TRUE(list.RemoveAt(1));
    // The list has moved up to [1,3], so place 2 is now past its end.
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_EQ(list.ToString(), "[1,3]");
    Json members = Json::Parse(R"({"a": 1, "b": 2, "c": 3})");
    EXPECT_TRUE(members.RemoveAt(1));
    EXPECT_FALSE(members.RemoveAt(2));
    EXPECT_TRUE(members.Remove("c"));
    EXPECT_FALSE(members.Remove("b"));
    EXPECT_EQ(members.ToString(), R"({"a":1})");
    EXPECT_FALSE(list.Remove("a")) << "a list has no keys";
}

TEST(Json, AnItemSetByPlaceReplacesOneThereOrGrowsTheListToItWithNulls) {
    Json list = Json::Array();
    list.SetAt(0, 1);
    // Fills places 1 and 2 with nulls, giving [1,null,null,4]; the last call below then replaces
    // the first of those nulls.
    list.SetAt(3, 4);
    list.SetAt(4, 5);
    list.SetAt(1, 2);
    EXPECT_EQ(list.ToString(), "[1,2,null,4,5]");
}

TEST(OrderedMap, KeepsItsOrderWhileGrowingAndShrinking) {
    OrderedMap<std::string, int> map;
    std::vector<int> expected;
    // The second round puts erased keys back into a map that is not empty; they must go to its
    // end, behind those that stayed.
    for (int round = 0; round < 2; ++round) {
        for (int i = 40; i > 0; --i) {
            if (map.emplace(std::to_string(i), i).second) expected.push_back(i);
        }
        for (int i = 1; i < 38; ++i) {
            // 7 and 41 share no factor, so the 37 steps erase 37 different keys, in an order
            // unlike that of insertion. Only 34, 27 and 20 are left.
            map.erase(std::to_string(i * 7 % 41));
            std::erase(expected, i * 7 % 41);
            ASSERT_EQ(map.values(), expected);
            // Looks up each key that remains, since an erase that shifts the values must leave
            // each key leading to its own.
            for (const int value : expected) ASSERT_EQ(map.at(std::to_string(value)), value);
        }
    }
}

TEST(Xml, ReadsElementsAndAttributesInOrder) {
    const auto root = XmlElement::Parse(R"(<R><D z="a&amp;&#65;" a="2"/><!-- --><G><D>text</D></G></R>)");
    ASSERT_TRUE(root);
    // Finds the D inside G as well as the one directly under the root.
    const auto found = root->FindAll("D");
    ASSERT_EQ(found.size(), 2u);
    // In document order, z before a, with both the named and the numbered entity decoded.
    EXPECT_THAT(found[0]->attributes.values(), testing::ElementsAre("a&A", "2"));
    EXPECT_EQ(XmlElement::Parse(root->ToString())->Child("G")->Child("D")->text, "text");

    std::string error;
    EXPECT_FALSE(XmlElement::Parse("<R>\n<D></R>", &error));
    EXPECT_THAT(error, testing::StartsWith("line 2"));
    // An attribute given twice is an error, unlike a repeated key in JSON.
    EXPECT_FALSE(XmlElement::Parse(R"(<R a="1" a="2"/>)"));
}

}  // namespace
}  // namespace engine
