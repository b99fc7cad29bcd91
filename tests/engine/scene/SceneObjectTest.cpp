/*
 * Builds small trees of objects from JSON templates or by hand, changes them, and reads back
 * names, fields, logged errors and world placements. The first tests follow references and bound
 * events through loading and copying, with Probe fields and its trace as the witnesses. The later
 * ones are about transforms, whose move events depend on what was read since the last move, so
 * there the order of reads and moves is part of the test. Errors in the data are logged rather
 * than thrown, and each is picked up with TakeError.
 */
#include "engine/reflect/DataForm.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

using SceneObjectTest = EngineTest;

TEST_F(SceneObjectTest, ACopyHasPresentValuesAndRemapsOnlyWhatItContains) {
    // The branch to be copied refers both to an object inside itself and to one beside it, by a
    // field, a list and a bound event, so each kind of reference is tried both ways.
    SceneObject& original = *MakeTemplate(R"({'children': {
        'copied': {'components': {'Probe': {'friendly': 'inner:Probe', 'others': ['inner', 'outside'],
                                            'onPoke': ['inner.SetNumber', 'outside.SetNumber']}},
                   'children': {'inner': {'components': {'Probe': {}}}}},
        'outside': {'components': {'Probe': {}}}}})")
                                 .Instantiate();
    Probe& source = *original.Find("copied")->GetComponent<Probe>();
    // Set after loading, so a copy made from the template's data and not from the present object
    // would have 0 here.
    source.number = 4;
    source.onPoke.Add([](int) { ADD_FAILURE() << "a listener added by code was copied"; });

    // Only the branch 'copied' is copied, and the copy is put under the same parent, next to its
    // source.
    SceneObject& copy = *source.object().Instantiate(&original);
    Probe& probe = *copy.GetComponent<Probe>();
    EXPECT_EQ(copy.Path(), "template(Clone)/copied(Clone)");
    EXPECT_EQ(probe.number, 4);
    EXPECT_EQ(probe.friendly.get(), copy.Find("inner")->GetComponent<Probe>());
    // The reference to 'inner' now leads to the copy's own child, while 'outside', which was not
    // copied, is still the original object.
    EXPECT_THAT(probe.others, testing::ElementsAre(copy.Find("inner").get(), original.Find("outside").get()));

    // Follows the handlers the same way: the 9 reaches the copy's inner probe and the shared
    // outside one, and the source's inner probe keeps its 0.
    probe.onPoke.Invoke(9);
    EXPECT_EQ(copy.Find("inner")->GetComponent<Probe>()->number, 9);
    EXPECT_EQ(original.Find("outside")->GetComponent<Probe>()->number, 9);
    EXPECT_EQ(original.Find("copied/inner")->GetComponent<Probe>()->number, 0);
}

TEST_F(SceneObjectTest, AHandlerBoundToAnObjectThatIsGoneDoesNothing) {
    // The handler whose object goes is listed first, so a failure in it would keep the second from
    // being called.
    SceneObject& root = *MakeTemplate(R"({'components': {'Probe': {'onPoke': ['gone.SetNumber', 'kept.SetNumber']}},
        'children': {'gone': {'components': {'Probe': {}}}, 'kept': {'components': {'Probe': {}}}}})")
                             .Instantiate();
    Probe& probe = *root.GetComponent<Probe>();
    root.Find("gone")->Destroy();
    RunFrames(1);
    probe.onPoke.Invoke(6);
    EXPECT_EQ(root.Find("kept")->GetComponent<Probe>()->number, 6) << "the others are still called";
}

TEST_F(SceneObjectTest, BoundHandlersFindTheNearestMethodAndPassTheirStoredArgument) {
    // The calls show several ways to name a target: a bare method starts at the probe that owns
    // the event, ':Probe#2' picks a component of the same object by its number, and 'child.' goes
    // to an object below. SetActive belongs to the object and not to a component.
    SceneObject& root =
        *MakeTemplate(R"({'components': {'Probe': {'onPoke': {'call': ':Probe#2.SetNumber', 'argument': 7}},
        'Probe#2': {'onPoke': [
            {'call': 'SetNumber', 'argument': 3}, {'call': 'Befriend', 'argument': 'child'},
            {'call': 'child.SetActive', 'argument': false}, {'call': ':Probe#1.Note', 'argument': 'poked'}]}},
        'children': {'child': {'components': {'Probe': {}}}}})")
             .Instantiate();
    Probe& second = *root.GetComponents<Probe>()[1];
    // Drops the hooks noted while the tree was made, so that the trace below holds just what the
    // event causes.
    Probe::TakeTrace();
    second.onPoke.Invoke(1);
    // The stored argument wins over the one given to Invoke: 3 and not 1.
    EXPECT_EQ(second.number, 3);
    EXPECT_EQ(second.friendly.get(), root.Find("child")->GetComponent<Probe>());
    // Handlers run in the order of the list. Switching the child off makes its probe note
    // 'disable' first, and then 'poked' is noted under the name of the root.
    EXPECT_EQ(Probe::TakeTrace(), "child.disable template(Clone).poked");
    // The first names the second by its number among the object's components.
    root.GetComponents<Probe>()[0]->onPoke.Invoke(1);
    EXPECT_EQ(second.number, 7);
    EXPECT_NE(root.GetComponents<Probe>()[0]->number, 7);
}

TEST_F(SceneObjectTest, ALayerMaskReadsNamesNumbersAndLayersTakenOutAndNamesWhatIsNoLayer) {
    const auto read = [](const char* json) {
        LayerMask mask;
        LoadContext context;
        LoadValue(mask, TestJson(json), context);
        return mask.bits;
    };
    const uint32_t ui = LayerMask::Of(Layers::UI).bits;
    // A bare number is taken as bits and not as the number of a layer: 8 sets the one bit of value
    // 8.
    EXPECT_EQ(read("['UI', 8]"), ui | 8u);
    // A leading minus clears the layer from what the entries before it have set, here every bit.
    EXPECT_EQ(read("['all', '-UI']"), ~ui);
    // An unknown name costs just its own entry. 'Default', which comes after it, still adds its
    // bit, of value 1.
    EXPECT_EQ(read("['UI', 'Lava', 'Default']"), ui | 1u) << "the layers that are";
    EXPECT_TRUE(TakeError("there is no layer 'Lava'"));
}

TEST_F(SceneObjectTest, LoadingNamesWhatIsWrong) {
    // Each pair is the data of a template and a piece of the error expected for it. The wrong
    // value sits in the object itself, in a component, in a field, or in the argument of a bound
    // call.
    const std::pair<const char*, const char*> cases[] = {
        {"{'colour': 1}", "an object has no 'colour'"},
        {"{'layer': 'Lava'}", "there is no layer"},
        {"{'position': [1, 'x']}", "expected a list of 3 numbers"},
        {"{'components': {'Nothing': {}}}", "there is no component 'Nothing'"},
        {"{'components': {'Probe': {'nmber': 1}}}", "Probe has no field 'nmber'"},
        {"{'components': {'Probe': {'number': 1.5}}}", "expected a whole number"},
        {"{'components': {'Probe': {'others': 'ghost'}}}", "there is no SceneObject at \"ghost\""},
        {"{'components': {'Probe': {'others': {'template': 'PF_X'}}}}", "there is no template 'PF_X'"},
        {"{'components': {'Probe': {'friendly': ['.']}}}", "there is no Component at [\".\"]"},
        {"{'components': {'Probe': {'onPoke': 'Explode'}}}", "has a described method 'Explode'"},
        {"{'components': {'Probe': {'onPoke': {'call': 'SetNumber', 'argument': 'x'}}}}", "expected a whole number"},
        {"{'components': {'Probe': {'onPoke': {'call': 'ClearNumber', 'argument': 1}}}}",
         "ClearNumber takes no argument"},
    };
    for (const auto& [node, error] : cases) {
        // Loading the template is enough to log the error; no copy has to be made.
        MakeTemplate(node);
        EXPECT_TRUE(TakeError(error)) << node;
    }
    // Code that asks for what is no component is refused, as loading is.
    SceneObject& object = *MakeTemplate("{}").Instantiate();
    for (const char* name : {"SceneObject", "Material"}) {
        const Class* type = Class::Find(name);
        // Both names must be known classes, or the refusal below would prove nothing. It is an
        // assertion because the next line goes through the pointer.
        ASSERT_TRUE(type) << name;
        EXPECT_THROW(object.AddComponent(*type), std::invalid_argument) << name;
    }
    EXPECT_EQ(object.components().size(), 1u) << "its transform alone";

    // A reference given as null is no reference, and nothing wrong.
    const Ptr<Probe> unfriendly = MakeTemplate("{'components': {'Probe': {'friendly': null, 'others': [null]}}}")
                                      .Instantiate()
                                      ->GetComponent<Probe>();
    EXPECT_FALSE(unfriendly->friendly);
    // The null keeps its place in the list as an empty reference and is not dropped.
    ASSERT_EQ(unfriendly->others.size(), 1u);
    EXPECT_FALSE(unfriendly->others[0]);
}

TEST_F(SceneObjectTest, SearchesDepthFirstAndSkipsWhatIsSwitchedOff) {
    // The first child is switched off, the second has its probe one level deeper, and the third
    // has one directly, so the order and the skipping each change the answer.
    SceneObject& root = *MakeTemplate(R"({'layer': 'UI', 'children': {
        'off': {'active': false, 'tag': 'T', 'components': {'Probe': {'number': 1}}},
        'a': {'children': {'deep': {'tag': 'T', 'components': {'EarlyProbe': {'number': 2}}}}},
        'b': {'components': {'Probe': {'number': 3}}}}})")
                             .Instantiate();
    // Depth comes before breadth: 'a/deep' with 2 is found ahead of 'b' with 3, although 'b' is
    // nearer the root. Its EarlyProbe counts, being derived from Probe.
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->number, 2);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true)->number, 1);
    EXPECT_EQ(Scenes::FindComponents<Probe>().size(), 2u);
    EXPECT_EQ(Scenes::FindWithTag("T"), root.Find("a/deep"));
    // The layer was given to the root alone, and the objects below take it over.
    EXPECT_EQ(Scenes::FindObject("a/deep")->layer(), Layers::UI);
    // A leading slash ties the path to a root object, and 'a' is not one.
    EXPECT_FALSE(Scenes::FindObject("/a/deep"));
    EXPECT_FALSE(Scenes::FindObject("off"));

    // Added after the searches, whose results it would change.
    Probe& top = *root.AddComponent<Probe>();
    // Send stays with the object itself: 'a' has no probe, and those below and above it are not
    // asked.
    EXPECT_FALSE(root.Find("a")->Send("SetNumber", ValueOf(7)));
    // SendUp climbs from the object to its ancestors, and goes on to the root although 'deep' has
    // a probe of its own. The value, given as Json, becomes the int that the method takes.
    EXPECT_TRUE(root.Find("a/deep")->SendUp("SetNumber", ValueOf(Json("8"))));
    EXPECT_EQ(top.number, 8);
}

TEST_F(SceneObjectTest, AChildTakesTheClampedPlaceInTheOrderAndOnlyAMoveChangesTheBranch) {
    SceneObject& parent = *SceneObject::Create("parent");
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name)->SetParent(&parent);
    // Names of one letter are joined, so the place of a letter in the string is also the index of
    // that child.
    const auto order = [&] {
        std::string names;
        for (const SceneObject* child : parent.children()) names += child->name();
        return names;
    };
    // The moves build on one another, beginning at "abc". An index is clamped to the ends: 99
    // stands for 2, and -5 for 0. In the second move 'a' is already at 1 of "cab", so nothing
    // changes and the version of the branch must stay as it is.
    const struct {
        const char* child;
        int index;
        const char* order;
        bool moved;
    } moves[] = {{"c", 0, "cab", true}, {"a", 1, "cab", false}, {"b", 99, "cab", false}, {"c", -5, "cab", false},
                 {"c", 2, "abc", true}, {"a", 1, "bac", true},  {"b", -1, "bac", false}, {"a", 99, "bca", true}};
    for (const auto& [child, index, after, moved] : moves) {
        const uint32_t version = parent.branchVersion();
        parent.Find(child)->setSiblingIndex(index);
        EXPECT_EQ(order(), after) << child << " to " << index;
        EXPECT_EQ(parent.Find(child)->siblingIndex(), static_cast<int>(order().find(child)));
        EXPECT_EQ(parent.branchVersion() != version, moved) << child << " to " << index;
    }

    // A template's root has no order to take a place in.
    SceneObject& alone = MakeTemplate("{}");
    alone.setSiblingIndex(3);
    EXPECT_EQ(alone.siblingIndex(), 0);
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPlacementThroughAnyScale) {
    // Within each scale the three axes differ in sign but not in size. With unequal sizes a turned
    // child would need a shear, which its own rotation and scale could not express.
    for (const Vec3 scale : {Vec3(2, 2, 2), Vec3(-2, 2, 2), Vec3(-0.5f, 0.5f, 0.5f)}) {
        Transform& parent = SceneObject::Create("parent")->transform();
        parent.SetLocal({1, 2, 3}, Quat::Euler(0, 0, 90), scale);
        Transform& child = SceneObject::Create("child")->transform();
        child.SetLocal({5, 0, 0}, Quat::Euler(10, 20, 30), {3, 3, 3});
        // A point off the origin depends on position, rotation and scale at once, so one
        // comparison covers them all.
        const Vec3 corner = child.TransformPoint({1, 2, 3});

        // Without Keep::Local the world placement is kept, and the local values are worked out
        // anew from the parent's.
        child.SetParent(&parent);
        EXPECT_LT(Vec3::Distance(child.TransformPoint({1, 2, 3}), corner), 1e-4f);
        EXPECT_LT(Vec3::Distance(child.InverseTransformPoint(corner), {1, 2, 3}), 1e-4f);
        EXPECT_LT(Vec3::Distance(child.worldScale(), {3, 3, 3}), 1e-4f);

        // Cleared first, so that the flag read below can come only from the change to the parent.
        child.ClearChanged();
        parent.setLocalScale(Vec3::zero);
        EXPECT_TRUE(child.hasChanged());
        // Under a scale of zero each local position lands on the parent, so there is none that
        // would reach the wanted point, and the child stays where its parent is.
        child.setPosition({9, 9, 9});
        EXPECT_EQ(child.position(), parent.position());

        // This would close a loop, so it is refused with an error.
        parent.SetParent(&child);
        EXPECT_TRUE(TakeError("cannot become a child"));
    }
}

TEST_F(SceneObjectTest, AWorldRotationThroughAMirrorTurnsEachAxisAsThePlacementDoesWithTheMirrorsSign) {
    for (const Vec3 mirror : {Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(1, -1, 1), Vec3(1, 1, -1), Vec3(-1, -1, 1),
                              Vec3(1, -1, -1), Vec3(-1, -1, -1)}) {
        const std::string name = fmt::format("mirrored {} {} {}", mirror.x, mirror.y, mirror.z);
        Transform& parent = SceneObject::Create("parent")->transform();
        // The size of 2 is there to be cancelled by the child's half, so the grandchild is at its
        // own size again and only the mirror is left.
        parent.SetLocal({1, 2, 3}, Quat::Euler(0, 0, 90), mirror * 2.f);
        // Below it, shrunk but not mirrored again, and below that at its own size.
        Transform& child = SceneObject::Create("child")->transform();
        child.SetParent(&parent, Keep::Local);
        child.setLocalScale(Vec3::one * 0.5f);
        Transform& grandchild = SceneObject::Create("grandchild")->transform();
        grandchild.SetParent(&child, Keep::Local);
        grandchild.setLocalRotation(Quat::Euler(-30, 5, 15));
        // The child is turned by its local rotation in one round and by its world rotation in the
        // other, as the second has to be converted through the mirror.
        for (const bool set : {false, true}) {
            const Quat wanted = Quat::Euler(40, -25, 70);
            if (set) {
                child.setRotation(wanted);
                // Directions use the rotation alone, so after setRotation they must match the
                // quaternion asked for, mirror or no mirror.
                for (const Vec3 axis : {Vec3::right, Vec3::up, Vec3::forward})
                    EXPECT_LT(Vec3::Distance(child.TransformDirection(axis), wanted * axis), 1e-4f) << name;
            } else {
                child.setLocalRotation(Quat::Euler(10, 20, 30));
            }
            for (const Transform* below : {&child, &grandchild}) {
                for (int axis = 0; axis < 3; ++axis) {
                    Vec3 along;
                    along[axis] = 1.f;
                    // TransformVector goes through scale and mirror. Normalizing takes the size
                    // out, and the sign undoes the mirror for that axis: with (-1, 1, 1) the
                    // placed x axis is flipped back, and y and z stay. Without the sign the three
                    // axes of an odd mirror would form no rotation.
                    const Vec3 placed = below->TransformVector(along).normalized() * mirror[axis];
                    EXPECT_LT(Vec3::Distance(below->TransformDirection(along), placed), 1e-4f)
                        << name << ", " << below->object().name() << ", axis " << axis;
                }
            }
        }
    }
}

TEST_F(SceneObjectTest, AHushedTransformTellsOnlyThoseWhoHearEveryMove) {
    Transform& top = SceneObject::Create("top")->transform();
    Transform& below = SceneObject::Create("below")->transform();
    below.SetParent(&top, Keep::Local);
    std::string heard;
    // The three listeners write into one string, which therefore shows their order as well as who
    // was told.
    top.onMoved().Add([&heard] { heard += "all "; });
    top.onMovedByOthers().Add([&heard] { heard += "others "; });
    below.onMovedByOthers().Add([&heard] { heard += "below "; });
    (void)below.position();

    // The hush holds for the transform's own onMovedByOthers. The child has moved through no doing
    // of its own, so it is told all the same.
    top.setHushed(true);
    top.setLocalPosition({1, 0, 0});
    top.setHushed(false);
    EXPECT_EQ(heard, "all below ");
    // Once read again, a move by anyone else reaches both.
    heard.clear();
    (void)below.position();
    top.setLocalPosition({2, 0, 0});
    EXPECT_EQ(heard, "all others below ");
    EXPECT_EQ(below.position(), Vec3(2, 0, 0));
}

TEST_F(SceneObjectTest, AMoveReachesEveryTransformBelowWhateverWasReadBetween) {
    Transform& top = SceneObject::Create("top")->transform();
    Transform& middle = SceneObject::Create("middle")->transform();
    Transform& bottom = SceneObject::Create("bottom")->transform();
    middle.SetParent(&top, Keep::Local);
    bottom.SetParent(&middle, Keep::Local);
    middle.setLocalPosition({0, 1, 0});
    bottom.setLocalPosition({0, 0, 1});
    int heard = 0;
    bottom.onMoved().Add([&heard] { ++heard; });

    // Each step reads one of the three, or none, and then moves the top along x.
    struct Step {
        Transform* read;
        int heardAfter;  // the bottom hears of a move only if it was read since the last one
    };
    // Reading the bottom arms it for one move: heard after the first, fourth and seventh. Reading
    // the middle or the top brings just that one up to date, and the bottom stays silent until it
    // is read itself.
    const Step steps[] = {{&bottom, 1}, {nullptr, 1}, {&middle, 1}, {&bottom, 2},
                          {&top, 2},    {&middle, 2}, {&bottom, 3}};
    float x = 0;
    for (const Step& step : steps) {
        // Checked before the move: the value must already hold the last one, even where several
        // moves went by unread.
        if (step.read) EXPECT_EQ(step.read->position().x, x) << "before the move to " << x + 1;
        top.setLocalPosition({++x, 0, 0});
        EXPECT_EQ(heard, step.heardAfter) << "after the move to " << x;
    }
    EXPECT_TRUE(bottom.hasChanged());
    // After seven moves x is 7, and the offsets of the middle and the bottom are added on the way
    // down, which gives (7, 1, 1).
    EXPECT_EQ(bottom.position(), Vec3(x, 1, 1));
    EXPECT_EQ(middle.position(), Vec3(x, 1, 0));
}

TEST_F(SceneObjectTest, WorldValuesFollowEveryMoveWhateverWasReadOfThemBetween) {
    Transform& top = SceneObject::Create("top")->transform();
    Transform& below = SceneObject::Create("below")->transform();
    below.SetParent(&top, Keep::Local);
    below.SetLocal({0, 0, 2}, Quat::Euler(0, 30, 0), Vec3::one);

    // Between moves of the top, each step reads one thing of one of the two: only its version, its position, its
    // rotation or its matrix.
    enum class Read { Version, Position, Rotation, Matrix };
    struct Step {
        Transform* read;
        Read what;
    };
    // Reading one value must not make the others pass for fresh. The steps mix partial reads of
    // the parent and of the child, so that a move comes while different parts of the two are up to
    // date.
    const Step steps[] = {{&below, Read::Version}, {&below, Read::Position}, {&top, Read::Version},
                          {&below, Read::Version}, {&top, Read::Matrix},     {&below, Read::Rotation},
                          {&top, Read::Position},  {&below, Read::Version},  {&below, Read::Matrix}};
    float turn = 0;
    for (const Step& step : steps) {
        switch (step.what) {
            case Read::Version: (void)step.read->version(); break;
            case Read::Position: (void)step.read->position(); break;
            case Read::Rotation: (void)step.read->rotation(); break;
            case Read::Matrix: (void)step.read->localToWorld(); break;
        }
        turn += 40;
        top.SetPositionAndRotation({turn, 0, 0}, Quat::Euler(0, turn, 0));
        const Quat expected = Quat::Euler(0, turn, 0) * Quat::Euler(0, 30, 0);
        // The child's offset of two along z is turned by the parent and then added to its
        // position. Its own turn of 30 degrees does not matter for this.
        const Vec3 where = Vec3(turn, 0, 0) + Quat::Euler(0, turn, 0) * Vec3(0, 0, 2);
        EXPECT_LT(Vec3::Distance(below.position(), where), 1e-4f) << "turned " << turn;
        // The same point once more, this time by transforming the origin and not by asking for the
        // position.
        EXPECT_LT(Vec3::Distance(below.TransformPoint(Vec3::zero), where), 1e-4f) << "turned " << turn;
        EXPECT_LT(Vec3::Distance(below.forward(), expected * Vec3::forward), 1e-4f) << "turned " << turn;
        EXPECT_EQ(top.position(), Vec3(turn, 0, 0));
    }
}

TEST_F(SceneObjectTest, PointsAndVectorsThroughATopTransformFollowItsMovesAndCountAsReadingIt) {
    Transform& top = SceneObject::Create("top")->transform();
    int heard = 0;
    top.onMoved().Add([&heard] { ++heard; });
    const Vec3 local(1, 2, 3);
    (void)top.position();
    for (int step = 1; step <= 4; ++step) {
        const Vec3 position(static_cast<float>(step), 0, 0);
        const Quat rotation = Quat::Euler(0, 30.f * static_cast<float>(step), 0);
        const Vec3 scale(1, static_cast<float>(step), -1);
        top.SetLocal(position, rotation, scale);
        // A move is told just when the transform was read since the one before. The first relies
        // on the position read above the loop, and the later ones on the transform call at the end
        // of the step before.
        EXPECT_EQ(heard, step) << "a read through it comes before each move but the first";
        const Mat4 matrix = Mat4::TRS(position, rotation, scale);
        // Points and vectors take turns, so each kind of call is the one read through between two
        // moves and has to count by itself.
        if (step % 2 == 1) {
            EXPECT_EQ(top.TransformPoint(local), matrix.TransformPoint(local)) << step;
        } else {
            EXPECT_EQ(top.TransformVector(local), matrix.TransformVector(local)) << step;
        }
    }
}

TEST_F(SceneObjectTest, EachWayOfMovingATransformUnderATurnedParentLandsWhereItSays) {
    Transform& parent = SceneObject::Create("parent")->transform();
    parent.SetLocal({10, 0, 0}, Quat::AngleAxis(90.f, Vec3::up), Vec3(2, 2, 2));
    // Created below the parent with nothing set, so it begins at the parent's position, (10, 0,
    // 0).
    Transform& child = SceneObject::Create("child", &parent.object())->transform();
    const auto near = [](Vec3 actual, Vec3 expected) { return Vec3::Distance(actual, expected) < 1e-4f; };
    const Vec3 right = parent.right();

    child.Translate({1, 0, 0});
    EXPECT_TRUE(near(child.position(), Vec3(10, 0, 0) + right)) << "by its own right, a unit of the world";
    // One unit in the world is half a unit under a parent of scale 2.
    EXPECT_TRUE(near(child.localPosition(), Vec3(0.5f, 0, 0)));

    child.setPosition({10, 0, 0});
    // Half a turn about a point five units ahead along z carries it from z = 0 to z = 10.
    child.RotateAround({10, 0, 5}, Vec3::up, 180.f);
    EXPECT_TRUE(near(child.position(), Vec3(10, 0, 10)));
    EXPECT_TRUE(near(child.forward(), -parent.forward())) << "and turned with it";

    // Starts from no turn in the world, so that the child's own right is the world's right and not
    // the parent's.
    child.setRotation(Quat::identity);
    child.Rotate(Vec3::right, 90.f);
    EXPECT_TRUE(near(child.up(), Vec3::forward) || near(child.up(), -Vec3::forward)) << "about its own right";
    const Vec3 turnedUp = child.up();
    child.setRotation(Quat::identity);
    child.Rotate(Vec3(90.f, 0, 0));
    // The check above allows either sign; this one makes sure that both forms of Rotate turn the
    // same way.
    EXPECT_TRUE(near(child.up(), turnedUp)) << "the same by its angles";

    child.LookAt(child.position() + Vec3(3, 4, 0));
    // The offset (3, 4, 0) has a length of 5, so the direction is (0.6, 0.8, 0).
    EXPECT_TRUE(near(child.forward(), Vec3(0.6f, 0.8f, 0))) << "it faces what it looks at";
    // Here the direction has no length, and the rotation must stay as it was.
    child.LookAt(child.position());
    EXPECT_TRUE(near(child.forward(), Vec3(0.6f, 0.8f, 0))) << "and keeps its turn when that is where it stands";
}

TEST_F(SceneObjectTest, ATransformFollowsItsObjectToEachNewParentAndIntoCopies) {
    const Ptr<SceneObject> first = SceneObject::Create("first");
    const Ptr<SceneObject> second = SceneObject::Create("second");
    first->transform().setLocalPosition({1, 0, 0});
    second->transform().setLocalPosition({0, 1, 0});
    const Ptr<SceneObject> child = SceneObject::Create("child", first);
    child->transform().setLocalPosition({0, 0, 1});
    EXPECT_EQ(child->transform().position(), Vec3(1, 0, 1));

    // With the local position kept at (0, 0, 1), the world position shows which parent is in use:
    // it goes from (1, 0, 1) to (0, 1, 1).
    child->SetParent(second, Keep::Local);
    EXPECT_EQ(child->transform().parent(), &second->transform());
    EXPECT_EQ(child->transform().position(), Vec3(0, 1, 1));
    child->SetParent(nullptr, Keep::Local);
    EXPECT_EQ(child->transform().parent(), nullptr);
    // Without a parent, the local position is the world position.
    EXPECT_EQ(child->transform().position(), Vec3(0, 0, 1));

    child->SetParent(first, Keep::Local);
    const Ptr<SceneObject> copy = first->Instantiate(Vec3(5, 0, 0), Quat::identity);
    Transform& copied = *copy->transform().child(0);
    // An index past the last child or below zero gives null.
    EXPECT_FALSE(copy->transform().child(1)) << "it has one child";
    EXPECT_FALSE(copy->transform().child(-1));
    EXPECT_EQ(copied.parent(), &copy->transform());
    EXPECT_EQ(copied.position(), Vec3(5, 0, 1));
    first->transform().setLocalPosition({2, 0, 0});
    // Had the copied child still followed the original's transform, this move would have shown in
    // its position.
    EXPECT_EQ(copied.position(), Vec3(5, 0, 1));
}

}  // namespace
}  // namespace engine
