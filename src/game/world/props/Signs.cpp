/*
 * Dresses road signs and thins out levels at random. A sign applies its sticker picture, arrow
 * rotation and arrow visibility once as it starts, and each of the three updates can also be
 * called alone after its field changes. The selector does its work as it is created and then
 * removes itself.
 */
#include "game/world/props/Signs.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

DESCRIBE(SignalSetup, m_arrow, m_arrowBurned, m_sticker, m_sharedStickerMaterial, m_arrowVisible, m_arrowRotation,
         m_stickerIndex, UpdateSticker, UpdateArrowRotation, UpdateArrowVisibility)
DESCRIBE(WorldRandomSelector, m_probabilities, m_elements)

namespace {

/// Which picture of the sheet the sticker's shader shows.
const PropertyId ID_SIGNAL("_IDSignal");

}  // namespace

void SignalSetup::OnStart() {
    UpdateSticker();
    UpdateArrowRotation();
    UpdateArrowVisibility();
}

void SignalSetup::UpdateSticker() {
    // The copy is made only once, so later calls just set the number. Writing it to the shared
    // material instead would change the picture on other signs that use it.
    if (!m_customMaterial && m_sharedStickerMaterial) {
        m_customMaterial = m_sharedStickerMaterial->Copy();
        if (m_sticker) m_sticker->setMaterial(m_customMaterial);
    }
    if (m_customMaterial) m_customMaterial->SetFloat(ID_SIGNAL, static_cast<float>(m_stickerIndex));
}

void SignalSetup::UpdateArrowRotation() {
    for (SceneObject* arrow : {m_arrow.get(), m_arrowBurned.get()}) {
        if (arrow) arrow->transform().setLocalRotation(Quat::Euler(m_arrowRotation));
    }
}

void SignalSetup::UpdateArrowVisibility() {
    for (SceneObject* arrow : {m_arrow.get(), m_arrowBurned.get()}) {
        if (arrow) arrow->SetActive(m_arrowVisible);
    }
}

void WorldRandomSelector::OnCreate() {
    const int picked = m_probabilities.GetWeightedRandomElementIdx();
    // The index is checked because the weights and the elements are separate lists that can differ
    // in length; out of range, nothing is removed but the selector still goes.
    if (picked >= 0 && picked < std::ssize(m_elements)) {
        if (SceneObject* element = m_elements[picked]) element->Destroy();
    }
    Destroy();
}

void WorldRandomSelector::RefreshElementCount() {
    if (m_probabilities.numElements() != std::ssize(m_elements)) m_elements.resize(m_probabilities.numElements());
}

}  // namespace game
