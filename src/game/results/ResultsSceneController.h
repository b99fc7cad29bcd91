#pragma once

#include "engine/scene/Component.h"
#include "game/fx/ambience/FogManager.h"
#include "game/meta/rewards/chests/Chest.h"

namespace engine {
class Camera;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

class ChestViewController;
class MenuDragonLoader;
class MenuDragonPreview;
class MenuEggLoader;
class ResultsScreenController;

/// One of the day's chests on the results stage: a chest view that stands shut or open, drops in when the run found
/// it, and pops what it gave above it.
class ResultsSceneChestSlot : public Component {
    CLASS(ResultsSceneChestSlot, Component)

public:
    static constexpr std::array<std::string_view, 3> REWARD_TEMPLATES{"UI/Metagame/Rewards/PF_ChestCoinsReward",
                                                                      "UI/Metagame/Rewards/PF_ChestPCReward",
                                                                      "UI/Metagame/Rewards/PF_ChestGFReward"};

    const std::shared_ptr<Chest>& chest() const { return m_chest; }
    Ptr<ChestViewController> chestView() const { return m_chestView; }
    Ptr<SceneObject> rewardObj() const { return m_rewardObj; }
    const std::optional<Chest::RewardData>& rewardData() const { return m_rewardData; }
    Chest::RewardType rewardType() const { return m_rewardType; }

    void InitFromChest(std::shared_ptr<Chest> chest, std::optional<Chest::RewardData> rewardData);
    void LaunchResultsAnim(bool doIntro);
    void HideResultsReward();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnChestOpened();
    void OnChestLanded();
    /// The camera that the reward's text turns to: the canvas's in UI mode, else the stage's.
    Ptr<Camera> RewardCamera() const;

    bool m_uiMode = false;
    std::shared_ptr<Chest> m_chest;
    Ref<ChestViewController> m_chestView;
    Ref<SceneObject> m_rewardObj;
    std::optional<Chest::RewardData> m_rewardData;
    Chest::RewardType m_rewardType = Chest::RewardType::SC;
};

/// Where the egg of the run appears.
class ResultsSceneEggSlot : public Component {
    CLASS(ResultsSceneEggSlot, Component)

public:
    Ptr<MenuEggLoader> eggLoader() const { return m_eggLoader; }
    void LaunchResultsAnim();

private:
    void OnEnable() override;

    Ref<MenuEggLoader> m_eggLoader;
    std::string m_eggResultsSound = "gv_results_egg";
};

/// The 3D stage of the results: the run's dragon, its egg and chests, and confetti.
class ResultsSceneSetup : public Component {
    CLASS(ResultsSceneSetup, Component)

public:
    Ptr<Camera> camera() const { return m_camera; }
    Ptr<MenuDragonLoader> dragonSlot() const { return m_dragonSlot; }
    Ptr<ResultsSceneEggSlot> eggSlot() const { return m_eggSlot; }
    std::span<const Ref<ResultsSceneChestSlot>> chestSlots() const { return m_chestSlots; }

    /// The chests and the egg are for normal runs only. Takes note of the dragon that flew the run, and of its skin,
    /// before the results give back a dragon that was only lent for it.
    void Init();
    /// The dragon of the run, as `Init` found it; without `Init`, the current one.
    void LaunchDragonAnim();
    void LaunchConfettiFX(bool playSFX);

private:
    void OnCreate() override;
    /// Shrinks the dragon about its view point until its body and wings stand inside the camera's picture: the stage
    /// leaves the largest dragons no room at its side, and the wider screens none either.
    void KeepDragonInView(MenuDragonPreview& preview) const;

    Ref<Camera> m_camera;
    Ref<MenuDragonLoader> m_dragonSlot;
    Ref<Transform> m_dragonSlotViewPosition;
    Ref<ResultsSceneEggSlot> m_eggSlot;
    Ref<ParticleEmitter> m_confettiFX;
    std::vector<Ref<ResultsSceneChestSlot>> m_chestSlots;  // five
    FogAttributes m_fog;
    std::string m_runDragonSku;
    std::string m_runDisguiseSku;
};

/// The root of the results scene, which the run loads in place of its level.
class ResultsSceneController : public Component {
    CLASS(ResultsSceneController, Component)

public:
    /// Shows the stage and the UI and starts the steps.
    void Show();
    /// That of the stage; none without one.
    Ptr<Camera> mainCamera() const;

private:
    void OnCreate() override;

    Ref<SceneObject> m_resultsUI;
    Ref<ResultsSceneSetup> m_resultsSceneSetup;
};

}  // namespace game
