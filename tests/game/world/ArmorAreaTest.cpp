#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IArmored.h"
#include "game/world/triggers/ArmorVulnerableArea.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// Armour that counts the rams it is asked about, and takes those it is told to.
class CountingArmor : public Component, public IArmored {
    CLASS(CountingArmor, Component)

public:
    bool ReduceDurability(bool boost, EntityType source) override {
        ++asked;
        return takes;
    }

    int asked = 0;
    bool takes = true;
};

DESCRIBE(CountingArmor)

class ArmorAreaTest : public EngineTest {
protected:
    /// Touches the weak spot at the origin with something of that tag, and moves it off again.
    void Touch(std::string_view tag) {
        m_toucher->setTag(std::string(tag));
        m_toucher->transform().setPosition(Vec3::zero);
        RunFrames(2);
        m_toucher->transform().setPosition({10.f, 0.f, 0.f});
        RunFrames(2);
    }

    void SetUp() override {
        SceneObject& creature = *MakeTemplate(
                                     "{'components': {'CountingArmor': {}}, 'children': {'spot': {'components': "
                                     "{'SphereCollider': {'radius': 1, 'trigger': true}, 'ArmorVulnerableArea': "
                                     "{'timeBetweenAttaks': 1}}}}}")
                                     .Instantiate();
        armor = creature.GetComponent<CountingArmor>();
        m_toucher = SceneObject::Create("toucher");
        m_toucher->transform().setPosition({10.f, 0.f, 0.f});
        m_toucher->AddComponent<SphereCollider>()->setRadius(0.5f);
        m_toucher->AddComponent<RigidBody>()->setKinematic(true);
        RunFrames();
    }

    Ptr<CountingArmor> armor;

private:
    Ptr<SceneObject> m_toucher;
};

TEST_F(ArmorAreaTest, AWeakSpotCountsTheDragonsRamsAtMostOnceASecond) {
    Touch("Untagged");
    EXPECT_EQ(armor->asked, 0) << "only the dragon breaks armour";
    Touch("Player");
    Touch("Player");
    EXPECT_EQ(armor->asked, 1) << "the second came too soon";
    RunFor(1.0);
    Touch("Player");
    EXPECT_EQ(armor->asked, 2);

    // A ram that the armour did not take starts no wait.
    RunFor(1.0);
    armor->takes = false;
    Touch("Player");
    Touch("Player");
    EXPECT_EQ(armor->asked, 4);
}

}  // namespace
}  // namespace game
