#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GVAddressablesLoader;
class IDragonData;
class Localizer;
class PopupController;

/// The creatures of one tier, as small 3D models that appear one after the other once the popup has opened.
class PopupTierPreyInfo : public Component {
    CLASS(PopupTierPreyInfo, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupTierPreyInfo";
    static constexpr int TIERS = 7;

    void Init(DragonTier tier);
    virtual void Refresh();
    DragonTier loadedTier() const { return m_loadedTier; }
    int loadersStarted() const { return m_loaderIdx; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    std::vector<std::string>& layoutTemplates() { return m_layoutTemplates; }

private:
    void LoadLayout(DragonTier tier);
    Routine StartLoader(int index);
    void OnLoaderCompleted(GVAddressablesLoader& loader);
    void OnOpenPostAnimation();
    void OnClosePreAnimation() { m_openAnimFinished = false; }

    Ref<Transform> m_tierIconContainer;
    Ref<Transform> m_layoutContainer;
    std::vector<std::string> m_layoutTemplates = std::vector<std::string>(TIERS);
    float m_timeBetweenLoaders = 0.5f;  // seconds of real time
    int m_framesBetweenLoaders = 5;
    Definition m_targetTierDef;
    DragonTier m_targetTier = DragonTier::TIER_0;
    DragonTier m_loadedTier = DragonTier::COUNT;
    Ref<SceneObject> m_layoutInstance;
    std::vector<Ref<GVAddressablesLoader>> m_loaders;
    int m_loaderIdx = 0;
    RoutineHandle m_loaderDelayCoroutine;
    bool m_openAnimFinished = false;
};

/// A dragon's name, portrait and stats over the creatures of its tier.
class PopupDragonInfo : public PopupTierPreyInfo {
    CLASS(PopupDragonInfo, PopupTierPreyInfo)

public:
    static constexpr std::string_view CLASSIC_PATH = "UI/Popups/Menu/PF_PopupClassicDragonInfo";
    static constexpr std::string_view SPECIAL_PATH = "UI/Popups/Menu/PF_PopupSpecialDragonInfo";

    /// None for no dragon. `trackingLocation` names the place it was opened from, for the analytics; may be empty.
    static Ptr<PopupDragonInfo> OpenPopupForDragon(const std::shared_ptr<IDragonData>& dragon,
                                                   std::string_view trackingLocation);

    void Init(const std::shared_ptr<IDragonData>& dragon);
    void Refresh() override;
    const std::shared_ptr<IDragonData>& dragonData() const { return m_dragonData; }

private:
    Ref<Localizer> m_dragonNameText;
    Ref<Localizer> m_dragonDescText;
    Ref<Image> m_dragonIcon;
    Ref<Text> m_healthText;
    Ref<Text> m_energyText;
    Ref<Text> m_speedText;
    Ref<Localizer> m_tierInfoText;
    std::shared_ptr<IDragonData> m_dragonData;
};

/// Adds the dragon's level.
class PopupClassicDragonInfo : public PopupDragonInfo {
    CLASS(PopupClassicDragonInfo, PopupDragonInfo)

public:
    void Refresh() override;

private:
    Ref<Localizer> m_dragonLevelText;
};

class SpecialDragonBar;

/// One power or tier that a special dragon wins along its road, under the mark of its level.
class PopupSpecialDragonInfoUpgrade : public Component {
    CLASS(PopupSpecialDragonInfoUpgrade, Component)

public:
    int unlockLevel() const { return m_unlockLevel; }
    void InitPowerUpgrade(const Definition& powerDef);
    void InitTierUpgrade(const Definition& specialTierDef);
    /// The tier's medal beside the pet count, once the tier is shown.
    Ptr<SceneObject> tierMedal() const { return m_tierMedal; }

private:
    /// The object that holds a text beside its icon: the text's parent, unless that is the badge itself.
    SceneObject& Holder(SceneObject& text) const;

    Ref<Localizer> m_levelText;
    Ref<Localizer> m_descriptionText;
    Ref<Localizer> m_powerName;
    Ref<Image> m_powerIcon;
    Ref<Text> m_petSlotsText;
    Ref<Text> m_fireRushMultiplierText;
    Ref<SceneObject> m_tierMedal;
    int m_unlockLevel = -1;
};

/// Adds a special dragon's level and road, with the powers and tiers it wins along it.
class PopupSpecialDragonInfo : public PopupDragonInfo {
    CLASS(PopupSpecialDragonInfo, PopupDragonInfo)

public:
    void Refresh() override;

private:
    void OnCreate() override;

    Ref<Text> m_dragonIconLevelText;
    Ref<SpecialDragonBar> m_specialDragonLevelBar;
    std::vector<Ref<PopupSpecialDragonInfoUpgrade>> m_powerUpgrades;
    std::vector<Ref<PopupSpecialDragonInfoUpgrade>> m_tierUpgrades;
    Ref<Image> m_tierIcon;
};

/// On a tier's layout of creatures: readies its models for the card, which draws them without fog.
class PopupDragonInfoEntitesLayout : public Component {
    CLASS(PopupDragonInfoEntitesLayout, Component)

public:
    static constexpr std::string_view FOG_PARAMETER = "FOG";

    /// Switches the fog keyword off on every material below. A step of preparing a layout; nothing calls it in play.
    void ProcessDestructibleTemplate();
};

/// Picks the dragon of a popup that a launcher opens.
class PopupDragonInfoInitializer : public Component {
    CLASS(PopupDragonInfoInitializer, Component)

public:
    enum class Dragon { CURRENT, SELECTED, CUSTOM };

    void InitPopup(PopupController* popup);

private:
    Dragon m_targetDragon = Dragon::CURRENT;
    std::string m_dragonSku;
};

}  // namespace game
