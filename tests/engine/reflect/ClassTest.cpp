#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/Describe.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

enum class Diet : int8_t { NONE = -1, GRASS, MEAT = 5 };
enum class Knack { Swims = 1, Flies = 1 << 12 };

struct Span {
    RECORD(Span)
    void OnAfterLoad() { length = max - min; }

    float min = 0.f;
    float max = 0.f;
    float length = 0.f;
};

class Trick : public Object {
    CLASS(Trick, Object)

public:
    void Practise(int times) { difficulty += times; }

    int difficulty = 1;
};

struct Padding {
    virtual ~Padding() = default;
    double unused[3] = {};
};

class Roll : public Padding, public Trick {
    CLASS(Roll, Trick)

public:
    Span turns;
};

class Beast : public Asset {
    CLASS(Beast, Asset)

public:
    std::string m_call = "roar";
    Diet m_diet = Diet::GRASS;
    Flags<Knack> m_knacks;
    Curve m_growth;
    Gradient m_coat;
    OrderedMap<Diet, Span> m_portions;
    std::vector<std::unique_ptr<Trick>> m_tricks;
    std::shared_ptr<Beast> m_mate;
};

/// An asset of a size given.
class Hoard : public Asset {
    CLASS(Hoard, Asset)

public:
    size_t byteSize() const override { return bytes; }
    size_t bytes = 0;
};

/// A trick with no class of its own, which reports itself as a `Trick`.
class Flip : public Trick {};

DESCRIBE(Span, min, max)
DESCRIBE(Hoard)
DESCRIBE(Trick, difficulty, Practise)
DESCRIBE(Roll, turns)
DESCRIBE(Beast, m_call, m_diet, m_knacks, m_growth, m_coat, m_portions, m_tricks, m_mate)

const char* const BEAST = R"({'diet': 'NONE', 'knacks': ['Swims', 'Flies'], 'growth': [[0, 0], [1, 2], [2, 0]],
    'coat': ['#000', '#fff'], 'portions': {'MEAT': [1, 4]}, 'mate': {'call': 'purr'},
    'tricks': [{'class': 'Roll', 'difficulty': 3, 'turns': {'max': 2}}, 'Trick']})";

void ExpectAsWritten(Beast& beast) {
    EXPECT_EQ(beast.m_call, "roar");
    EXPECT_EQ(beast.m_diet, Diet::NONE);
    EXPECT_EQ(beast.m_knacks, (Flags{Knack::Swims, Knack::Flies}));
    EXPECT_FLOAT_EQ(beast.m_growth.Evaluate(0.5f), 1.f) << "keys without tangents are joined by straight lines";
    EXPECT_FLOAT_EQ(beast.m_growth.Evaluate(1.5f), 1.f);
    EXPECT_FLOAT_EQ(beast.m_coat.Evaluate(0.25f).g, 0.25f);
    EXPECT_EQ(beast.m_portions[Diet::MEAT].length, 3.f);
    EXPECT_EQ(*FindValue(beast.described(), "mate.m_call").As<std::string>(), "purr");
    ASSERT_EQ(beast.m_tricks.size(), 2u);
    EXPECT_EQ(beast.m_tricks[0]->difficulty, 3);
    EXPECT_EQ(dynamic_cast<Roll&>(*beast.m_tricks[0]).turns.length, 2.f);
}

TEST(ClassTest, FieldsSurviveLoadingSavingAndCopying) {
    Beast loaded;
    ASSERT_TRUE(ValueOf(loaded).Load(TestJson(BEAST)));
    ExpectAsWritten(loaded);

    Beast reloaded;
    ASSERT_TRUE(ValueOf(reloaded).Load(ValueOf(loaded).Save()));
    ExpectAsWritten(reloaded);

    const std::unique_ptr<Object> clone = CloneObject(loaded);
    Beast& copy = dynamic_cast<Beast&>(*clone);
    ExpectAsWritten(copy);
    EXPECT_EQ(copy.m_mate, loaded.m_mate) << "assets are shared";
}

TEST(ClassTest, ACurveIsANumberItsKeysOrItsLongFormAndAGradientSpacesUntimedColoursEvenly) {
    const std::tuple<const char*, float, float> curves[] = {
        {"3", 7.f, 3.f},
        // Keys of two numbers are joined by straight lines; four give their own tangents.
        {"[[0, 0], [1, 2], [2, 0]]", 0.25f, 0.5f},
        {"[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},
        {"[[0, 0, 4, 4], [1, 1, 4, 4]]", 0.5f, 0.5f},
        {"[[0, 0, 2, 2], [1, 0, 2, 2]]", 0.25f, 0.1875f},
        {"{'keys': [[0, 0], [1, 2]], 'smooth': false}", 0.25f, 0.5f},
    };
    for (const auto& [data, time, value] : curves) {
        Beast beast;
        ASSERT_TRUE(ValueOf(beast).Load(TestJson(fmt::format("{{'growth': {}}}", data)))) << data;
        EXPECT_NEAR(beast.m_growth.Evaluate(time), value, 1e-4f) << data;
    }
    // Smoothed, a key takes the slope between its neighbours: flat at a peak, so the way up bows above the line.
    Beast smooth;
    ASSERT_TRUE(ValueOf(smooth).Load(TestJson("{'growth': {'keys': [[0, 0], [1, 2], [2, 0]], 'smooth': true}}")));
    EXPECT_GT(smooth.m_growth.Evaluate(0.75f), 1.5f + 1e-3f);
    EXPECT_NEAR(smooth.m_growth.Evaluate(0.75f), smooth.m_growth.Evaluate(1.25f), 1e-4f);

    Beast coated;
    ASSERT_TRUE(ValueOf(coated).Load(TestJson("{'coat': ['#000', '#fff', '#000']}")));
    EXPECT_NEAR(coated.m_coat.Evaluate(0.25f).g, 0.5f, 1e-3f);
    EXPECT_NEAR(coated.m_coat.Evaluate(0.5f).g, 1.f, 1e-3f);
    EXPECT_NEAR(coated.m_coat.Evaluate(1.f).g, 0.f, 1e-3f);
}

TEST(ClassTest, DataThatDoesNotFitIsRefusedAndChangesNothing) {
    for (const char* data : {"{'diet': 'FISH'}", "{'call': []}", "{'tricks': 'Beast'}", "{'mate': 'nowhere'}",
                             "{'growth': [[1, 0], [0, 1]]}", "{'growth': [[0, 0], [0, 1]]}", "{'growth': [[0, 0, 1]]}",
                             "{'portions': {'MEAT': [1, 2, 3]}}"}) {
        Beast beast;
        EXPECT_FALSE(ValueOf(beast).Load(TestJson(data))) << data;
        EXPECT_EQ(beast.m_diet, Diet::GRASS);
        EXPECT_EQ(beast.m_call, "roar");
    }
    // Nor does a field that is not there take anything.
    Beast beast;
    EXPECT_FALSE(FindValue(beast.described(), "m_wings").Load(TestJson("2")));
}

TEST(ClassTest, AValueWithNothingBehindItOrNoFormSavesAsNoneAndLoadsNothing) {
    Beast beast;
    int wings = 2;
    const std::pair<const char*, Value> cases[] = {
        {"a field that is not there", FindValue(beast.described(), "m_wings")},
        {"a type with no address", Value{&TypeOf<int>(), nullptr}},
        {"an opaque value", Value{&OPAQUE_TYPE<int>, &wings}},
    };
    for (const auto& [what, value] : cases) {
        EXPECT_TRUE(value.Save().isNone()) << what;
        EXPECT_FALSE(value.Load(TestJson("3"))) << what;
    }
    EXPECT_EQ(wings, 2);
    EXPECT_EQ(Value(&TypeOf<int>(), &wings).Save().AsInt(), 2) << "a value that has both saves";
}

TEST(ClassTest, KnowsClassesAndEnumerationsByName) {
    EXPECT_THAT(Class::Find("Trick")->Derived(), testing::ElementsAre(&Roll::StaticClass()));
    EXPECT_TRUE(dynamic_cast<Roll*>(Class::Find("Roll")->Create().get()));
    EXPECT_FALSE(Class::Find("Rol"));

    std::string listed;
    for (const EnumEntry& entry : EnumEntries<Diet>()) listed += fmt::format("{}={} ", entry.name, entry.value);
    EXPECT_EQ(listed, "NONE=-1 GRASS=0 MEAT=5 ");
    EXPECT_EQ(EnumName(Knack::Flies), "Flies");
    EXPECT_FALSE(ParseEnum<Diet>("meat"));
}

TEST(ClassTest, AMethodOfABaseIsCalledOnThatBaseWhereverItLiesInTheObject) {
    Roll roll;  // its trick comes after its padding
    int times = 2;
    EXPECT_TRUE(CallMethod(roll, "Practise", ValueOf(times)));
    EXPECT_EQ(roll.difficulty, 3);
    EXPECT_FALSE(CallMethod(roll, "Forget", ValueOf(times)));
}

TEST(ClassTest, TheLiveAssetsAreVisitedWithTheirClassAndSizeAndTheirTotalIsTheSumOfTheirSizes) {
    const uint64_t before = AssetRegistry::TotalBytes();
    auto big = std::make_unique<Hoard>();
    big->bytes = 100;
    auto small = std::make_unique<Hoard>();
    small->bytes = 23;
    EXPECT_EQ(AssetRegistry::TotalBytes(), before + 123);
    std::vector<std::pair<std::string, uint64_t>> hoards;
    AssetRegistry::Visit([&](const AssetRegistry::Entry& entry) {
        if (entry.className == "Hoard") hoards.emplace_back(entry.className, entry.bytes);
    });
    EXPECT_THAT(hoards, testing::UnorderedElementsAre(std::pair("Hoard", 100), std::pair("Hoard", 23)));
    big.reset();
    EXPECT_EQ(AssetRegistry::TotalBytes(), before + 23);
}

TEST(ClassTest, ObjectCastFindsWhatDynamicCastFinds) {
    Trick trick;
    Roll roll;
    Flip flip;
    Beast beast;
    for (Object* object : std::initializer_list<Object*>{&trick, &roll, &flip, &beast, nullptr}) {
        SCOPED_TRACE(object ? object->objectClass().name() : "none");
        EXPECT_EQ(ObjectCast<Trick>(object), dynamic_cast<Trick*>(object));
        EXPECT_EQ(ObjectCast<Roll>(object), dynamic_cast<Roll*>(object));
        EXPECT_EQ(ObjectCast<Flip>(object), dynamic_cast<Flip*>(object));
        const Object* constant = object;
        EXPECT_EQ(ObjectCast<const Asset>(constant), dynamic_cast<const Asset*>(constant));
        Trick* asTrick = dynamic_cast<Trick*>(object);
        EXPECT_EQ(ObjectCast<Roll>(asTrick), dynamic_cast<Roll*>(asTrick));
    }
}

}  // namespace
}  // namespace engine
