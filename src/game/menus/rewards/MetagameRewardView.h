#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/rewards/Reward.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DragControl;
class MenuDragonLoader;
class MenuEggLoader;
class MenuPetLoader;
class PowerIcon;
class UISpriteAddressablesLoader;

/// One prize in a list of them: its icon, its name or amount, and for a pet or skin the power it brings. Screens derive
/// their own views from it, overriding `Refresh` and calling this one.
class MetagameRewardView : public Component, public IBroadcastListener {
    CLASS(MetagameRewardView, Component)

public:
    const RewardPtr& reward() const { return m_reward; }
    void setReward(RewardPtr reward) { InitFromReward(std::move(reward)); }
    /// A null reward hides the view and leaves what it showed.
    void InitFromReward(RewardPtr reward);
    Ptr<RectTransform> rectTransform() const;

    virtual void Refresh();
    void OnLanguageChanged() { Refresh(); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> m_icon;
    Ref<UISpriteAddressablesLoader> m_iconLoader;
    Ref<Text> m_rewardText;
    bool m_showNameForEggsAndPets = true;
    bool m_showNameForCurrencies = false;
    Ref<SceneObject> m_nameContainer;
    Ref<PowerIcon> m_powerIcon;
    RewardPtr m_reward;
};

/// The same with a turning 3D preview of the dragon, pet, egg or currency pile.
class MetagameRewardView3d : public MetagameRewardView {
    CLASS(MetagameRewardView3d, MetagameRewardView)

public:
    void Refresh() override;
    void Clear();
    void OnDragonLoaded(MenuDragonLoader* loader);
    void OnPetLoadingComplete(MenuPetLoader* loader);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowWithDrag(SceneObject& loader);

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<MenuPetLoader> m_petLoader;
    Ref<MenuEggLoader> m_eggLoader;
    Ref<SceneObject> m_hcPreview;
    Ref<SceneObject> m_scPreview;
    Ref<DragControl> m_dragControl;
};

}  // namespace game
