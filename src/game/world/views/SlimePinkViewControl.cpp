#include "game/world/views/SlimePinkViewControl.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/core/components/DisableInSeconds.h"

namespace game {

DESCRIBE(SlimePinkViewControl, m_poisonParticleData, m_poisonParticleTransform)

void SlimePinkViewControl::OnCreate() {
    ViewControl::OnCreate();
    if (!sm_pinkSlimeSkin) {
        if (const std::shared_ptr<Material> skin = Resources::Load<Material>(POISON_SKIN))
            sm_pinkSlimeSkin = skin->Copy();
    }
    // Without its material the slime keeps its own look rather than show nothing.
    if (sm_pinkSlimeSkin) m_skins = {SkinData{sm_pinkSlimeSkin, 0.f}};
}

void SlimePinkViewControl::Spawn(ISpawner* spawner) {
    // A spawn ends the poison without the exit hook: a slime put away while poisonous comes back in its own skin.
    for (SkinData& skin : m_skins) skin.chance = 0.f;
    ViewControl::Spawn(spawner);
    m_poisonParticleData.CreatePool();
    m_poisonParticles = nullptr;
}

void SlimePinkViewControl::SetSkinChance(float chance) {
    for (SkinData& skin : m_skins) skin.chance = chance;
    RefreshMaterial();
}

void SlimePinkViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    if (anim != SpecialAnims::A) return;
    SetSkinChance(100.f);
    Transform* anchor = m_poisonParticleTransform ? m_poisonParticleTransform.get() : &transform();
    if (const Ptr<SceneObject> fume = m_poisonParticleData.Spawn(anchor)) {
        // It stays until the poison wears off, and then goes back to its pool as soon as it has faded.
        m_poisonParticles = fume->GetComponent<DisableInSeconds>().get();
        if (m_poisonParticles) {
            m_poisonParticles->setActiveTime(0.f);
        } else {
            m_poisonParticleData.ReturnInstance(fume.get());
        }
    }
    animEventsOnAttackStart();
}

void SlimePinkViewControl::OnSpecialAnimationExit(SpecialAnims anim) {
    if (anim != SpecialAnims::A) return;
    SetSkinChance(0.f);
    if (DisableInSeconds* fume = std::exchange(m_poisonParticles, nullptr)) fume->Activate();
    animEventsOnAttackEnd();
}

void SlimePinkViewControl::PreDisable() {
    if (DisableInSeconds* fume = std::exchange(m_poisonParticles, nullptr))
        m_poisonParticleData.ReturnInstance(&fume->object());
    ViewControl::PreDisable();
}

}  // namespace game
