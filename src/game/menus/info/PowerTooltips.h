#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/info/PowerIcon.h"
#include "game/ui/widgets/UITooltip.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

class UIColorFX;

/// A tooltip that tells about one power and what carries it, in the language of the moment.
class IPowerTooltip : public UITooltip, public IBroadcastListener {
    CLASS(IPowerTooltip, UITooltip)

public:
    const Definition& powerDef() const { return m_powerDef; }
    const Definition& sourceDef() const { return m_sourceDef; }

    void InitTooltip(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                     PowerIcon::DisplayMode displayMode);

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override;

protected:
    virtual void Init_Internal() = 0;
    void OnEnable() override;
    void OnDisable() override;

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

/// A baby pet's three powers: its own, the one that grows with the baby pets collected, and the bonus it gives its
/// mother dragon.
class PowerTooltip_BabyPet : public IPowerTooltip {
    CLASS(PowerTooltip_BabyPet, IPowerTooltip)

public:
    struct PowerGroup {
        RECORD(PowerGroup)

        Ptr<PowerIcon> icon() const { return m_icon; }
        Ptr<Text> powerNameText() const { return m_powerNameText; }
        Ptr<Text> powerDescText() const { return m_powerDescText; }
        void InitWithPower(std::string_view powerSku, const Definition& petDef);
        void InitWithPower(const Definition& powerDef, const Definition& petDef);

        Ref<PowerIcon> m_icon;
        Ref<Text> m_powerNameText;
        Ref<Text> m_powerDescText;
        Definition powerDef;
    };

    /// The baby pets of the rules that are not hidden.
    static int BABY_PETS_TOTAL_COUNT();
    const PowerGroup& mainPower() const { return m_mainPower; }
    const PowerGroup& collectionPower() const { return m_collectionPower; }
    const PowerGroup& familyPower() const { return m_familyPower; }

protected:
    void Init_Internal() override;

private:
    PowerGroup m_mainPower;
    PowerGroup m_collectionPower;
    Ref<Text> m_collectionCounterText;
    PowerGroup m_familyPower;
    Ref<UIColorFX> m_familyPowerIconFX;
    static inline int s_babyPetsTotalCount = -1;
};

/// A fire type's picture, its name and what its breath looks like.
class PowerTooltip_Fire : public IPowerTooltip {
    CLASS(PowerTooltip_Fire, IPowerTooltip)

public:
    struct PowerGroup {
        RECORD(PowerGroup)

        Ptr<Image> icon() const { return m_icon; }
        Ptr<Text> powerNameText() const { return m_powerNameText; }
        Ptr<Text> powerDescText() const { return m_powerDescText; }
        void InitWithFire(const Definition& fireDef);

        Ref<Image> m_icon;
        Ref<Text> m_powerNameText;
        Ref<Text> m_powerDescText;
    };

    const PowerGroup& mainPower() const { return m_mainPower; }

protected:
    void Init_Internal() override;

private:
    PowerGroup m_mainPower;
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
