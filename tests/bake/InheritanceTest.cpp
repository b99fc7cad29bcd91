/*
 * Bakes small YAML documents that build on others through `from:`, then compares the JSON that
 * comes out or the problems that are reported. The fixture's constructor writes the shared bases,
 * and each table row overwrites the same case.yaml and bakes again before reading any output. Rows
 * therefore share the bases but not each other's document.
 */
#include <gmock/gmock.h>

#include "bake/BakeFixture.h"

namespace bake {
namespace {

class InheritanceTest : public BakeFixture {
protected:
    InheritanceTest() {
        // `size` defaults to null, and a field filled from a null parameter is left out: a plain
        // `from: _label` gives a Label with only `text`.
        Author("data/templates/_label.yaml",
               "parameters: {text: hello, size: null}\n"
               "components: {Label: {text: $text, size: $size}}");
        // Only `size` is passed on, so `text` stays open to documents based on this one, as the
        // second case shows with '12'.
        Author("data/templates/_big.yaml", "{from: _label, with: {size: 9}}");
        Author("data/templates/_tree.yaml", "children: {a: {tag: x, children: {b: {scale: [1, 2]}}}, c: {}}");
        Author("data/templates/_brain.yaml", "components: {Brain: {state: {class: Idle, time: 1}, speed: 2}}");
    }
};

TEST_F(InheritanceTest, LaysADocumentOverItsBase) {
    // The fourth row replaces the list [1, 2] by [3] instead of merging the two, and null removes
    // `c`. A new `class` drops the old state whole: Flee does not keep the `time` of Idle, while
    // `speed` beside it survives.
    const std::pair<const char*, const char*> cases[] = {
        {"{from: _label}", "{'components':{'Label':{'text':'hello'}}}"},
        {"{from: _big, with: {text: '12'}}", "{'components':{'Label':{'text':'12','size':9}}}"},
        {"{from: _big, with: {size: 1.5}}", "{'components':{'Label':{'text':'hello','size':1.5}}}"},
        {"{from: _tree, children: {a/b: {scale: [3]}, c: null}}",
         "{'children':{'a':{'tag':'x','children':{'b':{'scale':[3]}}}}}"},
        {"{from: _tree, children: {a: {from: _label}, d: {before: c}}}",
         "{'children':{'a':{'components':{'Label':{'text':'hello'}}},'d':{},'c':{}}}"},
        {"{from: _brain, components: {Brain: {state: {class: Flee}}}}",
         "{'components':{'Brain':{'state':{'class':'Flee'},'speed':2}}}"},
        {"{from: [_label, _brain], components: {Brain: {state: null}}}",
         "{'components':{'Label':{'text':'hello'},'Brain':{'speed':2}}}"},
        {"{model: m, children: {Head/Jaw: {tag: t}}}",
         "{'model':'m','children':{'Head':{'children':{'Jaw':{'tag':'t'}}}}}"},
        {"{children: {x: {from: _label, with: {text: x}}, y: {from: _label}}}",
         "{'children':{'x':{'components':{'Label':{'text':'x'}}},'y':{'components':{'Label':{'text':'hello'}}}}}"},
    };
    for (const auto& [yaml, expected] : cases) {
        Author("data/templates/case.yaml", yaml);
        EXPECT_THAT(Lines(Bake().problems()), testing::IsEmpty());
        // Comparing text makes the order of keys count, which is how `before: c` is seen to put
        // `d` ahead of `c`.
        EXPECT_EQ(Baked("data/case.template"), TestJson(expected).ToString()) << yaml;
    }
}

TEST_F(InheritanceTest, AnAssetInheritsTooAndKeepsAFieldCalledParameters) {
    Author("data/settings/_base.yaml", "{class: Machine, parameters: {open: trigger}}");
    Author("data/settings/door.yaml", "{from: _base, parameters: {shut: $bool}}");
    Bake();
    // In an asset `$bool` stays as written, where a template would take it for a parameter. The
    // inherited class also names the output file.
    EXPECT_EQ(Json::Parse(Baked("data/door.Machine.asset")),
              TestJson("{'class': 'Machine', 'parameters': {'open': 'trigger', 'shut': '$bool'}}"));
}

TEST_F(InheritanceTest, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"tag: a\nfrom: nowhere", ":2: there is no templates/nowhere.yaml"},
        {"children:\n  a:\n    from: case", ":3: 'from:' goes round in a circle"},
        {"from: _big\nwith:\n  colour: red", ":3: there is no parameter 'colour'"},
        {"from: _tree\nchildren:\n  z/b: {}", ":3: there is no child 'z'"},
        {"from: _tree\nchildren:\n  z: null", ":3: there is no 'z' to remove"},
        {"parameters: {a: 1}\ntag: $b", ":2: 'b' is not among"},
        {"tag: a\ntag: b", ":2: 'tag' is given twice"},
        {"tag: a\nlayer: }", ":2: "},
    };
    // ElementsAre with a single matcher demands exactly one problem per mistake. The last row
    // checks only the line number and leaves the wording open.
    for (const auto& [yaml, expected] : cases) {
        Author("data/templates/case.yaml", yaml);
        EXPECT_THAT(Lines(Bake().problems()),
                    testing::ElementsAre(testing::StartsWith(std::string("data/templates/case.yaml") + expected)));
    }
}

}  // namespace
}  // namespace bake
