#pragma once

#include "engine/tween/Tween.h"
#include "game/hud/widgets/HUDManager.h"

namespace engine {
class CanvasGroup;
class Material;
class Transform;
}  // namespace engine

namespace game {

class ShowHideAnimator;
struct Reward;
struct ScoreMultiplier;
enum class DamageType;
enum class ReviveReason;

/// The run's score. In a tournament that is not about score it is not shown.
class HUDScore : public IHUDCounter {
    CLASS(HUDScore, IHUDCounter)

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string GetValueAsString() const override;
    float GetMinimumAnimInterval() const override { return 0.25f; }
    void OnRewardApplied(const Reward& reward, Transform* source);
};

/// The goblins to be killed in a bonus level's goblin challenge; it beeps at each one killed.
class HUDGoblins : public IHUDCounter {
    CLASS(HUDGoblins, IHUDCounter)

private:
    void OnEnable() override;
    void OnDisable() override;
    std::string GetValueAsString() const override;
    float GetMinimumAnimInterval() const override { return 0.25f; }
    void OnGoblinKilled(int total);
};

/// The stars of a bonus level, "0 / " and their total; it beeps at each one collected.
class HUDStars : public IHUDCounter {
    CLASS(HUDStars, IHUDCounter)

private:
    void OnEnable() override;
    void OnDisable() override;
    std::string GetValueAsString() const override;
    float GetMinimumAnimInterval() const override { return 0.25f; }
    void OnStarCollected(int total);
};

/// The coins earned in the run.
class HUDCoins : public IHUDCounter {
    CLASS(HUDCoins, IHUDCounter)

private:
    void OnEnable() override;
    void OnDisable() override;
    std::string GetValueAsString() const override;
    void OnRewardApplied(const Reward& reward, Transform* source);
};

/// The player's premium currency: hidden but for a while after a pick-up, which it counts up when the pick-up's
/// feedback ends, and after a knock-out, when a revive may cost some.
class HUDPc : public IHUDCounter {
    CLASS(HUDPc, IHUDCounter)

public:
    static constexpr float SHOW_SECONDS = 4.f;
    static constexpr float KO_SHOW_SECONDS = 5.f;

    void PeriodicUpdate() override;
    bool shown() const { return m_shown; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    std::string GetValueAsString() const override;
    void OnRewardApplied(const Reward& reward, Transform* source);
    void OnFeedbackEnd();
    void OnKnockOut(DamageType type, Transform* source);
    void OnRevive(ReviveReason reason) { Show(false); }
    void Show(bool show);

    Ref<CanvasGroup> m_canvasGroup;
    float m_timer = 0.f;
    double m_lastUpdate = 0;
    bool m_shown = false;
    Tween m_fade;
};

/// The kill-streak multiplier, with the streak's way to the next step.
class HUDMultiplier : public IHUDCounter {
    CLASS(HUDMultiplier, IHUDCounter)

public:
    static constexpr std::string_view COMBO_SFX_PATH = "ui_combo_%U0";

    void PeriodicUpdate() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void PrintValueExtended() override;
    void PlayAnimExtended() override;
    void OnMultiplierChanged(const ScoreMultiplier& multiplier, float fireRushMultiplier);
    void SetMultiplierToShow(const ScoreMultiplier& multiplier, float fireRushMultiplier, bool immediate);
    void RefreshProgress();
    void OnGameStarted() { TakeFontMaterial(); }
    void TakeFontMaterial();

    Ref<Text> m_maskText;
    Ref<Text> m_overlayText;
    Ref<Text> m_progressFillText;  // its face fills from the bottom with the streak
    Ref<Transform> m_progressFill;
    Ref<SceneObject> m_changePS;
    int m_comboSFXIdx = 0;
    int64_t m_multiplierToShow = 1;
    Vec2 m_fillTextureOffset;
    std::shared_ptr<Material> m_fontMaterial;
};

class TrackerBase;
class GVTournamentDefinition;

/// The tournament's own count, in a tournament that is not about score: against its target in a time attack.
class HUDTournamentScore : public IHUDCounter {
    CLASS(HUDTournamentScore, IHUDCounter)

public:
    void PeriodicUpdate() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    std::string GetValueAsString() const override;
    float GetMinimumAnimInterval() const override;
    void OnGameStarted();
    void Refresh();

    int64_t m_lastScorePrinted = 0;
    std::shared_ptr<TrackerBase> m_tracker;
    int64_t m_targetScore = 0;
    int m_mode = 0;
    Ptr<const GVTournamentDefinition> m_tournamentDef;
};

/// Hides a group of currency counters while popups that show currencies of their own are open, and brings it back
/// when the last of them has closed.
class HUDCurrencyGroup : public Component {
    CLASS(HUDCurrencyGroup, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnToggle(bool show);

    Ref<ShowHideAnimator> m_animator;
    int m_stackCount = 0;
    bool m_wasVisible = true;
};

}  // namespace game
