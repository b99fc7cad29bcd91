/*
 * Loads, saves, copies, calls and casts objects through their reflected descriptions, and checks
 * the outcome against what plain C++ gives. The small types at the top each bring a difficulty of
 * their own, such as a base that does not lie at the object's start or a field that data cannot
 * give, and the DESCRIBE lines name the members that data may reach. A test takes a Value, a type
 * together with an address, from ValueOf or FindValue and hands it data made by TestJson. What was
 * loaded is read back from the C++ members or from the text that the Value saves.
 */
#include "engine/base/Curve.h"
#include "engine/base/Geometry.h"
#include "engine/base/Gradient.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Quat.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/Describe.h"
#include "support/EngineTest.h"

/// Of the global namespace and unscoped, its values are printed by their bare names.
enum Weather : int8_t { SUNNY, RAINY = 3, WINDY };

namespace engine {
namespace {

// The values go below zero and leave a gap between 0 and 5, so that a number without a name, such
// as 3, can be tried.
enum class Diet : int8_t { NONE = -1, GRASS, MEAT = 5 };
// Each value is a bit of its own, 1 and 4096, so that one Flags holds both at once.
enum class Knack { Swims = 1, Flies = 1 << 12 };

// The description names only min and max, so length tells whether OnAfterLoad ran: data of [1, 4]
// must leave it at 3.
struct Span {
    RECORD(Span)
    void OnAfterLoad() { length = max - min; }

    float min = 0.f;
    float max = 0.f;
    float length = 0.f;
};

// The difficulty starts at 1 rather than 0, so that a call with a defaulted argument, which adds
// 0, can be told from an object that was cleared.
class Trick : public Object {
    CLASS(Trick, Object)

public:
    void Practise(int times) { difficulty += times; }

    int difficulty = 1;
};

// Takes up room ahead of the Trick in a Roll, and has a virtual destructor so that it is a
// polymorphic base itself.
struct Padding {
    virtual ~Padding() = default;
    double unused[3] = {};
};

// As Padding is the first base, the Trick within a Roll has another address than the Roll. Whoever
// reaches a field or method of Trick from a Roll must shift the pointer.
class Roll : public Padding, public Trick {
    CLASS(Roll, Trick)

public:
    void Turn(Span span) { turns = span; }

    Span turns;
};

// Data names these fields without their prefix, as in 'diet', while FindValue is asked for them
// with it, as in "mate.m_call".
class Beast : public Asset {
    CLASS(Beast, Asset)

public:
    std::string m_call = "roar";
    Diet m_diet = Diet::GRASS;
    Flags<Knack> m_knacks;
    Curve m_growth;
    Gradient m_coat;
    OrderedMap<Diet, Span> m_portions;
    // Owned through unique pointers, so a clone cannot share its tricks and must make its own,
    // each of the class that it really has.
    std::vector<std::unique_ptr<Trick>> m_tricks;
    std::shared_ptr<Beast> m_mate;
};

/// An asset of a size given.
class Hoard : public Asset {
    CLASS(Hoard, Asset)

public:
    // Read from the field at each call, so a test may set the size after the asset was made.
    size_t byteSize() const override { return bytes; }
    size_t bytes = 0;
};

/// A field of each of the plain forms that data takes.
struct Forms {
    RECORD(Forms)

    std::vector<bool> bits = {true, true};
    std::string text = "plain";
    Json raw;
    Vec2 flat;
    Vec3 place;
    Vec4 four;
    // Not the identity, so that a refused load that reset the turn would show.
    Quat turn = Quat::Euler(0.f, 0.f, 90.f);
    Color tint = Color::white;
    Rect area;
    // Extents are half the size, which is why an untouched box saves a size of [2,4,6].
    Bounds box{.extents = {1, 2, 3}};
    int whole = 0;
    double real = 0;
    bool on = false;
    Diet diet = Diet::GRASS;
    std::unique_ptr<Trick> trick;
    std::shared_ptr<Beast> mate;
};

/// A trick with no class of its own, which reports itself as a `Trick`.
class Flip : public Trick {};

// The order matters: a record given as a list is filled in the order named here, so [1, 4] is a
// min of 1 and a max of 4.
DESCRIBE(Span, min, max)
DESCRIBE(Forms, bits, text, raw, flat, place, four, turn, tint, area, box, whole, real, on, diet, trick, mate)
DESCRIBE(Hoard)
DESCRIBE(Trick, difficulty, Practise)
DESCRIBE(Roll, turns, Turn)
DESCRIBE(Beast, m_call, m_diet, m_knacks, m_growth, m_coat, m_portions, m_tricks, m_mate)

const char* const BEAST = R"({'diet': 'NONE', 'knacks': ['Swims', 'Flies'], 'growth': [[0, 0], [1, 2], [2, 0]],
    'coat': ['#000', '#fff'], 'portions': {'MEAT': [1, 4]}, 'mate': {'call': 'purr'},
    'tricks': [{'class': 'Roll', 'difficulty': 3, 'turns': {'max': 2}}, 'Trick']})";

// Run on the loaded, the reloaded and the cloned beast alike. The ASSERT on the number of tricks
// leaves this function at once, so the lines after it never index an empty vector.
void ExpectAsWritten(Beast& beast) {
    EXPECT_EQ(beast.m_call, "roar");
    EXPECT_EQ(beast.m_diet, Diet::NONE);
    EXPECT_EQ(beast.m_knacks, (Flags{Knack::Swims, Knack::Flies}));
    EXPECT_FLOAT_EQ(beast.m_growth.Evaluate(0.5f), 1.f) << "keys without tangents are joined by straight lines";
    EXPECT_FLOAT_EQ(beast.m_growth.Evaluate(1.5f), 1.f);
    // Two colours without times lie at 0 and 1, so a quarter of the way from black to white is
    // 0.25.
    EXPECT_FLOAT_EQ(beast.m_coat.Evaluate(0.25f).g, 0.25f);
    EXPECT_EQ(beast.m_portions[Diet::MEAT].length, 3.f);
    EXPECT_EQ(*FindValue(beast.described(), "mate.m_call").As<std::string>(), "purr");
    ASSERT_EQ(beast.m_tricks.size(), 2u);
    EXPECT_EQ(beast.m_tricks[0]->difficulty, 3);
    // The data gives only a max of 2, so min keeps its 0 and the length is 2. The cast throws if
    // the trick was made as a plain Trick.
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
    // Each row is the data, a time and the value there. With flat tangents the curve from 0 to 1
    // gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 at 0.25, where a straight line would give 0.25.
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
    // The straight line is at 1.5 there. The keys mirror each other about time 1, so 0.75 and 1.25
    // must agree.
    EXPECT_GT(smooth.m_growth.Evaluate(0.75f), 1.5f + 1e-3f);
    EXPECT_NEAR(smooth.m_growth.Evaluate(0.75f), smooth.m_growth.Evaluate(1.25f), 1e-4f);

    Beast coated;
    ASSERT_TRUE(ValueOf(coated).Load(TestJson("{'coat': ['#000', '#fff', '#000']}")));
    // Three untimed colours lie at 0, 0.5 and 1, so 0.25 is halfway from black to white.
    EXPECT_NEAR(coated.m_coat.Evaluate(0.25f).g, 0.5f, 1e-3f);
    EXPECT_NEAR(coated.m_coat.Evaluate(0.5f).g, 1.f, 1e-3f);
    EXPECT_NEAR(coated.m_coat.Evaluate(1.f).g, 0.f, 1e-3f);
}

TEST(ClassTest, DataThatDoesNotFitIsRefusedAndChangesNothing) {
    // In turn: an unknown name, a list for a text, a class that is no list of tricks, an asset
    // that cannot be found, keys out of order, two keys at one time, a key of three numbers, and
    // three values for a record of two.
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
    // Differs from the 3 that the cases try to load, so a load that went through would show.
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

TEST(ClassTest, EachPlainFormLoadsWhatFitsAndRefusesTheRestUnchanged) {
    // A row gives the field, the data, whether the load succeeds, and the text that the field
    // saves afterwards. For a refused row that is mostly the default of Forms; the refused list of
    // bits saves what its elements came to.
    struct Case {
        const char* field;
        const char* data;
        bool fits;
        const char* saved;
    };
    const Case cases[] = {
        {"bits", "[false, true, false]", true, "[false,true,false]"},
        {"bits", "false", true, "[false]"},
        {"bits", "null", true, "[]"},
        {"bits", "[1, 0]", true, "[true,false]"},
        {"bits", "['x', true]", false, "[false,true]"},
        {"text", "'a'", true, "\"a\""},
        {"text", "3", true, "\"3\""},
        {"text", "[1]", false, "\"plain\""},
        {"text", "{}", false, "\"plain\""},
        {"raw", "{'a': [1]}", true, "{\"a\":[1]}"},
        // A number is each of a vector's parts; a list has at least as many as its form needs and no more than it has.
        {"flat", "3", true, "[3,3]"},
        {"flat", "[1, 2]", true, "[1,2]"},
        {"flat", "[1]", false, "[0,0]"},
        {"flat", "[1, 2, 3]", false, "[0,0]"},
        {"flat", "[1, 'a']", false, "[0,0]"},
        {"flat", "'x'", false, "[0,0]"},
        {"place", "[1, 2]", true, "[1,2,0]"},
        {"place", "[1, 2, 3]", true, "[1,2,3]"},
        {"place", "[1, 2, 3, 4]", false, "[0,0,0]"},
        {"four", "[1, 2, 3]", false, "[0,0,0,0]"},
        {"four", "[1, 2, 3, 4]", true, "[1,2,3,4]"},
        {"four", "[1, 2, 3, 4, 5]", false, "[0,0,0,0]"},
        // A turn is degrees about the depth axis, four parts made whole, or three angles.
        {"turn", "90", true, "[0,0,0.70710677,0.70710677]"},
        {"turn", "[0, 0, 0, 2]", true, "[0,0,0,1]"},
        {"turn", "[0, 90, 0]", true, "[0,0.70710677,0,0.70710677]"},
        {"turn", "[1, 2]", false, "[0,0,0.70710677,0.70710677]"},
        {"turn", "[0, 0, 'a', 1]", false, "[0,0,0.70710677,0.70710677]"},
        {"tint", "[1, 0.5, 0]", true, "[1,0.5,0,1]"},
        {"tint", "[1, 0.5, 0, 0.25]", true, "[1,0.5,0,0.25]"},
        {"tint", "'#ff0000'", true, "[1,0,0,1]"},
        {"tint", "'nope'", false, "[1,1,1,1]"},
        {"tint", "[1, 2]", false, "[1,1,1,1]"},
        {"area", "[1, 2, 3, 4]", true, "[1,2,3,4]"},
        {"area", "[1, 2, 3]", false, "[0,0,0,0]"},
        {"box", "{'center': [1, 2, 3], 'size': [4, 4, 6]}", true, "{\"center\":[1,2,3],\"size\":[4,4,6]}"},
        {"box", "{'center': [1, 2, 3]}", true, "{\"center\":[1,2,3],\"size\":[2,4,6]}"},
        {"box", "{'middle': 1}", false, "{\"center\":[0,0,0],\"size\":[2,4,6]}"},
        {"box", "[1]", false, "{\"center\":[0,0,0],\"size\":[2,4,6]}"},
        {"box", "null", true, "{\"center\":[0,0,0],\"size\":[2,4,6]}"},
        {"whole", "-2", true, "-2"},
        {"whole", "3.5", false, "0"},
        {"whole", "'x'", false, "0"},
        {"whole", "'7'", true, "7"},
        {"real", "2.5", true, "2.5"},
        {"real", "'x'", false, "0"},
        {"on", "true", true, "true"},
        {"on", "1", true, "true"},
        {"on", "'x'", false, "false"},
        // An enumeration is one of its names or any whole number, which saves as its name if it has one.
        {"diet", "'MEAT'", true, "\"MEAT\""},
        {"diet", "5", true, "\"MEAT\""},
        {"diet", "3", true, "3"},
        {"diet", "'FISH'", false, "\"GRASS\""},
        // An object written in place is made of its class, an asset is found by its path, and none is none.
        {"trick", "{'difficulty': 3}", true, "{\"difficulty\":3,\"class\":\"Trick\"}"},
        {"trick", "'Trick'", true, "{\"difficulty\":1,\"class\":\"Trick\"}"},
        {"trick", "{'class': 'Span'}", false, "null"},
        {"trick", "null", true, "null"},
        {"mate", "null", true, "null"},
        {"mate", "''", true, "null"},
        {"mate", "'Beasts/none'", false, "null"},
    };
    for (const Case& test : cases) {
        // Made anew for each row, so that no row sees what an earlier one loaded.
        Forms forms;
        const Value value = FindValue({&Forms::StaticClass(), &forms}, test.field);
        EXPECT_EQ(value.Load(TestJson(test.data)), test.fits) << test.field << " " << test.data;
        EXPECT_EQ(value.Save().ToString(), test.saved) << test.field << " " << test.data;
    }

    // A pointer to an object has its fields visited, and one to nothing has nothing.
    Forms forms;
    // Counts what the pointer's type hands to its visitor. A Trick describes one field and one
    // method, and the count of 1 shows that the method is not among them.
    const auto visits = [&] {
        int count = 0;
        TypeOf<std::unique_ptr<Trick>>().visit(&forms.trick, [&](Value) { ++count; });
        return count;
    };
    EXPECT_EQ(visits(), 0);
    forms.trick = std::make_unique<Trick>();
    EXPECT_EQ(visits(), 1);

    // Where the data can find assets, a path gives the asset of it only if that is of the kind wanted.
    struct Stable : LoadContext {
        // Ignores the class asked for, so that the check of the kind is left to the loader: a
        // Hoard is an Asset but no Beast.
        std::shared_ptr<Asset> FindAsset(std::string_view path, const Class&) override {
            if (path == "beast") return beast;
            return path == "hoard" ? std::make_shared<Hoard>() : nullptr;
        }
        void Report(const Json&, std::string_view) override {}
        std::shared_ptr<Beast> beast = std::make_shared<Beast>();
    };
    for (const auto& [path, found] : {std::pair{"beast", true}, {"hoard", false}, {"calf", false}}) {
        Stable stable;
        Forms forms;
        TypeOf<std::shared_ptr<Beast>>().load(&forms.mate, Json(path), stable);
        EXPECT_EQ(forms.mate, found ? stable.beast : nullptr) << path;
        EXPECT_EQ(stable.errorCount(), found ? 0 : 1) << path;
    }
}

TEST(ClassTest, KnowsClassesAndEnumerationsByName) {
    // Flip derives from Trick as well, but has no class of its own and so is not listed.
    EXPECT_THAT(Class::Find("Trick")->Derived(), testing::ElementsAre(&Roll::StaticClass()));
    EXPECT_TRUE(dynamic_cast<Roll*>(Class::Find("Roll")->Create().get()));
    EXPECT_FALSE(Class::Find("Rol"));

    std::string listed;
    for (const EnumEntry& entry : EnumEntries<Diet>()) listed += fmt::format("{}={} ", entry.name, entry.value);
    EXPECT_EQ(listed, "NONE=-1 GRASS=0 MEAT=5 ");
    listed.clear();
    for (const EnumEntry& entry : EnumEntries<Weather>()) listed += fmt::format("{}={} ", entry.name, entry.value);
    // WINDY has no number of its own and follows RAINY, so it is 4.
    EXPECT_EQ(listed, "SUNNY=0 RAINY=3 WINDY=4 ");
    EXPECT_EQ(EnumName(Knack::Flies), "Flies");
    EXPECT_FALSE(ParseEnum<Diet>("meat"));
}

TEST(ClassTest, AMethodOfABaseIsCalledOnThatBaseWhereverItLiesInTheObject) {
    Roll roll;  // its trick comes after its padding
    int times = 2;
    EXPECT_TRUE(CallMethod(roll, "Practise", ValueOf(times)));
    EXPECT_EQ(roll.difficulty, 3);
    EXPECT_FALSE(CallMethod(roll, "Forget", ValueOf(times)));

    // An argument of another type goes by way of its data; none, or data of nothing, is the parameter's default.
    const Json four(4);
    const Json nothing;
    const double two = 2.0;
    // The sums start from the trick's 1: an argument of 2 gives 3, data of 4 gives 5, and an
    // absent argument adds 0.
    for (const auto& [argument, difficulty] :
         {std::pair{ValueOf(times), 3}, {Value{}, 1}, {ValueOf(four), 5}, {ValueOf(nothing), 1}, {ValueOf(two), 3}}) {
        Trick trick;
        EXPECT_TRUE(CallMethod(trick, "Practise", argument));
        EXPECT_EQ(trick.difficulty, difficulty) << argument.Save().ToString();
    }
    const std::string words = "twice";
    // False means that there is no such method; an argument that cannot be read as the parameter
    // throws instead.
    EXPECT_THROW(CallMethod(roll, "Practise", ValueOf(words)), std::invalid_argument);
    const Json span = TestJson("{'min': 1, 'max': 4}");
    EXPECT_TRUE(CallMethod(roll, "Turn", ValueOf(span)));
    EXPECT_EQ(roll.turns.length, 3.f) << "a record is loaded from the data, as data loads it";
}

TEST(ClassTest, TheLiveAssetsAreVisitedWithTheirClassAndSizeAndTheirTotalIsTheSumOfTheirSizes) {
    // Other assets may be alive already, so the totals are compared with this one rather than with
    // zero.
    const uint64_t before = AssetRegistry::TotalBytes();
    auto big = std::make_unique<Hoard>();
    big->bytes = 100;
    auto small = std::make_unique<Hoard>();
    small->bytes = 23;
    // The sizes were set after the hoards were made, so the total has to ask each asset at the
    // time.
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
        // A Flip names Trick as its class, so going by the reported class alone would not tell the
        // two apart.
        EXPECT_EQ(ObjectCast<Flip>(object), dynamic_cast<Flip*>(object));
        const Object* constant = object;
        EXPECT_EQ(ObjectCast<const Asset>(constant), dynamic_cast<const Asset*>(constant));
        // For the Roll this points into the middle of the object, and the cast back has to return
        // to its start.
        Trick* asTrick = dynamic_cast<Trick*>(object);
        EXPECT_EQ(ObjectCast<Roll>(asTrick), dynamic_cast<Roll*>(asTrick));
    }
}

}  // namespace
}  // namespace engine
