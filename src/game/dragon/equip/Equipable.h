#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The places on a dragon model that hold an item. The first five hold pets, the rest accessories.
enum class EquipablePoint {
    Pet_1,
    Pet_2,
    Pet_3,
    Pet_4,
    Pet_5,
    Head_1,
    Neck_1,
    Mouth_1,
    Chest_1,
    Spine_1,
    Tail_1,
    Tail_2,
    Right_Hand_1,
    R_Shoulder,
    L_Shoulder,
    R_Leg,
    L_Leg,
    Head_2,
    Left_Hand_1,
    Horn_1,
    Horn_2,
    Neck_2,
    Hip_1,
    Neck_3,
    Forearm_1,
    Forearm_2,
    Extra_1,
    Extra_2,
    Extra_3,
    Extra_4,
    Extra_5,
    Extra_6,
    Extra_7,
    Extra_8,
    Extra_9,
    Extra_10,
    Extra_11,
    Count
};

/// Says where on the dragon an accessory or a pet goes.
class Equipable : public Component {
    CLASS(Equipable, Component)

public:
    using AttachPoint = EquipablePoint;
    static constexpr int PET_POINTS = 5;

    AttachPoint attachPoint() const { return m_attachPoint; }
    void setAttachPoint(AttachPoint point) { m_attachPoint = point; }
    const std::string& sku() const { return m_sku; }
    bool showOnResults() const { return m_showOnResults; }

private:
    AttachPoint m_attachPoint = AttachPoint::Head_1;
    std::string m_sku;
    bool m_showOnResults = true;
};

/// A named place on the model that holds one item.
class AttachPoint : public Component {
    CLASS(AttachPoint, Component)

public:
    EquipablePoint point() const { return m_point; }
    Ptr<Equipable> item() const { return m_item; }

    void EquipAccessory(Equipable* accessory);
    /// With the given local placement; rotation in Euler degrees.
    void EquipAccessory(Equipable* accessory, Vec3 position, Vec3 scale, Vec3 rotation);
    void EquipPet(Equipable* pet);
    void Unequip(bool destroyItem);
    void HideAccessory();

private:
    EquipablePoint m_point = EquipablePoint::Head_1;
    Ref<Equipable> m_item;
};

}  // namespace game
