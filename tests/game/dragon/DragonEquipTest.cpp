// Dressing the player's dragon from the shipped model and rules.
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/equip/EquipableParts.h"

namespace game {
namespace {

class DragonEquipTest : public DragonFixture {
protected:
    static DragonEquip& Equip() { return *InstanceManager::player()->GetComponent<DragonEquip>(); }
    static std::vector<Renderer*> Tagged(std::string_view tag) {
        std::vector<Renderer*> found;
        for (Renderer* renderer : InstanceManager::player()->GetComponentsInChildren<Renderer>(true)) {
            if (renderer->object().tag() == tag) found.push_back(renderer);
        }
        return found;
    }
    /// A pet on the first point, as the equip step leaves it.
    static AttachPoint& PetOnFirstPoint() {
        AttachPoint& point = *Equip().GetAttachPoint(EquipablePoint::Pet_1);
        SceneObject& pet = *SceneObject::Create("pet", &point.object());
        point.EquipPet(pet.AddComponent<Equipable>().get());
        return point;
    }
};

TEST_F(DragonEquipTest, TheSilhouetteIsSharedAndItsWingsDrawOverTheBody) {
    Spawn();
    ASSERT_TRUE(DragonEquip::sm_silhouetteMaterial);
    Equip().EquipDisguiseShadow();
    EXPECT_EQ(Equip().dragonDisguiseSku(), "shadow");
    const int queue = DragonEquip::sm_silhouetteMaterial->renderQueue();
    ASSERT_FALSE(Tagged("DragonBody").empty());
    ASSERT_FALSE(Tagged("DragonWings").empty());
    for (Renderer* body : Tagged("DragonBody")) EXPECT_EQ(body->material()->renderQueue(), queue);
    for (Renderer* wings : Tagged("DragonWings")) EXPECT_EQ(wings->material()->renderQueue(), queue + 10);
}

TEST_F(DragonEquipTest, TheEmptySkinPutsTheEmptyBodyOnTheBodyAndTheEmptyWingsOnTheWings) {
    Spawn();
    Equip().EquipDisguiseShadow();
    ASSERT_FALSE(Tagged("DragonBody").empty());
    const std::shared_ptr<Material> emptyBody = Resources::Load<Material>("Dragons/dragon_empty_body");
    const std::shared_ptr<Material> emptyWings = Resources::Load<Material>("Dragons/dragon_empty_wings");
    ASSERT_NE(Tagged("DragonBody")[0]->sharedMaterial(), emptyBody) << "the silhouette, or a locked copy";
    Equip().CleanSkin();
    for (Renderer* body : Tagged("DragonBody")) EXPECT_EQ(body->sharedMaterial(), emptyBody);
    for (Renderer* wings : Tagged("DragonWings")) EXPECT_EQ(wings->sharedMaterial(), emptyWings);
}

TEST_F(DragonEquipTest, PetsSpringInAndShrinkAwayWhenToggledWithAnimation) {
    Spawn();
    AttachPoint& point = PetOnFirstPoint();
    Equip().TogglePets(false, true);
    EXPECT_TRUE(point.object().activeSelf()) << "it shrinks first";
    RunFor(0.25);
    EXPECT_FALSE(point.object().activeSelf());
    Equip().TogglePets(true, true);
    EXPECT_TRUE(point.object().activeSelf());
    EXPECT_NEAR(point.transform().localScale().x, 0.f, 0.2f);
    RunFor(0.25);
    EXPECT_NEAR(point.transform().localScale().x, 1.f, 1e-4f);
    // Hidden at once, and shown again at full size, when a second toggle cuts one short.
    Equip().TogglePets(false, true);
    Equip().TogglePets(false, false);
    EXPECT_FALSE(point.object().activeSelf());
}

TEST_F(DragonEquipTest, APetFlapsTwiceAsFast) {
    SceneObject& pet = *SceneObject::Create("pet");
    const Ptr<Animator> animator = SceneObject::Create("view", &pet)->AddComponent<Animator>();
    pet.AddComponent<DragonPet>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(animator->speed(), DragonPet::ANIMATION_SPEED);
}

}  // namespace
}  // namespace game
