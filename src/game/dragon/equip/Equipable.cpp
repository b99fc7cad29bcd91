/*
 * Hangs accessories and pets on the attach points of a dragon model and takes them off again. A
 * point remembers one item in m_item; an accessory becomes a child of the point and takes its
 * layer, while a pet is woken, given the point as its home and spawned.
 */
#include "game/dragon/equip/Equipable.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"

namespace game {

DESCRIBE(Equipable, m_attachPoint, m_sku, m_showOnResults)
DESCRIBE(AttachPoint, m_point)

namespace {

void TakeLayer(SceneObject& object, int layer) {
    object.setLayer(layer);
    for (SceneObject* child : object.children()) TakeLayer(*child, layer);
}

}  // namespace

void AttachPoint::EquipAccessory(Equipable* accessory) {
    if (object().name() == "chest") {
        // Walks a copy of the child list, so that destroying a child cannot disturb the loop.
        for (SceneObject* child : std::vector<SceneObject*>(object().children())) {
            if (child->name().find("PF_skeleton") != std::string::npos) child->Destroy();
        }
    }
    EquipAccessory(accessory, Vec3(), Vec3::one, Vec3());
}

void AttachPoint::EquipAccessory(Equipable* accessory, Vec3 position, Vec3 scale, Vec3 rotation) {
    if (!accessory) return;
    m_item = accessory;
    Transform& item = accessory->transform();
    item.SetParent(&transform(), Keep::Local);
    item.setLocalPosition(position);
    item.setLocalScale(scale);
    item.setLocalEuler(rotation);
    TakeLayer(accessory->object(), object().layer());
}

void AttachPoint::EquipPet(Equipable* pet) {
    if (!pet) return;
    m_item = pet;
    pet->object().SetActive(true);
    pet->setAttachPoint(m_point);
    if (const Ptr<IMachine> machine = pet->GetComponent<IMachine>()) machine->Spawn(nullptr);
    if (const Ptr<AIPilot> pilot = pet->GetComponent<AIPilot>()) {
        // Home is set before Spawn, so the pilot already has it when it starts.
        pilot->setHomeTransform(&transform());
        pilot->Spawn(nullptr);
        // Machine and pilot have had their Spawn above, so this round passes over both and reaches
        // the object's other spawnable components.
        for (ISpawnable* other : pilot->object().GetComponents<ISpawnable>()) {
            if (other != pilot.get() && !dynamic_cast<IMachine*>(other)) other->Spawn(nullptr);
        }
    }
}

void AttachPoint::Unequip(bool destroyItem) {
    if (!m_item) return;
    if (destroyItem) m_item->object().Destroy();
    m_item = nullptr;
}

void AttachPoint::HideAccessory() {
    if (m_item) m_item->object().SetActive(false);
}

}  // namespace game
