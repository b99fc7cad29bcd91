#pragma once

#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPModifiers.h"
#include "game/devtools/cheats/CPSeasonSelector.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/devtools/tabs/CPTab.h"
#include "game/profile/TutorialStep.h"

namespace game {

class BossController;
enum class BossPhaseId;
enum class BossStateId;

/// The special dragon to try and the upgrade levels imposed on it, through the developer's switches.
class CPSpecialDragons : public CPTab {
public:
    std::string_view title() const override { return "Special dragon"; }
    void OnShow() override;
    void OnGui() override;

    /// The dropdown's entry, one of the roster's special dragons.
    void SetSpecialDragon(int index);
    void IncreaseSpecialDragonPower() { Step(DebugSettings::specialDragonPowerLevel.key, 1); }
    void DecreaseSpecialDragonPower() { Step(DebugSettings::specialDragonPowerLevel.key, -1); }
    void IncreaseSpecialDragonHPBoost() { Step(DebugSettings::specialDragonHpBoostLevel.key, 1); }
    void DecreaseSpecialDragonHPBoost() { Step(DebugSettings::specialDragonHpBoostLevel.key, -1); }
    void IncreaseSpecialDragonSpeedBoost() { Step(DebugSettings::specialDragonSpeedBoostLevel.key, 1); }
    void DecreaseSpecialDragonSpeedBoost() { Step(DebugSettings::specialDragonSpeedBoostLevel.key, -1); }
    void IncreaseSpecialDragonEnergyBoost() { Step(DebugSettings::specialDragonEnergyBoostLevel.key, 1); }
    void DecreaseSpecialDragonEnergyBoost() { Step(DebugSettings::specialDragonEnergyBoostLevel.key, -1); }
    void OnResetSpecialDragons();
    void OnResetDragonLevel();

    /// The dropdown's entries and the one selected.
    const std::vector<std::string>& skus() const { return m_skus; }
    int selected() const { return m_selected; }
    /// What the label of that level shows: what a button last made of it, stored or not, or else what is stored.
    int shownLevel(std::string_view key) const;

private:
    void Step(std::string_view key, int delta);

    CPBoolPref m_use{"USE_SPECIAL_DRAGON", false, "Use the special dragon"};
    std::vector<std::string> m_skus;
    int m_selected = 0;
    /// What the buttons last showed: the number that would be stored, stored or not.
    std::map<std::string, int> m_shown;
};

/// The stars of the six bonus challenges, and the end of a bonus level.
class CPBonus : public CPTab {
public:
    static constexpr int CHALLENGES = 6;

    std::string_view title() const override { return "Bonus"; }
    void OnGui() override;

    void Reset();
    void AddBlueStar(int challengeId);
    void RemoveBlueStar(int challengeId);
    void EarnAllStars();
    void Victory();
    void Defeat();
    void StopTimer();
    void OpenWallBlockers();
    /// Of challenge 1 to 6; empty for any other.
    static std::string GetBonusLevelCategory(int challengeId);
    static int TotalStars(int challengeId);

private:
    void Refresh();
};

/// A boss fight's phases and special attacks, and the campaign's timers.
class CPBoss : public CPTab {
public:
    std::string_view title() const override { return "Boss"; }
    void OnGui() override;

    void ChangePhaseOne() { ChangeBossPhase(BossPhaseId{1}); }
    void ChangePhaseTwo() { ChangeBossPhase(BossPhaseId{2}); }
    void ChangePhaseThree() { ChangeBossPhase(BossPhaseId{3}); }
    void ChangePhaseFour() { ChangeBossPhase(BossPhaseId{4}); }
    void SpecialAttack1() { ChangeBossState(BossStateId{1}); }
    void SpecialAttack2() { ChangeBossState(BossStateId{2}); }
    void ClosePortal();
    void EndBossCooldown();
    void Reset();

    static Ptr<BossController> GetBoss();
    static void ChangeBossPhase(BossPhaseId phaseId);
    static void ChangeBossState(BossStateId stateId);
};

/// The level that the profile plays.
class CPLevelSelector {
public:
    /// Loads the list first, once, out of the loading scene.
    void OnGui();
    void Load();
    void OnValueChanged(int index);
    /// The levels listed, once the list is loaded, and the one selected.
    std::span<const std::string> skus() const { return m_skus; }
    int selected() const { return m_selected; }

private:
    bool m_loaded = false;
    std::vector<std::string> m_skus;
    std::vector<std::string> m_names;
    int m_selected = 0;
};

/// The acquisition source that tracking reports.
class CPPlayerSource {
public:
    void OnShow();
    void OnGui();
    void OnPlayerSourceChanged(int index);
    /// The entry selected, among the six sources.
    int selected() const { return m_selected; }

private:
    int m_selected = 0;
};

class CPRemoveAds {
public:
    void OnShow();
    void OnGui();
    void OnClick();

private:
    bool m_on = false;
};

/// The level, season, player-source and remove-ads controls, on one page.
class CPSelectors : public CPTab {
public:
    std::string_view title() const override { return "Selectors"; }
    void OnShow() override;
    void OnGui() override;

private:
    CPLevelSelector m_level;
    CPSeasonSelector m_season;
    CPPlayerSource m_playerSource;
    CPRemoveAds m_removeAds;
};

/// Every tutorial step as a switch of the current profile, and its games played.
class CPTutorialSteps : public CPTab {
public:
    struct StepToggle {
        TutorialStep step = TutorialStep::INIT;
        TutorialStepExtended stepExtended = TutorialStepExtended::INIT;
        std::string name;
    };

    CPTutorialSteps();
    std::string_view title() const override { return "Tutorial"; }
    void OnGui() override;

    void OnToggleAll(bool on);
    void OnAddGamesPlayed(int amount);
    std::span<const StepToggle> rows() const { return m_rows; }

private:
    static bool IsCompleted(const StepToggle& row);
    static void SetCompleted(const StepToggle& row, bool completed);

    std::vector<StepToggle> m_rows;
};

}  // namespace game
