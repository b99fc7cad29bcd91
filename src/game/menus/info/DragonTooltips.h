#pragma once

#include "game/content/DefinitionNode.h"
#include "game/ui/widgets/UITooltip.h"

namespace engine {
class Transform;
}

namespace game {

class PowerIcon;
class UISpriteAddressablesLoader;

/// Opened from a skin's mark on the experience bar: the skin, the level at which it comes and the power it brings.
class MenuDragonLevelTooltip : public UITooltipMultidirectional {
    CLASS(MenuDragonLevelTooltip, UITooltipMultidirectional)

public:
    using UITooltip::Init;
    /// From a skin's DISGUISES definition.
    void Init(const Definition& skinDefinition);
    void Refresh();

    int unlockLevel() const { return m_unlockLevel; }

private:
    Ref<Text> m_unlockLevelText;
    Ref<UISpriteAddressablesLoader> m_skinIcon;
    Ref<PowerIcon> m_powerUpIcon;

    std::string m_skinName;
    std::string m_skinIconId;
    Definition m_skinDef;
    std::string m_powerUpText;
    Definition m_powerUpDef;
    int m_unlockLevel = 0;  // as stored, from 0
};

/// A dragon's name, what it is, its picture and its tier.
class DragonInfoTooltip : public UITooltip {
    CLASS(DragonInfoTooltip, UITooltip)

public:
    void InitWithDragon(std::string_view dragonSku);
    void InitFromDefinition(const Definition& dragonDef);

private:
    Ref<Transform> m_tierIconContainer;
};

}  // namespace game
