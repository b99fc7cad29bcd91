/*
 * Fills the share picture for the current quest from the live quest manager: its panel, the run's
 * contribution and the time left.
 */
#include "game/platform/share/ShareScreenQuest.h"

#include "engine/text/Text.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/menus/quests/GlobalEventsScreen.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ShareScreenQuest, m_questDataPanel, m_contributionGroup, m_contributionText, m_remainingTimeText)

void ShareScreenQuest::ShowTimeLeft(Localizer* text, double seconds) {
    if (!text) return;
    text->object().SetActive(seconds > 0);
    if (seconds <= 0) return;
    // The label's own text key is localized again with the time as its replacement, so the wording
    // stays with the label.
    text->Localize(text->tid(), {TimeUtils::FormatTime(seconds, TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 1,
                                                       TimeUtils::EPrecision::YEARS)});
}

void ShareScreenQuest::Init(std::string_view shareLocationSku, Camera* refCamera, bool showContribution) {
    SetLocation(shareLocationSku);
    SetRefCamera(refCamera);
    BaseQuestManager& quest = GVLiveDataManager::quest();
    if (m_questDataPanel) m_questDataPanel->Refresh();

    const int64_t runScore = quest.GetRunScore();
    // A run that scored nothing hides the group and leaves the panel's score alone.
    const bool contribution = showContribution && quest.EventExists() && runScore > 0;
    if (m_contributionGroup) m_contributionGroup->SetActive(contribution);
    if (contribution) {
        if (m_contributionText) m_contributionText->setText(quest.FormatScore(runScore));
        // The run's score is added for display only: 1000 in total and 50 from the run show 1050,
        // while the quest's data stays unchanged.
        if (m_questDataPanel) m_questDataPanel->MoveScoreTo(quest.GetQuestData().m_globalScore + runScore, 0.f);
    }
    ShowTimeLeft(m_remainingTimeText.get(), quest.GetQuestData().remainingTime().totalSeconds());
}

}  // namespace game
