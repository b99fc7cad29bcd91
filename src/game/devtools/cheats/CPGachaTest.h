#pragma once

#include "game/devtools/cheats/TestSetting.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

/// Overrides for what eggs hold and how long they take, and the panel's tab that sets them and opens eggs by the
/// thousand to show their odds. DEFAULT leaves the normal rules.
class CPGachaTest : public CPTab {
public:
    enum class RewardChanceMode {
        DEFAULT,
        SAME_PROBABILITY,
        COMMON_ONLY,
        RARE_ONLY,
        EPIC_ONLY,
        FORCED_PET_SKU,
        BABY_ONLY
    };
    enum class DuplicateMode { DEFAULT, ALWAYS, NEVER, RANDOM };
    enum class IncubationTime { DEFAULT, SECONDS_10, SECONDS_30, SECONDS_60 };

    static constexpr TestSetting<RewardChanceMode> rewardChanceMode{"GACHA_REWARD_CHANCE_MODE"};
    static constexpr TestSetting<DuplicateMode> duplicateMode{"GACHA_DUPLICATE_MODE"};
    static constexpr TestSetting<std::string, std::string_view> forcedPetSku{"FORCED_PET_SKU"};
    static constexpr TestSetting<IncubationTime> incubationTime{"GACHA_INCUBATION_TIME"};

    CPGachaTest();
    std::string_view title() const override { return "Gacha"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override;

    /// What the tester's input holds: the number of eggs to open.
    void setTries(std::string tries) { m_tries = std::move(tries); }
    /// Starts the tester with the number of eggs typed.
    void OnGachaTester();
    void OnPetValueChanged(int index);
    bool testing() const { return m_left > 0; }
    /// The last report, in the text renderer's rich text.
    const std::string& report() const { return m_report; }

private:
    CPEnumPref m_rewardChance;
    CPEnumPref m_duplicate;
    CPEnumPref m_incubation;
    std::vector<std::string> m_petSkus;
    std::vector<std::string> m_petNames;
    int m_petIndex = 0;
    std::string m_tries = "1000";
    int m_left = 0;
    std::string m_report;
};

/// The panel's tab of the player's run of eggs without a rare, which raises the odds of the next, and those odds.
class CPGatchaDynamicProbabilities : public CPTab {
public:
    std::string_view title() const override { return "Egg luck"; }
    void OnShow() override;
    void OnGui() override;

    void OnSetTry(std::string_view text);
    void OnAddTry();
    void OnRemoveTry();
    /// What the input shows.
    const std::string& tries() const { return m_tries; }

private:
    void Redraw();

    std::string m_tries;
    std::array<float, 3> m_fills{};
};

}  // namespace game
