#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "game/content/DefinitionNode.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

/// Replaces one of the player's three missions with one built from a chosen mission, type, dragon and single-run flag.
/// The lists fill once the content has loaded; until then the page shows only that it waits. Generating works in the
/// menu only.
class CPMissionGenerator : public CPTab {
public:
    /// A drop-down list of skus, which keeps its choice by text when it is filled again.
    struct Dropdown {
        std::vector<std::string> options;
        int value = 0;

        /// The chosen sku, or empty when there is none.
        std::string selectedText() const;
        void Fill(const std::vector<Definition>& definitions);
    };

    std::string_view title() const override { return "Missions"; }
    void OnShow() override;
    void OnGui() override;

    void OnDifficultyChanged(int index);
    void OnOwnedDragonChanged(int index);
    void OnTypeChanged(int index);
    void OnSkuChanged(int index);
    void OnGenerateMissionButton();

    bool ready() const { return m_ready; }
    const Dropdown& difficulty() const { return m_difficulty; }
    const Dropdown& dragon() const { return m_dragon; }
    const Dropdown& type() const { return m_type; }
    const Dropdown& mission() const { return m_sku; }
    bool singleRun() const { return m_singleRun; }
    bool singleRunLocked() const { return m_singleRunLocked; }
    void setSingleRun(bool on) { m_singleRun = on; }
    /// The last feedback, such as "ONLY IN THE MENU!".
    const std::string& feedback() const { return m_feedback; }

private:
    /// The tier of the chosen dragon, or -1 when it names none.
    int SelectedTier() const;
    void RefreshTypes();
    void RefreshMissions();
    void RefreshSingleRun();
    /// Floats the text over the panel's canvas, and keeps it under the button.
    void Feedback(std::string_view text, const Color& color);

    Dropdown m_difficulty;
    Dropdown m_dragon;
    Dropdown m_type;
    Dropdown m_sku;
    bool m_singleRun = false;
    bool m_singleRunLocked = false;
    bool m_ready = false;
    std::string m_feedback;
    Color m_feedbackColor;
};

}  // namespace game
