// The shipped flames of a burning decoration and the blasts of an exploding one, as a fury lights them: in the colour
// of its fire, with the parts of a standard or of a super fury, and lending their materials only while shown.
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fire/breath/ExplosionProcController.h"
#include "game/fire/breath/FireTypeAutoSelector.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {
namespace {

using Variant = FireColorConfig::Variant;

class FireLookTest : public DragonFixture {
protected:
    FireLookTest() {
        // The managers and the loaded blue come before Spawn, so that the dragon's effects find
        // them in place.
        ParticleManager::CreateInstance(true);
        colors = Make<FireColorSetupManager>("colors").get();
        colors->LoadColor(FireColorType::BLUE);
        Spawn();
    }

    // Announces a fury without a breath behind it, so only what listens to the event reacts.
    static void Fury(bool on, BreathType type) {
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{on, type, FireColorType::BLUE});
    }

    Ptr<FireColorSetupManager> colors;
};

// One effect to look at, with the colour set it draws on and the child paths of the two parts that
// take turns showing.
struct Look {
    const char* effect;
    Variant variant;
    const char* shown;      // the part of a standard fury
    const char* superOnly;  // the part of a super fury, which takes the colour's material
};

TEST_F(FireLookTest, AnEffectShowsThePartsOfItsFuryInTheColourItWasGivenAndGivesItsMaterialBackWhenPutAway) {
    const PropertyId tint("_TintColor");
    for (const Look look : {Look{"FX_FireSprite", Variant::DEFAULT, "embers", "flare"},
                            Look{std::string_view(InflammableDecoration::EXPLOSION_PROC).data(), Variant::EXPLOSION,
                                 "blast/smoke", "blast/flash"}}) {
        ParticleData data{look.effect};
        // The pool is made once for both furies, so the second pass may get the object that the
        // first put away.
        data.CreatePool();
        const std::shared_ptr<FireColorConfig> config = colors->GetColorConfig(FireColorType::BLUE, look.variant);
        ASSERT_TRUE(config && config->m_fireMaterial);
        for (const BreathType type : {BreathType::Standard, BreathType::Mega}) {
            const bool super = type == BreathType::Mega;
            SCOPED_TRACE(fmt::format("{} in a {} fury", look.effect, super ? "super" : "standard"));
            // Told before the effect is spawned, so the effect comes out while the fury is already
            // on.
            Fury(true, type);
            const Ptr<SceneObject> effect = data.Spawn(Vec3{0.f, 50.f, 0.f});
            ASSERT_TRUE(effect);
            // As the decoration does, once the effect is out of its pool.
            if (const Ptr<ExplosionProcController> blast = effect->GetComponent<ExplosionProcController>())
                blast->Explode(0.03f, FireColorType::BLUE);
            else
                effect->GetComponent<FireTypeAutoSelector>()->m_fireType = FireColorType::BLUE;
            // Longer than the 0.03 s handed to Explode, so the blast is under way when it is
            // looked at.
            RunFor(0.1);

            const Ptr<ParticleEmitter> flames = effect->GetComponentInChildren<ParticleEmitter>(true);
            EXPECT_EQ(flames->startColor.color, config->m_fireStartColorA);
            EXPECT_EQ(flames->startColor.other, config->m_fireStartColorB);
            const Ptr<SceneObject> standardPart = effect->Find(look.shown);
            const Ptr<SceneObject> superPart = effect->Find(look.superOnly);
            ASSERT_TRUE(standardPart && superPart);
            EXPECT_EQ(standardPart->activeSelf(), !super);
            EXPECT_EQ(superPart->activeSelf(), super);

            // Checked in a standard fury too: the part is then hidden, but its renderer holds the
            // lent copy all the same.
            Renderer& renderer = *superPart->GetComponent<Renderer>();
            const std::shared_ptr<Material> lent = renderer.sharedMaterial();
            ASSERT_TRUE(lent);
            EXPECT_NE(lent, config->m_fireMaterial) << "a copy of its own";
            EXPECT_EQ(lent->GetColor(tint), config->m_fireMaterial->GetColor(tint)) << "in the colour of the fire";

            effect->SetActive(false);
            // Borrowing once more shows where the copy went: the same object comes out only if
            // hiding the effect gave it back. The test has to return its own loan, or the copy
            // would be missing in the next pass.
            const std::shared_ptr<Material> next = colors->GetConfigMaterial(config);
            EXPECT_EQ(next, lent) << "the copy went back to the colours, for the next to borrow";
            colors->ReturnConfigMaterial(config, next);
            Fury(false, type);
            RunFrames(1);
        }
    }
}

// The embers need the event, not a breath: none before it, more than 5 half a second into it, and
// after it no new ones while those in the air live out their time, within 1.5 s.
TEST_F(FireLookTest, TheDragonsEmbersFlyOnlyThroughAFury) {
    const Ptr<SceneObject> embers = Scenes::FindComponent<DragonPlayer>(true)->object().Find("fx/embers");
    ASSERT_TRUE(embers);
    const ParticleEmitter& emitter = *embers->GetComponent<ParticleEmitter>();
    RunFor(0.5);
    EXPECT_EQ(emitter.particleCount(), 0) << "none before a fury";
    Fury(true, BreathType::Standard);
    RunFor(0.5);
    EXPECT_GT(emitter.particleCount(), 5);
    Fury(false, BreathType::Standard);
    RunFor(1.5);
    EXPECT_EQ(emitter.particleCount(), 0) << "they die out once it is over";
}

}  // namespace
}  // namespace game
