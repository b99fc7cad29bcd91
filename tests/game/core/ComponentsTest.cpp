/*
 * Runs the small scene components and object helpers on scenes spawned from short JSON templates.
 * A test spawns a tree, lets frames pass where a component acts over time or on start, and then
 * looks at names, active flags, layers or positions. Contact forwarding is tested by calling the
 * callbacks directly and reading the words that the receivers note down in order. The searches and
 * helpers share one tree that changes as its test goes on, so the order of those steps matters.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "game/ContentFixture.h"
#include "game/core/components/ContactForwarding.h"
#include "game/core/components/Followers.h"
#include "game/core/components/SelfDestroy.h"
#include "game/core/constants/AnimParams.h"
#include "game/core/constants/Layers.h"
#include "game/core/constants/Materials.h"
#include "game/core/framework/KestioUtils.h"
#include "game/core/objects/ResourcesExt.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {
namespace {

class SmallComponents : public ContentFixture {
protected:
    // Each call makes a new instance in the scene and returns its root.
    SceneObject& Spawn(std::string json) { return *MakeTemplate(std::move(json)).Instantiate(); }
};

TEST_F(SmallComponents, SelfDestroyCountsDownAndLeavesOneReplacement) {
    // The replacement is named by text only, so the template must be packaged before either object
    // ends.
    PackageTemplate("PF_Ash", "{}");
    // The reference turns false when the object is destroyed, which is how the test sees the end
    // without touching a dead object.
    const Ref<SceneObject> log = SceneObject::Create("log");
    log->transform().setPosition({1, 2, 3});
    // The time is counted in frames here: the log outlasts the first run, and 2.5 is used up by
    // the second.
    SelfDestroy::AddToObject(*log, 2.5f, SelfDestroy::Mode::FRAMES)->setReplacementTemplate("PF_Ash");
    RunFrames();
    EXPECT_TRUE(log);
    RunFrames();
    EXPECT_FALSE(log);
    // The replacement appears where the object stood, not at the origin.
    EXPECT_EQ(Scenes::FindObject("PF_Ash(Clone)")->transform().position(), Vec3(1, 2, 3));

    Spawn("{'components': {'DestroyInSeconds': {'replacementTemplate': 'PF_Ash'}}}");
    RunFrames();
    // Two roots are left, one replacement for the log and one for the spawned object. A second
    // replacement, or an original that stayed, would change the count.
    EXPECT_EQ(Scenes::active().roots().size(), 2u);
}

TEST_F(SmallComponents, AutoParenterHangsItsObjectOnTheNamedNode) {
    SceneObject& dragon = Spawn(
        "{'children': {'body': {'children': {'head': {}}}, 'hat': {'components': {'AutoParenter': {'parentName': "
        "'head'}}}}}");
    RunFrames();
    // "head" is in a sibling branch and not above the hat, so the node is looked up across the
    // tree.
    EXPECT_EQ(dragon.Find("body/head/hat")->components().size(), 1u);
}

TEST_F(SmallComponents, ActivatorsSwitchOtherObjects) {
    SceneObject& root = Spawn(R"({'components': {'ActivateRandomOnEnable': {'objectsList': ['a', 'b', 'c']}},
        'children': {'a': {}, 'b': {}, 'c': {}, 'lamp': {},
                     'switch': {'components': {'ActivateOnEnable': {'toDeactivateOnEnable': ['lamp']}}}}})");
    // Adds the three flags up as numbers: exactly one object may be active, whichever the random
    // choice was.
    EXPECT_EQ(root.Find("a")->activeSelf() + root.Find("b")->activeSelf() + root.Find("c")->activeSelf(), 1);
    EXPECT_FALSE(root.Find("lamp")->activeSelf());
    // The lamp went off when the switch was enabled; disabling the switch reverses that.
    root.Find("switch")->SetActive(false);
    EXPECT_TRUE(root.Find("lamp")->activeSelf());

    SceneObject& stage = Spawn(R"({'components': {'ActivateOnAwake': {'toActivateOnAwake': ['curtain'],
        'toDeactivateOnAwake': ['props']}}, 'children': {'curtain': {'active': false}, 'props': {}}})");
    // These take effect during the spawn itself, without a frame in between.
    EXPECT_TRUE(stage.Find("curtain")->activeSelf());
    EXPECT_FALSE(stage.Find("props")->activeSelf());
}

TEST_F(SmallComponents, LifeEventsCallWhatDataBinds) {
    SceneObject& root = Spawn(R"({'components': {'ChildrenDisabler': {'childrenNames': ['b']},
        'ComponentEventForwarding': {'onStart': 'Run'}}, 'children': {'a': {'children': {'b': {}}}}})");
    // Spawning alone leaves "b" on. The start event arrives with the first frames and calls Run by
    // its name, which turns off the named child but not its parent "a".
    EXPECT_TRUE(root.Find("a/b")->activeSelf());
    RunFrames();
    EXPECT_TRUE(root.Find("a")->activeSelf());
    EXPECT_FALSE(root.Find("a/b")->activeSelf());
}

TEST_F(SmallComponents, FollowersStickEaseOrSpring) {
    Transform& target = SceneObject::Create("target")->transform();
    target.setPosition({6, 0, 0});
    const auto exact = Make<FollowTransform>();
    const auto smooth = Make<SmoothFollowTransform>();
    const auto spring = Make<SpringFollow>();
    exact->m_follow = smooth->m_follow = spring->m_target = &target;
    exact->m_offset = {0, 2, 0};
    RunFrames();
    // The exact follower is at the target plus its offset straight away, while the smooth one has
    // covered only 1 of the 6 units.
    EXPECT_EQ(exact->transform().position(), Vec3(6, 2, 0));
    EXPECT_NEAR(smooth->transform().position().x, 1, 1e-4);
    // A spring may swing past its target, so it gets time to settle and is checked with a wider
    // tolerance.
    RunFor(3);
    EXPECT_NEAR(spring->transform().position().x, 6, 0.01);
    exact->setEnabled(false);
    // Disabling clears the target and does not merely pause the following.
    EXPECT_FALSE(exact->m_follow);
}

TEST_F(SmallComponents, SearchesGoDepthFirstOrNearestFirstAsNamed) {
    using namespace SceneObjectExt;
    SceneObject& root =
        Spawn(R"({'children': {'arm': {'children': {'tip': {}, 'hand': {'components': {'SpringFollow': {}}}}},
        'tip': {'components': {'SpringFollow': {}}}}})");
    // Depth first goes down into "arm" before its sibling, so the deeper "tip" wins although
    // another is a direct child.
    EXPECT_EQ(FindObjectRecursive(root, "tip").get(), root.Find("arm/tip").get());
    EXPECT_EQ(FindComponentRecursive<SpringFollow>(&root)->name(), "hand");
    // The name alone would give arm/tip, but that one has no SpringFollow; name and component must
    // both fit.
    EXPECT_EQ(&FindComponentRecursive<SpringFollow>(root.transform(), "tip")->object(), root.Find("tip").get());
    // This search goes level by level: the direct child "tip" comes before "hand", which is one
    // level further down.
    EXPECT_EQ(GetFirstComponentInChildren<SpringFollow>(Ref(&root))->name(), "tip");
    // A missing start object throws, unlike a search that finds nothing, which gives null.
    EXPECT_THROW(FindObjectRecursive(root.Find("nothing"), "tip"), NoneError);
    // All of a tree, or only what is active in it.
    root.Find("arm")->SetActive(false);
    const auto names = [&](bool includeInactive) {
        std::vector<SceneObject*> found;
        FindAllSceneObjectsInParent(&root, found, includeInactive, false);
        std::vector<std::string> named;
        for (const SceneObject* object : found) named.push_back(object->name());
        return named;
    };
    // The root is not listed. With "arm" off, "tip" and "hand" below it are left out too, although
    // their own flags are still on.
    EXPECT_EQ(names(true), (std::vector<std::string>{"arm", "tip", "hand", "tip"}));
    EXPECT_EQ(names(false), std::vector<std::string>{"tip"});
    // Switched on again, because the steps that follow go on using the same tree.
    root.Find("arm")->SetActive(true);

    // Underscores at the end of the wanted name are dropped before a number is added, so "Pill__"
    // gives Pill_0. The second object finds 0 taken and becomes Pill_1. From here on, "arm" is
    // found as Pill_1.
    SetUniqueName(root.Find("tip"), "Pill__");
    SetUniqueName(root.Find("arm"), "Pill");
    EXPECT_TRUE(root.Find("Pill_0") && root.Find("Pill_1/hand"));
    SetLayerRecursively(root, "Obstacle");
    EXPECT_EQ(root.Find("Pill_1/hand")->layer(), GameConstants::Layers::OBSTACLE_INDEX);
    // The root's own layer changes with those of its children. A mask covers several layers, so
    // the obstacle layer is in the combined mask but not in the ground one.
    EXPECT_TRUE(GameConstants::Layers::GROUND_OBSTACLE.Has(root.layer()));
    EXPECT_FALSE(GameConstants::Layers::GROUND.Has(root.layer()));

    EXPECT_EQ(GetHierarchyPath(root.Find("Pill_1/hand")), root.name() + "/Pill_1/hand");
    // For an object without a parent the path is just its name, with no slash.
    EXPECT_EQ(GetHierarchyPath(&root), root.name());
    // Any part of a name will do: "and" finds "hand".
    EXPECT_EQ(FindObjectRecursivePartialName(root, "and").get(), root.Find("Pill_1/hand").get());
    EXPECT_EQ(FindTransformRecursivePartialName(root, "none").get(), nullptr);
    EXPECT_EQ(FindTransformRecursive(root, "hand").get(), &root.Find("Pill_1/hand")->transform());
    ToggleActive(root.Find("Pill_0"));
    EXPECT_FALSE(root.Find("Pill_0")->activeSelf());
    ToggleActive(root.Find("Pill_0"));
    EXPECT_TRUE(root.Find("Pill_0")->activeSelf());
    // A path names fifty ancestors at most.
    std::string deep = "{}";
    // Built from the inside out: n60 is wrapped first and n1 last, so n1 hangs directly below the
    // spawned root.
    for (int level = 60; level > 0; --level) deep = fmt::format("{{'children': {{'n{}': {}}}}}", level, deep);
    SceneObject& chain = Spawn(deep);
    const Ptr<SceneObject> bottom = FindObjectRecursive(chain, "n60");
    ASSERT_TRUE(bottom);
    const std::string path = GetHierarchyPath(bottom);
    // The fifty ancestors nearest to n60 are n10 to n59; n1 to n9 and the root are cut off at the
    // front.
    EXPECT_TRUE(path.starts_with("n10/n11/") && path.ends_with("/n59/n60")) << path;
}

TEST_F(SmallComponents, OnlyTheChosenContactsAreForwarded) {
    // Notes each contact as a word, so one string shows which contacts arrived, how often and in
    // what order.
    struct Door : Component {
        void OnTriggerEnter(Collider&) override { heard += "enter "; }
        void OnTriggerExit(Collider&) override { heard += "exit "; }
        std::string heard;
    };
    SceneObject& root = Spawn(
        "{'children': {'plate': {'components': {'CollisionEventForwarding': {'receiver': '..', 'onTriggerExit': "
        "true}}}}}");
    const Ptr<Door> door = root.AddComponent<Door>();
    Collider& visitor = *Make<SphereCollider>();
    Component& plate = *root.GetComponentInChildren<CollisionEventForwarding>();
    plate.OnTriggerEnter(visitor);
    plate.OnTriggerExit(visitor);
    // ".." makes the parent the receiver. Only the exit was switched on in the data, so the enter
    // before it is not passed on.
    EXPECT_EQ(door->heard, "exit ");
    // A receiver put away hears nothing, and a plate that names itself does not pass a contact round for ever.
    root.SetActive(false);
    plate.OnTriggerExit(visitor);
    EXPECT_EQ(door->heard, "exit ");
    root.SetActive(true);
    SceneObject& lone = Spawn("{'components': {'CollisionEventForwarding': {'receiver': '.', 'onTriggerExit': true}}}");
    const Ptr<Door> own = lone.AddComponent<Door>();
    Component& mirror = *lone.GetComponent<CollisionEventForwarding>();
    mirror.OnTriggerExit(visitor);
    // The Door is on the forwarding object itself, and still hears nothing: the whole contact is
    // dropped, not just the call back to the forwarder.
    EXPECT_EQ(own->heard, "");
}

// Notes collision contacts, and Dart below does the same for triggers. Keeping the two apart shows
// that each kind of forwarding reaches its own kind of receiver.
class Trap : public CollisionCallbackReceiver {
    CLASS(Trap, CollisionCallbackReceiver)

public:
    void CollisionEnter(const Collision&) override { heard += "enter "; }
    void CollisionStay(const Collision&) override { heard += "stay "; }
    void CollisionExit(const Collision&) override { heard += "exit "; }
    std::string heard;
};

class Dart : public TriggerCallbackReceiver {
    CLASS(Dart, TriggerCallbackReceiver)

public:
    void TriggerEnter(Collider&) override { heard += "enter "; }
    void TriggerStay(Collider&) override { heard += "stay "; }
    void TriggerExit(Collider&) override { heard += "exit "; }
    std::string heard;
};

// Trap and Dart are named as text in the template below, whereas Door was added by its type.
DESCRIBE(Trap)
DESCRIBE(Dart)

TEST_F(SmallComponents, AReceiverHearsOnlyTheChosenContacts) {
    SceneObject& root = Spawn(R"({'components': {'Trap': {}, 'Dart': {}}, 'children': {'plate': {'components': {
        'CollisionCallbacksForwarding': {'receiver': '..', 'onCollisionEnter': true, 'onCollisionExit': true},
        'TriggerCallbacksForwarding': {'receiver': '..', 'onTriggerEnter': true, 'onTriggerStay': true}}}}})");
    Collider& visitor = *Make<SphereCollider>();
    // Each component on the plate gets all six calls, so what arrives at the root is decided by
    // the flags in the data alone. The stay is left off for collisions and the exit for triggers.
    root.Find("plate")->Notify([&](Component& plate) {
        plate.OnCollisionEnter({});
        plate.OnCollisionStay({});
        plate.OnCollisionExit({});
        plate.OnTriggerEnter(visitor);
        plate.OnTriggerStay(visitor);
        plate.OnTriggerExit(visitor);
    });
    EXPECT_EQ(root.GetComponent<Trap>()->heard, "enter exit ");
    EXPECT_EQ(root.GetComponent<Dart>()->heard, "enter stay ");
}

TEST_F(SmallComponents, TheFrameworkSetsTheLayerOfActiveOrListedObjects) {
    SceneObject& root = Spawn("{'children': {'shown': {}, 'hidden': {'active': false}}}");
    const auto layers = [&] {
        return std::array{root.layer(), root.Find("shown")->layer(), root.Find("hidden")->layer()};
    };
    const int obstacle = GameConstants::Layers::OBSTACLE_INDEX;
    KestioUtils::SetLayer(&root, "Obstacle");
    // Without a list the root and its active child change, and the hidden child keeps layer 0.
    EXPECT_THAT(layers(), testing::ElementsAre(obstacle, obstacle, 0));
    // With a list only the root and the listed objects change, active or not; "shown" is not
    // listed and keeps the obstacle layer.
    KestioUtils::SetLayer(&root, Layers::UI, std::array{&root.Find("hidden")->transform()});
    EXPECT_THAT(layers(), testing::ElementsAre(Layers::UI, obstacle, Layers::UI));
}

TEST_F(SmallComponents, BoundsSpanTheEnabledRenderersOnly) {
    const auto sprite = std::make_shared<Sprite>(TextureExt::Create(Color::red, 200, 200));
    SceneObject& root = *SceneObject::Create("root");
    // The third picture, at 50, is disabled and would stretch the box far to the right if it
    // counted.
    for (float x : {4.f, 8.f, 50.f}) {
        const auto renderer = SceneObject::Create("picture", &root)->AddComponent<SpriteRenderer>();
        renderer->setSprite(sprite);
        renderer->setEnabled(x < 10);
        Util::SetPosX(renderer, x);
    }
    const Bounds bounds = SceneObjectExt::ComputeRendererBounds(root, true);
    // 200 pixels span two units, so the pictures at 4 and 8 reach from 3 to 5 and from 7 to 9. The
    // root at the origin has no renderer and must not pull the left edge to 0.
    EXPECT_EQ(bounds.min().xy(), Vec2(3, -1));
    EXPECT_EQ(bounds.max().xy(), Vec2(9, 1));
}

TEST_F(SmallComponents, ASheetIsAFolderOfSprites) {
    const auto sheet = ResourcesExt::LoadSpritesheet("UI/Kit");
    // A slash at the end of the folder makes no difference, and an unknown sprite gives an empty
    // result instead of an error.
    EXPECT_EQ(ResourcesExt::LoadFromSpritesheet("UI/Kit/", "panel"), sheet.at("panel"));
    EXPECT_FALSE(ResourcesExt::LoadFromSpritesheet("UI/Kit", "nothing"));
}

TEST(GameConstants, MatchTheNamesThatContentUses) {
    // Animators are addressed by the hash of a name, so the constant has to agree with the exact
    // text, space included.
    EXPECT_EQ(GameConstants::AnimParams::EAT_CRAZY, AnimatorName("eat crazy").hash);
    EXPECT_EQ(GameConstants::Materials::Property::FRESNEL_COLOR_2.name(), "_FresnelColor2");
}

}  // namespace
}  // namespace game
