#pragma once

#include "engine/scene/Component.h"

namespace game {

class DragonDataSpecial;
class MenuDragonPreview;

/// On a special dragon's menu model: what each of its power levels adds to the model, on show once that level is won.
class MenuDragonSpecialPower : public Component {
    CLASS(MenuDragonSpecialPower, Component)

public:
    enum class EPowerElement { ExtraObject, Pet, AnimParam };

    /// `name` is an object's name below the model's parent, a pet sku, or an integer parameter of the model's
    /// animation and its value, as "param:3".
    struct PowerElement {
        RECORD(PowerElement)

        EPowerElement type = EPowerElement::ExtraObject;
        std::string name;
    };
    struct PowerElementList {
        RECORD(PowerElementList)

        std::vector<PowerElement> element;
    };

    /// The slot that a power's pet takes.
    static constexpr int POWER_PET_SLOT = 4;

    /// Nothing for a level beyond the list. An animation parameter is only ever set, never put back.
    void EnablePowerLevel(int level, bool enable);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPowerUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon);
    void OnLevelUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon);
    bool IsPreviewed(const DragonDataSpecial& dragon) const;

    std::vector<PowerElementList> m_elementsPerPowerLevel;
    Ref<MenuDragonPreview> m_dragonPreview;
    std::shared_ptr<DragonDataSpecial> m_data;  // whose skin is being loaded
};

}  // namespace game
