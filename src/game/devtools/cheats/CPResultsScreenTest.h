/*
 * Defines constant handles onto stored preferences, so game code can read a test figure without an
 * instance of the tab. An instance holds only what is being edited: the selectors and the texts of
 * the number fields, which are loaded from the handles when the tab is shown and written back as
 * the user types.
 */
#pragma once

#include "game/devtools/cheats/TestSetting.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

/// Made-up figures for the results screen, and the panel's tab that edits them. Its readers check `testEnabled` first;
/// the three modes do so themselves.
class CPResultsScreenTest : public CPTab {
public:
    // NONE comes first because an unset fallback or idle value is zero. The fixed counts are
    // therefore one below their enum value: FIXED_3 is 4.
    enum class ChestTestMode { NONE, FIXED_0, FIXED_1, FIXED_2, FIXED_3, FIXED_4, FIXED_5, RANDOM };
    enum class EggTestMode { NONE, RANDOM, FOUND, NOT_FOUND };
    enum class MissionsTestMode { NONE, FIXED_0, FIXED_1, FIXED_2, FIXED_3 };
    /// Stored as a float, so exact only up to 16,777,216.
    using Amount = TestSetting<int64_t, float>;

    static constexpr TestSetting<bool> testEnabled{"RESULTS_TEST_ENABLED"};
    // The plus turns the lambda into a plain function pointer, which is what `applies` holds.
    static constexpr auto IN_TEST = +[] { return testEnabled(); };

    static constexpr TestSetting<ChestTestMode> chestsMode{.key = "RESULTS_CHESTS_MODE", .applies = IN_TEST};
    static constexpr TestSetting<EggTestMode> eggMode{.key = "RESULTS_EGG_MODE", .applies = IN_TEST};
    static constexpr TestSetting<MissionsTestMode> missionsMode{.key = "RESULTS_MISSIONS_MODE", .applies = IN_TEST};

    // These defaults fit a float exactly; 16,777,217 would read back as 16,777,216.
    static constexpr Amount scoreValue{"RESULTS_SCORE_VALUE", 422801};
    static constexpr Amount highScoreValue{"RESULTS_HIGH_SCORE_VALUE", 12664915};
    static constexpr TestSetting<bool> newHighScore{"RESULTS_NEW_HIGH_SCORE"};
    static constexpr Amount coinsValue{"RESULTS_COINS_VALUE", 350288};
    static constexpr TestSetting<float> timeValue{"RESULTS_TIME_VALUE", 600};  // seconds
    // Shown only while `customSurvivalBonus` is on; otherwise the tab shows a bonus worked out
    // from time and coins.
    static constexpr Amount survivalBonus{"RESULTS_SURVIVAL_BONUS", 10000};
    static constexpr TestSetting<bool> customSurvivalBonus{"RESULTS_CUSTOM_SURVIVAL_BONUS"};
    static constexpr TestSetting<float> xpInitialDelta{"RESULTS_XP_INITIAL_DELTA", 0};
    static constexpr TestSetting<float> xpFinalDelta{"RESULTS_XP_FINAL_DELTA", 1};
    static constexpr TestSetting<bool> nextDragonLocked{"RESULTS_NEXT_DRAGON_LOCKED", true};

    CPResultsScreenTest();
    std::string_view title() const override { return "Results"; }
    void OnShow() override;
    void OnGui() override;

private:
    void RefreshSurvivalBonus();
    void AmountField(std::string_view label, const Amount& setting, std::string& text, bool plainInteger = false);

    CPEnumPref m_chests;
    CPEnumPref m_egg;
    CPEnumPref m_missions;
    std::string m_score;
    std::string m_highScore;
    std::string m_coins;
    std::string m_time;
    std::string m_survivalBonus;
};

}  // namespace game
