/*
 * Builds small scenes from quoted JSON and checks the props of a level: doors with their gear
 * openers, breakable containers, the spawners inside them, signs and random selectors. The parts
 * of a scene name each other by path, so a blow to the post reaches the opener, which turns its
 * gears and opens its door. Blows are dealt by calling the components directly, and what the
 * player would be told is counted through Messenger listeners. Timed movement is read part of the
 * way through and again after its end.
 */
#include "engine/audio/AudioController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/ContentFixture.h"
#include "game/bosses/bonus/BonusPuzzleBox.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/doors/Door.h"
#include "game/world/props/Containers.h"
#include "game/world/props/Signs.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

class PropsTest : public ContentFixture {
protected:
    /// A door whose view rises 6 over 2 s, and an opener with three gears turning 10, 20 and 30 degrees a second, set
    /// off by a breakable post or a burnable one.
    SceneObject& DoorWithGears(const std::string& opener = "DoorGearOpenDevice", const std::string& boxes = "") {
        // The two boxes differ only in their turn about y: one turned by 90 lets the door open,
        // one turned by 180 shows a trap. The text in boxes goes in right after
        // 'breakableTrigger', so it has to begin with a comma.
        return *MakeTemplate(R"({'children': {
            'open': {'rotation': [0, 90, 0], 'components': {'BonusPuzzleBox': {}}},
            'trap': {'rotation': [0, 180, 0], 'components': {'BonusPuzzleBox': {}}},
            'door': {'components': {'Door': {'view': 'view', 'time': 2, 'openDistance': 6, 'scaleYatTop': 0.5}},
                     'children': {'view': {}}},
            'post': {'components': {'BoxCollider': {}, 'BreakableBehaviour': {'destroyOnBreak': false}}},
            'gears': {'children': {'a': {}, 'b': {}, 'c': {}}},
            'opener': {'components': {')" +
                             opener + R"(': {'door': 'door', 'gears': ['gears/a', 'gears/b', 'gears/c'],
                'gearsRotationSpeed': [10, 20, 30], 'breakableTrigger': 'post')" +
                             boxes + R"(}}}}})")
                    .Instantiate();
    }

    void Bump(Component& receiver) {
        if (!m_dragon) {
            m_dragon = SceneObject::Create("Dragon");
            m_dragon->setTag("Player");
            m_collider = m_dragon->AddComponent<SphereCollider>().get();
        }
        // The contacts are only a view of this local, so they are good for the length of the call
        // and no longer.
        const ContactPoint contact{.point = Vec3::zero};
        receiver.OnCollisionEnter(Collision{.collider = m_collider, .contacts = std::span(&contact, 1)});
    }

    // Handed over with each Messenger handler as the object it belongs to.
    Ref<SceneObject> m_listener = SceneObject::Create("Listener").get();
    Ref<SceneObject> m_dragon;
    Ref<Collider> m_collider;
};

TEST_F(PropsTest, ADoorRisesOverItsTimeOnceAndSpeaksOnlyWhileClosed) {
    SceneObject& root = DoorWithGears();
    Door& door = *root.Find("door")->GetComponent<Door>();
    Transform& view = root.Find("door/view")->transform();
    int messages = 0;
    Messenger::AddListener<MessengerEvents::BREAK_OBJECT_TO_OPEN>({m_listener, [&] { ++messages; }});
    Bump(door);
    EXPECT_EQ(messages, 1);

    door.Open();
    RunFor(1);
    // One of its two seconds is over, so the view is halfway up its 6 units.
    EXPECT_NEAR(view.localPosition().y, 3.f, 0.2f);
    door.Open();
    Bump(door);
    EXPECT_EQ(messages, 1) << "an opening door says nothing, and opening again changes nothing";
    // That makes 2.1 s since the first Open. Had the second Open begun the rise again, the view
    // would be only a little above 3 here.
    RunFor(1.1);
    EXPECT_TRUE(door.isOpen());
    EXPECT_FLOAT_EQ(view.localPosition().y, 6.f);
    // The view reaches the 'scaleYatTop' of 0.5 at the top, and only its height shrinks.
    EXPECT_EQ(view.localScale(), Vec3(1, 0.5f, 1));
}

TEST_F(PropsTest, GearsTurnInTurnUntilTheDoorIsOpenAndASecondTriggerDoesNothing) {
    SceneObject& root = DoorWithGears();
    DoorGearOpenDevice& opener = *root.Find("opener")->GetComponent<DoorGearOpenDevice>();
    BreakableBehaviour& post = *root.Find("post")->GetComponent<BreakableBehaviour>();
    RunFrames();
    // The opener is not called here: it hears of the break through the post named in its
    // 'breakableTrigger'.
    post.Break(Vec3::zero);
    EXPECT_EQ(opener.state(), DoorGearOpenDevice::State::ACTIVE);
    EXPECT_EQ(root.Find("door")->GetComponent<Door>()->state(), Door::State::OPENING);
    RunFor(1);
    // Gives a gear's turn in degrees about the forward axis, with a sign, so the two ways round
    // can be told apart.
    const auto turned = [&](const char* gear) {
        const Quat rotation = root.Find(std::string("gears/") + gear)->transform().localRotation();
        return Vec3::SignedAngle(Vec3::right, rotation * Vec3::right, Vec3::forward);
    };
    EXPECT_NEAR(turned("a"), 10.f, 1.5f);
    // Its speed is 20 like the list says, but every second gear runs backwards, as meshed gears
    // do.
    EXPECT_NEAR(turned("b"), -20.f, 1.5f) << "its neighbours' way round";
    EXPECT_NEAR(turned("c"), 30.f, 1.5f);
    // The gears are turning already, so this must neither start them again nor put off the end of
    // the door's two seconds.
    opener.OnTriggerBreak();
    RunFor(1.2);
    EXPECT_EQ(opener.state(), DoorGearOpenDevice::State::DISABLED);
    // Kept after the opener has switched itself off, to be compared with the same gear half a
    // second later.
    const float stopped = turned("c");
    RunFor(0.5);
    EXPECT_FLOAT_EQ(turned("c"), stopped) << "still once the door is open";
}

TEST_F(PropsTest, TheFinalDoorStaysShutWhileABoxShowsATrap) {
    int refused = 0;
    Messenger::AddListener<MessengerEvents::BREAK_OBJECT_NEED_TURBO>({m_listener, [&] { ++refused; }});
    SceneObject& trapped = DoorWithGears("FinalDoorGearOpenDevice", ", 'boxes': ['open', 'trap', 'open']");
    FinalDoorGearOpenDevice& shut = *trapped.Find("opener")->GetComponent<FinalDoorGearOpenDevice>();
    // One trap among the three boxes is enough to refuse. The opener stays IDLE and the door does
    // not stir, but a message goes out.
    shut.OnTriggerBreak();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(shut.state(), DoorGearOpenDevice::State::IDLE);
    EXPECT_EQ(trapped.Find("door")->GetComponent<Door>()->state(), Door::State::IDLE);

    // The trap is fourth in the list, past the three boxes that are looked at, so it does not hold
    // the door.
    SceneObject& solved = DoorWithGears("FinalDoorGearOpenDevice", ", 'boxes': ['open', 'open', 'open', 'trap']");
    solved.Find("opener")->GetComponent<FinalDoorGearOpenDevice>()->OnTriggerBreak();
    EXPECT_EQ(solved.Find("door")->GetComponent<Door>()->state(), Door::State::OPENING) << "only three are read";

    // Once it turns, a further blow changes nothing: its sound is not played again.
    SceneObject& again =
        DoorWithGears("FinalDoorGearOpenDevice", ", 'boxes': ['open', 'open', 'open'], 'onActiveAudio': 'gv_padlock'");
    FinalDoorGearOpenDevice& twice = *again.Find("opener")->GetComponent<FinalDoorGearOpenDevice>();
    twice.OnTriggerBreak();
    RunFrames(2);
    // The sound has to be heard once first, or the same count after the second blow would prove
    // nothing.
    ASSERT_EQ(AudioController::Sounding("gv_padlock").size(), 1u);
    twice.OnTriggerBreak();
    RunFrames(2);
    EXPECT_EQ(AudioController::Sounding("gv_padlock").size(), 1u);
    // Still the single refusal of the trapped door: neither a door that opens nor a blow to a
    // turning opener sends that message.
    EXPECT_EQ(refused, 1);
}

TEST_F(PropsTest, AContainerBreaksAtItsLastCountedHitOrAtOnceWithoutTurbo) {
    SceneObject& crate =
        *MakeTemplate("{'components': {'BoxCollider': {}, 'ContainerBehaviour': {'hits': {'TIER_0': {'numHits': 2}}}}}")
             .Instantiate();
    ContainerBehaviour& container = *crate.GetComponent<ContainerBehaviour>();
    // Reset fills in the hits of the dragon's tier, so the count of 2 can be read only from here
    // on.
    container.Reset();
    EXPECT_EQ(container.currentHits().m_numHits, 2);
    Bump(container);
    EXPECT_EQ(container.currentHits().m_numHits, 2) << "without a dragon boosting, a bump does not count";

    SceneObject& soft = *MakeTemplate(
                             "{'components': {'BoxCollider': {}, 'ContainerBehaviour': {'hits': {'TIER_0': "
                             "{'breaksWithoutTurbo': true}}}}}")
                             .Instantiate();
    soft.GetComponent<ContainerBehaviour>()->Reset();
    // With 'breaksWithoutTurbo' a plain bump is enough, and no count of hits is needed.
    Bump(*soft.GetComponent<ContainerBehaviour>());
    EXPECT_FALSE(soft.activeSelf());
    // Breaking only made the object inactive, so its component is still there to be reset and
    // brings it back.
    soft.GetComponent<ContainerBehaviour>()->Reset();
    EXPECT_TRUE(soft.activeSelf()) << "whole again";

    // Smashed, it leaves its effect where it stood, if there is one of that name.
    for (const auto& [effect, shown] : {std::pair{"PF_CrateSplinters", true}, {"PF_NoSuchSplinters", false}}) {
        SceneObject& crate = *MakeTemplate(fmt::format("{{'position': [3, 1, 0], 'components': {{'BoxCollider': {{}}, "
                                                       "'ContainerBehaviour': {{'onBreakParticle': '{}', 'hits': "
                                                       "{{'TIER_0': {{'breaksWithoutTurbo': true}}}}}}}}}}",
                                                       effect))
                                  .Instantiate();
        crate.GetComponent<ContainerBehaviour>()->Reset();
        // The effect that does not exist must not keep the crate from breaking: both rounds expect
        // it gone.
        Bump(*crate.GetComponent<ContainerBehaviour>());
        EXPECT_FALSE(crate.activeSelf()) << effect;
        // Copies carry the name of their source with "(Clone)" after it, which is how the
        // splinters are found in the scene.
        const Ptr<SceneObject> left = Scenes::FindObject(fmt::format("{}(Clone)", effect));
        EXPECT_EQ(static_cast<bool>(left), shown) << effect;
        if (left) EXPECT_EQ(left->transform().position(), Vec3(3, 1, 0));
    }
}

TEST_F(PropsTest, OneSpawnerOfAContainerIsLiveAfterEveryPick) {
    SceneObject& holder = *MakeTemplate(R"({'components': {'ContainerSpawner': {}}, 'children': {
        'a': {'active': false, 'components': {'Spawner': {}}}, 'b': {'active': false, 'components': {'Spawner': {}}},
        'c': {'active': false, 'components': {'Spawner': {}}}}})")
                               .Instantiate();
    ContainerSpawner& spawner = *holder.GetComponent<ContainerSpawner>();
    RunFrames();
    std::set<std::string> picked;
    for (int i = 0; i < 30; ++i) {
        spawner.SelectRandomSpawner();
        int live = 0;
        // Counts the components that are switched on. The objects that hold them start inactive,
        // which does not enter into it.
        for (const char* name : {"a", "b", "c"}) live += holder.Find(name)->GetComponent<Spawner>()->enabled();
        EXPECT_EQ(live, 1);
        picked.insert(spawner.liveSpawner()->object().name());
    }
    // If the picks are even, the chance that 30 of them miss one of the three is about 1 in
    // 60,000.
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(PropsTest, SignsPaintTheirOwnCopyOnceAndHideBothArrows) {
    // The text is not valid JSON until INDEX is replaced by a number. The sticker's path '.' means
    // the sign itself, which carries the renderer.
    const std::string json = R"({'components': {'MeshRenderer': {}, 'SignalSetup': {'arrow': 'arrow',
        'arrowBurned': 'burnt/arrow', 'sticker': '.', 'sharedStickerMaterial': 'World/Ground', 'arrowVisible': false,
        'arrowRotation': [0, 0, 45], 'stickerIndex': INDEX}}, 'children': {'arrow': {}, 'burnt': {'children': {'arrow': {}}}}})";
    const auto sign = [&](int index) -> SceneObject& {
        std::string text = json;
        // The search minds capitals, so it passes over 'stickerIndex' and finds the placeholder.
        // The 5 is the placeholder's length.
        text.replace(text.find("INDEX"), 5, std::to_string(index));
        return *MakeTemplate(text).Instantiate();
    };
    SceneObject& first = sign(1);
    SceneObject& second = sign(3);
    RunFrames();
    SignalSetup& one = *first.GetComponent<SignalSetup>();
    SignalSetup& two = *second.GetComponent<SignalSetup>();
    ASSERT_TRUE(one.customMaterial() && two.customMaterial());
    // Both signs name the same shared material. Without a copy for each, painting the second would
    // change the first, and both would show 3.
    EXPECT_NE(one.customMaterial(), two.customMaterial());
    const PropertyId id("_IDSignal");
    EXPECT_EQ(std::pair(one.customMaterial()->GetFloat(id), two.customMaterial()->GetFloat(id)), std::pair(1.f, 3.f));
    const std::shared_ptr<Material> made = one.customMaterial();
    // A second update must keep the copy it has and not make another.
    one.UpdateSticker();
    EXPECT_EQ(one.customMaterial(), made) << "made once";
    EXPECT_FALSE(first.Find("arrow")->activeSelf() || first.Find("burnt/arrow")->activeSelf());
    // The rotation is set on the burnt arrow too, although it is hidden.
    EXPECT_NEAR(first.Find("burnt/arrow")->transform().localEuler().z, 45.f, 1e-3f);
}

TEST_F(PropsTest, ASelectorRemovesItsPickByWeightAndThenItself) {
    // With weights of 1, 0 and 0 the pick can only be 'a', so the outcome is certain although the
    // choice is random.
    SceneObject& level = *MakeTemplate(R"({'children': {'a': {}, 'b': {}, 'c': {},
        'selector': {'components': {'WorldRandomSelector': {'elements': ['a', 'b', 'c'],
            'probabilities': {'elements': [{'probability': 1}, {'probability': 0}, {'probability': 0}]}}}}}})")
                              .Instantiate();
    RunFrames();
    // The pick is the element taken out of the level, and those not picked stay.
    EXPECT_FALSE(level.Find("a"));
    EXPECT_TRUE(level.Find("b") && level.Find("c"));
    // Only the component goes. The object that held it is still found.
    EXPECT_FALSE(level.Find("selector")->GetComponent<WorldRandomSelector>());

    // Edited, its list takes one entry for each weight.
    SceneObject& edited = *MakeTemplate(R"({'children': {'a': {}, 'selector': {'components': {'WorldRandomSelector': {
        'elements': ['a'], 'probabilities': {'elements': [{'probability': 0}, {'probability': 0}, {'probability': 1}]}}}}}})")
                               .Instantiate();
    WorldRandomSelector& selector = *edited.Find("selector")->GetComponent<WorldRandomSelector>();
    // Called before any frame has run, as the selector above was gone once frames had passed.
    selector.RefreshElementCount();
    // The list is read from the saved form: one element grown to three, to match the three
    // weights.
    EXPECT_EQ(ValueOf(selector).Save()["elements"].size(), 3u);
}

}  // namespace
}  // namespace game
