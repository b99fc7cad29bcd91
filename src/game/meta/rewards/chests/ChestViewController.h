#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/meta/rewards/chests/Chest.h"

namespace engine {
class Animator;
}

namespace game {

/// What a chest shows inside when it opens on one kind of reward.
struct ChestViewRewardSetup {
    RECORD(ChestViewRewardSetup)
    ChestRewardType type = ChestRewardType::SC;
    Ref<SceneObject> view;
    Ref<SceneObject> openFX;      ///< the burst as the lid opens
    Ref<SceneObject> openLoopFX;  ///< while it stays open
};

/// A chest of the day as it is seen: in a level, on the results and on the chests screen. It shuts, opens on its reward
/// with a glow and sounds, and drops in on the results. Its animation raises `OnLidOpen`, `OnChestLanded` and
/// `OnCameraShake`.
class ChestViewController : public Component {
    CLASS(ChestViewController, Component)

public:
    using RewardSetup = ChestViewRewardSetup;
    static constexpr std::string_view TEMPLATE_PATH = "UI/Metagame/Chests/PF_ChestView";

    /// `instant` shows it open at once, silently.
    void Open(ChestRewardType rewardType, bool instant);
    void Close();
    void ResultsAnim();
    void ShowGlowFX(bool show) { ToggleFX(m_glowFX, show); }
    void StopAllFX();
    static void ToggleFX(const Ref<SceneObject>& fx, bool on);

    // Animation events.
    void OnLidOpen();
    void OnChestLanded();
    void OnCameraShake();

    const std::string& openSFX() const { return m_openSFX; }
    void setOpenSFX(std::string id) { m_openSFX = std::move(id); }
    const std::string& closeSFX() const { return m_closeSFX; }
    void setCloseSFX(std::string id) { m_closeSFX = std::move(id); }
    const std::string& resultsSFX() const { return m_resultsSFX; }
    void setResultsSFX(std::string id) { m_resultsSFX = std::move(id); }
    ChestRewardType rewardType() const { return m_rewardType; }
    /// None when the template has no setup for the reward shown.
    const RewardSetup* currentRewardSetup() const;

    BoundEvent<> OnChestOpen;
    BoundEvent<> OnChestAnimLanded;

private:
    void OnCreate() override;
    void Trigger(std::string_view trigger);

    Ref<SceneObject> m_glowFX;
    std::vector<RewardSetup> m_rewardSetups;
    std::string m_openSFX;
    std::string m_closeSFX;
    std::string m_resultsSFX;

    Ref<Animator> m_animator;
    /// By reward type; a type without a setup has an empty one.
    std::array<RewardSetup, static_cast<size_t>(ChestRewardType::COUNT)> m_setupsByType;
    ChestRewardType m_rewardType = ChestRewardType::SC;
};

}  // namespace game
