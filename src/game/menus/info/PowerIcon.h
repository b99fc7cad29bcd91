#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IDragonData;
class Localizer;
class PowerTooltipTrigger;
class ShowHideAnimator;
class UITooltip;
class UITooltipTrigger;

/// One power that a skin, pet, special dragon or fire carries: its picture, level arrows, name and description.
class PowerIcon : public Component, public IBroadcastListener {
    CLASS(PowerIcon, Component)

public:
    /// MODFIER is never shown through it.
    enum class Mode { SKIN, PET, MODFIER, SPECIAL_DRAGON, FIRE };
    enum class DisplayMode { PREVIEW, EQUIPPED };

    Mode mode() const { return m_mode; }
    DisplayMode displayMode() const { return m_displayMode; }
    const Definition& powerDef() const { return m_powerDef; }
    const Definition& sourceDef() const { return m_sourceDef; }

    /// Without a power the icon shows its empty look, or hides.
    void InitFromDefinition(Definition powerDef, Definition sourceDef, bool locked, bool animate = true);
    void InitFromDefinition(Definition powerDef, Definition sourceDef, bool locked, bool animate, Mode mode);
    /// Every power that the dragon takes into a run; icons left over are hidden.
    static void InitPowerIconsWithDragonData(std::span<PowerIcon* const> icons, const IDragonData& dragon);

    void RefreshArrows();
    void RefreshTexts();
    void SetLocked(bool locked);

    /// The first tooltip trigger on the icon or below it; none if it has none.
    Ptr<PowerTooltipTrigger> trigger();
    void OnPowerTooltipTriggerGetData(PowerTooltipTrigger* trigger);
    void OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);
    /// The pet's soul rank on its badge, in the China edition; the source's pet when there is a source, else `petSku`.
    void UpdateCNPetLevel(std::string_view petSku);
    /// None when the icon has no place for it, or stands on the skins screen.
    Ptr<SceneObject> cnPetLevelBadge() const { return cnPetLevelIcon; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo& info) override;
    void SetVisible(bool visible, bool animate);
    void OnPetSoulUpdate(const std::string& petSku);

    Mode m_mode = Mode::SKIN;
    DisplayMode m_displayMode = DisplayMode::EQUIPPED;
    Ref<Image> m_powerIcon;
    Ref<SceneObject> m_lockIcon;
    Ref<Localizer> m_nameText;
    Ref<Text> m_shortDescriptionText;
    Ref<ShowHideAnimator> m_emptyAnim;
    Ref<ShowHideAnimator> m_equippedAnim;
    float m_tooltipArrowOffset = 0.5f;
    std::vector<Ref<Image>> m_arrows;
    std::vector<Color> m_arrowColors;

    int m_level = 0;
    Definition m_powerDef;
    Definition m_sourceDef;
    Ref<PowerTooltipTrigger> m_trigger;
    Ref<SceneObject> cnPetLevelIcon;
};

}  // namespace game
