/*
 * Sets the power of a fire sprite on the material taken from its renderer and hands the fire
 * colour to the selector. The material is taken again at each enabling, which also puts the power
 * back to 0, so a caller has to set the power after the sprite is enabled.
 */
#include "game/fire/burning/FireProcController.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/constants/Materials.h"
#include "game/fire/breath/FireTypeAutoSelector.h"

namespace game {

DESCRIBE(FireProcController, m_renderer, m_colorSelector)

void FireProcController::OnCreate() {
    if (!m_renderer) m_renderer = GetComponentInChildren<Renderer>(true);
    if (!m_colorSelector) m_colorSelector = GetComponentInChildren<FireTypeAutoSelector>(true);
    TakeMaterial();
}

void FireProcController::OnEnable() {
    TakeMaterial();
}

void FireProcController::TakeMaterial() {
    if (m_renderer) m_material = m_renderer->material();
    SetPower(0.f);
}

void FireProcController::SetPower(float value) {
    // Kept even when there is no material, so that power() answers with the last value asked for.
    m_power = value;
    if (!m_material || !m_renderer) return;
    m_material->SetFloat(GameConstants::Materials::Property::POWER, value);
    m_renderer->setMaterial(m_material);
}

void FireProcController::EditorSetPower(float value) {
    if (!m_renderer) return;
    if (const std::shared_ptr<Material> shared = m_renderer->sharedMaterial())
        shared->SetFloat(GameConstants::Materials::Property::POWER, value);
}

void FireProcController::SetFireType(FireColorType type) {
    if (m_colorSelector) m_colorSelector->m_fireType = type;
}

}  // namespace game
