#pragma once

#include "engine/tween/Tween.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuScreenScene.h"
#include "game/meta/rewards/Reward.h"

namespace game {

class CameraSnapPoint;
class DragControlRotation;
class Egg;
class EggView;
class RewardInfoUI;
class ShinyGodraysFX;

/// One kind of reward presentation.
struct RewardSceneSetup {
    RECORD(RewardSceneSetup)
    /// Holds the model; for pets it carries a `MenuPetLoader`, for skins, fires and dragons a `MenuDragonLoader`.
    Ref<SceneObject> view;
    Ref<ShinyGodraysFX> godrays;
    std::string sfx;

    void Clear() const;
};

/// The effects of an egg's opening at one rarity.
struct RewardSceneRaritySetup {
    RECORD(RewardSceneRaritySetup)
    Ref<SceneObject> tapFX;
    Ref<SceneObject> tapFXStatic;
    Ref<SceneObject> openFX;
    std::string sfx;

    void Clear() const;
};

/// The 3D stage of the reward screens. Each `OpenReward` takes the top of the reward stack, grants it and presents it:
/// an egg to tap open, a pet, a dragon, skin or fire on a dragon, a pile of currency. A duplicate then turns into what
/// replaces it. Granting comes before the presentation, so an interrupted one loses nothing; only an egg waits for its
/// tap.
class RewardSceneController : public MenuScreenScene {
    CLASS(RewardSceneController, MenuScreenScene)

public:
    using RewardSetup = RewardSceneSetup;
    using RaritySetup = RewardSceneRaritySetup;

    void OpenReward();
    void Clear();
    void InitReferences(DragControlRotation* dragController, RewardInfoUI* rewardInfoUI);

    Ptr<Transform> rewardAnchor() const { return m_rewardAnchor; }
    Ptr<CameraSnapPoint> photoCameraSnapPoint() const { return m_photoCameraSnapPoint; }
    const RewardPtr& currentReward() const { return m_currentReward; }
    const RewardSetup* currentRewardSetup() const { return m_currentRewardSetup; }
    Ptr<EggView> eggView() const { return m_eggView; }
    /// None without an egg view.
    Shared<Egg> eggData() const;

    Event<> OnAnimStarted;
    Event<> OnAnimFinished;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    void OnEggTap(EggView* view, int tapCount);
    void OnEggCollected(const Shared<Egg>& egg);

    void OpenEggReward();
    void OpenPetReward();
    void OpenDragonLikeReward(const RewardSetup& setup, std::string_view dragonSku, std::string_view skinSku,
                              std::string_view fireSku, float scaleDuration, bool infoForDuplicate);
    void OpenCurrencyReward(const RewardSetup& setup);
    void LaunchEggExplosionAnim();

    void InitEggView(const Shared<Egg>& egg);
    void InitRewardView(const RewardPtr& reward);
    void ShowSetup(const RewardSetup& setup);
    void HideAllRewards();
    void SetDragTarget(Transform* target);
    void TriggerFX(const Ref<SceneObject>& fx) const;
    void LaunchConfettiFX(bool sound);
    const RewardSetup* CurrencySetup(const Metagame::Reward& reward) const;
    const RewardSetup* ReplacementSetup(const Metagame::Reward& replacement) const;
    std::string ReplacementText(const Metagame::Reward& shown) const;
    void AppendReplacementAnim(const Tween& sequence, const RewardSetup* setup, const std::string& text);
    void ShowGodrays(const Tween& sequence, const RewardSetup& setup, std::optional<Color> tint);
    Tween NewSequence();
    void ShowInfo(const RewardPtr& reward, const std::string& extra = {});
    Vec2 BaseIdleVelocity() const;
    void SetIdleVelocity(Vec2 velocity);

    Ref<SceneObject> m_eggAnchor;
    Ref<Transform> m_rewardAnchor;
    std::vector<RaritySetup> m_rarityFXSetup;  ///< by `Rarity`
    RewardSetup m_petRewardSetup;
    RewardSetup m_skinRewardSetup;
    RewardSetup m_hcRewardSetup;
    RewardSetup m_scRewardSetup;
    RewardSetup m_dragonRewardSetup;
    RewardSetup m_removeAdsRewardSetup;
    std::vector<RewardSetup> m_goldenFragmentsRewardsSetup;  ///< by `Rarity`
    Ref<SceneObject> m_goldenFragmentsSwapFX;
    Ref<Transform> m_tapFXPool;
    Ref<Transform> m_confettiAnchor;
    std::string m_confettiTemplate;
    std::string m_eggTapSFX;
    std::string m_goldenEggCompletedSFX;
    std::string m_halloweenPetSFX;
    Ref<CameraSnapPoint> m_photoCameraSnapPoint;

    RewardPtr m_currentReward;
    const RewardSetup* m_currentRewardSetup = nullptr;
    Ref<EggView> m_eggView;
    bool m_listensToEggOpened = false;
    Ref<DragControlRotation> m_dragController;
    Ref<RewardInfoUI> m_rewardInfoUI;
    Tween m_sequence;
};

}  // namespace game
