/*
 * Dresses a fire effect for the fury and colour in force. OnEnable reads the fury state once,
 * switches the parts by it and starts ApplyNextFrame, which hands that same state to Apply a frame
 * later. Apply asks FireColorSetupManager for the colour's config, writes its colours to the
 * particle emitters and puts a borrowed material on the renderers. OnDisable gives the borrowed
 * materials back.
 */
#include "game/fire/breath/FireTypeAutoSelector.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/burning/FireColorSetupManager.h"

namespace game {

DESCRIBE(FireTypeAutoSelector, m_fireType, m_fireColorVariant, m_fireOnly, m_megaOnly, m_psChangeStartColors,
         m_psChangeGradientColors, m_rChangeMaterials)

void FireTypeAutoSelector::OnEnable() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const bool mega = player->IsMegaFuryOn();
    for (SceneObject* part : m_fireOnly) {
        if (part) part->SetActive(!mega);
    }
    for (SceneObject* part : m_megaOnly) {
        if (part) part->SetActive(mega);
    }
    // The spawner sets the colour after activating the effect.
    StartRoutine(ApplyNextFrame(mega));
}

Routine FireTypeAutoSelector::ApplyNextFrame(bool mega) {
    co_await NextFrame();
    Apply(mega);
}

void FireTypeAutoSelector::Apply(bool mega) {
    const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance();
    if (!colors) return;
    m_fireColorConfig = colors->GetColorConfig(m_fireType, m_fireColorVariant);
    if (!m_fireColorConfig) return;
    for (ParticleEmitter* emitter : m_psChangeStartColors) {
        if (emitter)
            emitter->startColor =
                ParticleColor(m_fireColorConfig->m_fireStartColorA, m_fireColorConfig->m_fireStartColorB);
    }
    for (ParticleEmitter* emitter : m_psChangeGradientColors) {
        if (emitter) emitter->colorOverLife = m_fireColorConfig->m_fireGradient;
    }
    if (!m_fireColorConfig->m_fireMaterial) return;
    std::shared_ptr<Material>& material = mega ? m_megaMaterialInstance : m_fireMaterialInstance;
    // Borrows only when no copy is held for this kind of fury, so a repeated Apply takes no second
    // one.
    if (!material) material = colors->GetConfigMaterial(m_fireColorConfig);
    for (Renderer* renderer : m_rChangeMaterials) {
        // Every slot gets the same copy: a renderer with 3 materials ends up with 3 references to
        // one.
        if (renderer) renderer->setMaterials(Renderer::Materials(renderer->sharedMaterials().size(), material));
    }
}

void FireTypeAutoSelector::OnDisable() {
    const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance();
    if (!colors) return;
    // The copies go back under m_fireColorConfig, the config they were borrowed with.
    for (std::shared_ptr<Material>* material : {&m_fireMaterialInstance, &m_megaMaterialInstance}) {
        if (*material) colors->ReturnConfigMaterial(m_fireColorConfig, std::move(*material));
        *material = nullptr;
    }
}

}  // namespace game
