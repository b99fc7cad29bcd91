#pragma once

#include "game/content/DefinitionNode.h"
#include "game/menus/info/PowerIcon.h"
#include "game/ui/widgets/UITooltip.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

/// A tooltip that tells about one power and what carries it.
class IPowerTooltip : public UITooltip {
    CLASS(IPowerTooltip, UITooltip)

public:
    const Definition& powerDef() const { return m_powerDef; }
    const Definition& sourceDef() const { return m_sourceDef; }

    void InitTooltip(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                     PowerIcon::DisplayMode displayMode);

protected:
    virtual void Init_Internal() = 0;

    Definition m_powerDef;
    Definition m_sourceDef;
    PowerIcon::Mode m_powerMode = PowerIcon::Mode::PET;
    PowerIcon::DisplayMode m_displayMode = PowerIcon::DisplayMode::EQUIPPED;
};

/// The power's picture, its name and its long description.
class PowerTooltip_Generic : public IPowerTooltip {
    CLASS(PowerTooltip_Generic, IPowerTooltip)

public:
    Ptr<PowerIcon> powerIcon() const { return m_powerIcon; }

protected:
    void Init_Internal() override;

private:
    Ref<PowerIcon> m_powerIcon;
};

/// Opens the tooltip that suits the power, filled by whoever answers `OnGetTooltipData`.
class PowerTooltipTrigger : public UITooltipTrigger {
    CLASS(PowerTooltipTrigger, UITooltipTrigger)

public:
    void SetTooltipData(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                        PowerIcon::DisplayMode displayMode);

    /// Before each opening: the moment to call `SetTooltipData`.
    Event<PowerTooltipTrigger*> OnGetTooltipData;

protected:
    Ptr<UITooltip> InitTooltipInstance(RectTransform& spawn) override;

private:
    std::string m_genericTooltipPath;
    std::string m_babyPetTooltipPath;
    Ref<IPowerTooltip> m_genericTooltip;
    Ref<IPowerTooltip> m_babyPetTooltip;
    Definition m_powerDef;
    Definition m_sourceDef;
    PowerIcon::Mode m_powerMode = PowerIcon::Mode::PET;
    PowerIcon::DisplayMode m_displayMode = PowerIcon::DisplayMode::EQUIPPED;
};

}  // namespace game
