/*
 * Exercises definition data from a single node's typed getters up to a database filled from XML
 * texts. The node tests build a DefinitionNode straight from key and value pairs, and check
 * parsing, customiser changes and the binary form. The database tests go through the fixture's
 * Load, which ties file names to categories, and then query the result by category, sku or
 * property. A file that cannot be used is dropped whole and reported, while the other files still
 * load.
 */
#include "engine/base/Random.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/files/BinaryStream.h"
#include "game/core/values/Colors.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(DefinitionNode, ParsesWhenReadAndNamesWhatIsMalformed) {
    const DefinitionNode node({{"sku", "s1"},
                               {"empty", ""},
                               {"big", "1,000"},
                               {"half", "3.5"},
                               {"on", "TRUE"},
                               {"minus", "-1"},
                               {"list", "1;;x;4"},
                               {"speedMin", "1.5"},
                               {"tint", "0X00FF00"}});
    // An empty value counts as absent for a number and gives the fallback 7, but as a string it is
    // a real value and beats the fallback.
    EXPECT_EQ(node.GetAsInt("empty", 7), 7);
    EXPECT_EQ(node.GetAsString("empty", "fallback"), "");
    EXPECT_EQ(node.GetAsInt("big"), 1000);
    // Case does not matter in "TRUE". The "-1" is tried with both fallbacks, because it gives back
    // whichever it is handed.
    EXPECT_TRUE(node.GetAsBool("on") && node.GetAsBool("minus", true) && !node.GetAsBool("minus", false));
    // A number is true above 0, false at 0, and a negative one takes the fallback.
    for (const auto& [text, fallback, value] : {std::tuple{"1", false, true},
                                                {"7", false, true},
                                                {"0", true, false},
                                                {"false", true, false},
                                                {"-4", true, true},
                                                {"-4", false, false}}) {
        EXPECT_EQ(DefinitionNode({{"sku", "b"}, {"flag", text}}).GetAsBool("flag", fallback), value) << text;
    }
    // Pieces that are empty or not numbers become 0 instead of being dropped, so "1;;x;4" keeps
    // four places. A missing list still has one element, the empty string.
    EXPECT_THAT(node.GetAsList<int>("list"), ElementsAre(1, 0, 0, 4));
    EXPECT_THAT(node.GetAsList<std::string>("missing"), ElementsAre(""));
    // The range is read from the name plus a suffix: speedMin gives 1.5, and with no upper value
    // stored the fallback 10 stands.
    EXPECT_EQ(node.GetAsRange("speed", 0, 10), Range(1.5f, 10));
    EXPECT_EQ(node.GetAsColor("tint"), Colors::green);
    EXPECT_EQ(node.GetAsColor("big"), Colors::red);
    // The message has to carry the sku, the property and the raw text, so that bad content can be
    // traced to its definition.
    EXPECT_THAT([&] { node.GetAsInt("half"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("\"s1\": half=\"3.5\"")));
    EXPECT_THROW(node.GetAsBool("list"), std::invalid_argument);
}

TEST(DefinitionNode, RestoresWhatTheCustomiserChanged) {
    DefinitionNode node({{"sku", "s1"}, {"a", "1"}});
    node.ChangeValueByCustomizer("a", "2", 5);
    // A second change to the same key must not take "2" for the original: the reset below has to
    // bring back "1".
    node.ChangeValueByCustomizer("a", "3", 5);
    node.AddValueByCustomizer("b", "4", 5);
    EXPECT_EQ(node.ToJSON().ToString(), R"({"sku":"s1","a":"3","b":"4"})");
    node.ResetToOriginalValues();
    EXPECT_EQ(node.ToString(), "<Definition>\n\tsku: s1\n\ta: 1");
    EXPECT_EQ(node.customizationCode(), -1);
}

TEST(DefinitionNode, SurvivesItsBinaryForm) {
    // 300 characters are more than a single length byte could count, so this covers longer strings
    // too.
    const DefinitionNode node({{"sku", "s1"}, {"long", std::string(300, 'x')}});
    BinaryWriter writer;
    node.WriteToFile(writer);
    BinaryReader reader(writer.bytes());
    DefinitionNode copy;
    copy.ReadFromFile(reader);
    EXPECT_EQ(copy.ToString(), node.ToString());
    // The sku comes first, as length 2 and "s1", then the property count 2 as four bytes, lowest
    // first. The explicit 7 is needed because the expected bytes contain zeros, at which a plain
    // literal would end.
    EXPECT_EQ(writer.bytes().substr(0, 7), std::string("\2s1\2\0\0\0", 7));
}

class Definitions : public EngineTest {
protected:
    void Load(const DefinitionsManager::FileTexts& texts) {
        // Category A is spread over three files, B and C have one each. The texts are keyed by
        // file name, and a test may leave some out.
        m_database.InitializeWithContent({{"A", {"a1", "a2", "a3"}}, {"B", {"b"}}, {"C", {"c"}}}, texts);
    }

    DefinitionsManager m_database;
};

TEST_F(Definitions, AreFoundByCategorySkuAndProperty) {
    Load({{"a1", "<R><Definition sku='x' type='t&amp;u'><Definition sku='y'/></Definition></R>"},
          {"b", "<Definition sku='x'/>"}});
    // Both categories hold an "x"; a search without a category finds the one in A.
    EXPECT_EQ(m_database.GetDefinition("x"), m_database.GetDefinition("A", "x"));
    EXPECT_NE(m_database.GetDefinition("x"), m_database.GetDefinition("B", "x"));
    EXPECT_EQ(m_database.GetDefinitionsWithType("A", "t&u").size(), 1u);
    // "y" has no type at all, and a search for the empty value matches it. It is also nested
    // inside "x", yet is found as a definition of its own.
    EXPECT_EQ(m_database.GetDefinitionByVariable("A", "type", "")->sku(), "y");
    EXPECT_FALSE(m_database.GetDefinitions("C"));
    EXPECT_THROW(m_database.GetDefinition("A", "z")->sku(), NoneError);
}

TEST_F(Definitions, AFileThatRepeatsASkuIsLeftOutAndNamed) {
    Load({{"a1", "<Definition sku='x'/>"},
          {"a2", "<R><Definition sku='y'/><Definition sku='x'/></R>"},
          {"a3", "<Definition sku='z'/>"}});
    // "y" comes before the repeated "x" in a2, but is lost with it: a file is taken whole or not
    // at all.
    EXPECT_TRUE(TakeError("a2 is left out of A: it repeats the sku \"x\""));
    EXPECT_THAT(m_database.GetDefinitions("A")->keys(), ElementsAre("x", "z"));
    EXPECT_THAT(m_database.GetSkuList("A"), ElementsAre("x", "z"));
}

TEST_F(Definitions, ATruncatedOrGarbledFileGivesAnErrorAndLoadingGoesOn) {
    const std::string whole =
        "<Definitions>\n<Definition sku=\"x\" a=\"1\"/>\n<Definition sku=\"y\" a=\"&lt;\"/>\n</Definitions>";
    // Each proper prefix lacks at least the end of the closing tag, so each one must be refused,
    // the empty text of length 0 included. The category itself remains, with nothing in it.
    for (size_t length = 0; length < whole.size(); ++length) {
        Load({{"a1", whole.substr(0, length)}, {"b", whole}});
        EXPECT_TRUE(TakeError("a1 is left out")) << length;
        EXPECT_TRUE(m_database.GetDefinitions("A")->empty() && m_database.GetDefinition("B", "y"));
    }
    int refused = 0;
    for (int i = 0; i < 500; ++i) {
        std::string garbled = whole;
        // Three random bytes may fall inside a value and leave valid XML, so not each round is
        // refused; the test asks only for more than 400 of 500.
        for (int k = 0; k < 3; ++k) garbled[Random::Index(garbled)] = static_cast<char>(Random::Bits());
        Load({{"a1", garbled}, {"b", whole}});
        refused += TakeError("a1 is left out");
        ASSERT_TRUE(m_database.GetDefinition("B", "y"));
    }
    EXPECT_GT(refused, 400);
}

TEST_F(Definitions, SortByNumberByDictionaryOrNaturally) {
    Load({{"b",
           "<R><Definition sku='n10' order='10'/><Definition sku='M'/><Definition sku='n2' order='2'/><Definition "
           "sku='l'/></R>"}});
    const auto sorted = [&](std::string_view property, DefinitionsManager::SortType type) {
        // A new list is fetched for each call, so one sort does not start from the order another
        // one left.
        std::vector<Definition> list = m_database.GetDefinitionsList("B");
        DefinitionsManager::SortByProperty(list, property, type);
        std::string skus;
        for (const Definition& definition : list) skus += definition->sku() + " ";
        return skus;
    };
    // By number, 2 comes before 10; definitions without an order go last and stay in file order, M
    // before l.
    EXPECT_EQ(sorted("order", DefinitionsManager::SortType::NUMERIC), "n2 n10 M l ");
    // Case is ignored, which puts l before M, and text is compared character by character, which
    // puts n10 before n2.
    EXPECT_EQ(sorted("sku", DefinitionsManager::SortType::ALPHABETIC), "l M n10 n2 ");
    EXPECT_EQ(sorted("order", DefinitionsManager::SortType::ALPHABETIC), "M l n10 n2 ") << "alike keep their order";
    std::string prefixed;
    for (const Definition& definition : m_database.GetDefinitionsWithPrefix("B", "n"))
        prefixed += definition->sku() + " ";
    EXPECT_EQ(prefixed, "n10 n2 ");
    // Here a run of digits counts as one number, so n2 comes before n10.
    EXPECT_EQ(sorted("sku", DefinitionsManager::SortType::ALPHANUMERIC), "l M n2 n10 ");
}

}  // namespace
}  // namespace game
