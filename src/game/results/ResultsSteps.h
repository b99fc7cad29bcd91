#pragma once

#include "engine/scene/Routine.h"
#include "game/results/ResultsScreenController.h"

namespace engine {
class Text;
}

namespace game {

class BaseIcon;
class Localizer;
class Mission;
class NumberTextAnimator;
class ParticlesTrailFX;
class ResultsSceneChestSlot;

/// The run's dragon strikes its pose on the stage.
class ResultsScreenStepIntro : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepIntro, ResultsScreenSequenceStep)

public:
    void LaunchDragonAnim();
};

/// The score, counting up, and the high score or its celebration.
class ResultsScreenStepScore : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepScore, ResultsScreenSequenceStep)

public:
    void OnShowNewHighScore();
    void OnPauseIfHighScore();
    void DoSummary();
    void ShowSummary() override;
    void OnShareButton();

protected:
    void DoLaunch() override;

private:
    Ref<NumberTextAnimator> m_scoreText;
    Ref<Localizer> m_highScoreText;
    Ref<TweenSequence> m_newHighScoreAnim;
};

/// The run's coins with the survival bonus, and the offer to multiply them by watching an ad.
class ResultsScreenStepRewards : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepRewards, ResultsScreenSequenceStep)

public:
    void ShowSummary() override;
    void OnSkip() override;
    void OnCheckPause();
    void OnCoinsTransfer();
    void OnDoSummary();
    void OnDoSpecialDragonsSummary();
    void OnContinueButton();
    void OnAdRewardMultiplyButton();
    void OnAdRewardCallback(bool success);
    // For the China edition's panel that doubles the run's coins for an ad.
    void ContinueSequence();
    /// Whether its timeline runs, or stands paused for a choice.
    bool sequencePlaying() const;
    /// Pays the run's coins and bonus once more, and shows them doubled.
    void RewardAgain();

    int64_t adExtraCoins() const { return m_adExtraCoins; }
    bool adModifierEnabled() const { return m_adModifierEnabled; }

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void ApplyMultiplierAndContinue();
    std::string AdButtonLabel() const;
    /// Holds the coins on screen under the offer to double them.
    Routine PauseSeqenceBeforeItsDone();

    Ref<NumberTextAnimator> m_coinsText;
    Ref<TweenSequence> m_coinsBonusAnimation;
    Ref<Localizer> m_survivalBonusText;
    Ref<Transform> m_coinsSpawnPoint;
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
    Ref<SceneObject> m_adButtonsRoot;
    Ref<Text> m_adButtonText;
    Ref<SceneObject> m_adButtonIcon;
    Ref<ParticlesTrailFX> m_coinsFX;

    int64_t m_totalCoinsReward = 0;
    float m_adCoinsMultiplier = 1.f;
    int64_t m_adExtraCoins = 0;
    bool m_adModifierEnabled = false;
    bool m_removeAdsActive = false;
    bool m_spamPreventer = false;
    /// The continue button was pressed: the offer is turned down.
    bool m_continued = false;
    bool m_modifierApplied = false;
};

/// A hold with the currency counters shown.
class ResultsScreenStepPause : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepPause, ResultsScreenSequenceStep)

protected:
    void DoLaunch() override;

private:
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
};

/// Opens the day's chests that the run found, one after the other, then shows the egg.
class ResultsScreenStepCollectibles : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepCollectibles, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    void OnSkip() override;
    void OnChestRewardCheck();
    void OnEggRewardCheck();
    void DoSummary();
    void HideRewards();

    int collectedChests() const { return m_collectedChests; }
    int pendingRewardChests() const { return m_pendingRewardChests; }

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    /// Once most of the row is out, in the guided runs.
    void ShowGuideOnChests();
    void InitChests();
    void SetCounters();

    std::vector<std::string> m_chestsSFX;
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
    int m_collectedChests = 0;
    int m_pendingRewardChests = 0;
    int m_checkedChests = 0;
    std::vector<Ref<ResultsSceneChestSlot>> m_chestSlots;
    std::vector<Ref<ResultsSceneChestSlot>> m_rewardedSlots;
};

/// One mission that the run completed, with its reward.
class ResultsScreenMissionPill : public Component {
    CLASS(ResultsScreenMissionPill, Component)

public:
    Ptr<ShowHideAnimator> animator() const { return m_animator; }
    Ptr<Text> rewardText() const { return m_rewardText; }
    const std::shared_ptr<Mission>& mission() const { return m_mission; }

    void InitFromMission(std::shared_ptr<Mission> mission);
    bool MustBeDisplayed() const;
    static void RefreshZone(SceneObject* targetZone, Localizer* targetZoneText, std::string_view zoneSku);

private:
    Ref<ShowHideAnimator> m_animator;
    Ref<BaseIcon> m_missionIcon;
    Ref<Text> m_missionText;
    Ref<Text> m_rewardText;
    Ref<SceneObject> m_targetZone;
    Ref<Localizer> m_targetZoneText;
    std::shared_ptr<Mission> m_mission;
};

/// A pill for each mission that the run completed, and its coins flying to the counter.
class ResultsScreenStepMissions : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepMissions, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    void OnSkip() override;
    void CheckMission(ResultsScreenMissionPill* pill);
    void DoSummary();

    int completedMissions() const { return m_completedMissions; }

    /// A mission made up for the control panel's results test, already done: none when no mission can be drawn.
    static std::shared_ptr<Mission> MakeTestMission();

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void OnDestroy() override;
    void PlayCoinsFX(ResultsScreenMissionPill* pill);
    /// Makes the panel around the pills' column as tall as the pills shown need, spacing between them included.
    void FitPanelToPills();

    std::vector<Ref<ResultsScreenMissionPill>> m_pills;  // easy, medium, hard
    std::string m_rewardCoinsSFX;
    std::string m_rewardGoldenFragmentsSFX;
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
    int m_completedMissions = 0;
    std::vector<Ref<ParticlesTrailFX>> m_currencyFX;
    std::vector<std::shared_ptr<Mission>> m_fakeMissions;
};

}  // namespace game
