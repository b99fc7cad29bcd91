// The dotted paths and the merging of the save's JSON tree.
#include "game/profile/storage/JSONNestedKeyValueStore.h"

namespace game {
namespace {

// A text that does not parse fails the expectation here, yet the store is still returned, so the
// test that asked for it goes on with whatever the store then holds.
JSONNestedKeyValueStore StoreOf(std::string_view json) {
    JSONNestedKeyValueStore store;
    EXPECT_TRUE(store.FromJSON(json));
    return store;
}

TEST(NestedStoreTest, PathsMakeTheirObjectsSkipMissingPartsAndRefuseToRunThroughAValue) {
    JSONNestedKeyValueStore store;
    store.Set("a.b.c", Json(3));
    EXPECT_EQ(store.ToJSON(), Json::Parse(R"({"a": {"b": {"c": 3}}})").ToString());
    EXPECT_EQ(store.Get("a.b.c").AsInt(), 3);
    EXPECT_TRUE(store.Get("a.b").isObject());

    // The document has no x, so that part of the path is passed over and y is looked up where the
    // search stands: x.y gives the root's 7. For x.z the last part is missing too, and the answer
    // is none.
    store = StoreOf(R"({"y": 7, "n": 1})");
    EXPECT_EQ(store.Get("x.y").AsInt(), 7);
    EXPECT_TRUE(store.Get("x.z").isNone());

    // The inner catch checks the message and throws the same exception on, since EXPECT_THROW
    // fails if nothing reaches it.
    EXPECT_THROW(
        {
            try {
                store.Set("n.m", Json(2));
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Object at key n is not a dictionary and can not store value with key: n.m");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(store.Get("n.m"), std::invalid_argument);
}

TEST(NestedStoreTest, AMergeJoinsObjectsReplacesTheRestAndStopsAtANull) {
    JSONNestedKeyValueStore store = StoreOf(R"({"a": {"c": 2}})");
    EXPECT_TRUE(store.Merge(Json::Parse(R"({"a": {"b": 1}})")));
    EXPECT_EQ(store.root(), Json::Parse(R"({"a": {"b": 1, "c": 2}})"));
    EXPECT_TRUE(store.Merge(Json::Parse(R"({"a": 5})")));
    EXPECT_EQ(store.root(), Json::Parse(R"({"a": 5})"));

    // What came before the null stays merged; what comes after it never arrives.
    store = StoreOf(R"({"a": {"c": 2}})");
    EXPECT_FALSE(store.Merge(Json::Parse(R"({"b": 1, "a": {"d": null, "e": 4}, "f": 6})")));
    EXPECT_EQ(store.Get("b").AsInt(), 1);
    EXPECT_TRUE(store.Get("f").isNone());
    EXPECT_TRUE(store.Get("a.e").isNone());
    // A list cannot be merged into the root, which is an object.
    EXPECT_FALSE(store.Merge(Json::Parse("[1]")));

    // Neither a list nor a broken text replaces the tree: b is still the 1 that the halted merge
    // brought.
    EXPECT_FALSE(store.FromJSON("[1, 2]"));
    EXPECT_FALSE(store.FromJSON("{"));
    EXPECT_EQ(store.Get("b").AsInt(), 1);
}

}  // namespace
}  // namespace game
