/*
 * Shows the local and the cloud copy side by side and passes on the player's choice. `ShowCopies`
 * fills both pills, each measured against the other, and marks the recommended side; both popups
 * go through it. `PopupMerge` answers with an `EConflictResult` and asks again before a choice
 * that goes against the advice, while `PopupMergeVXA` has a callback for each button and a lock
 * against a second press. `Setup` must run before any button is used, as it stores the callbacks.
 */
#include "game/profile/popups/PopupMerge.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/ComposedText.h"

namespace game {

DESCRIBE(PopupMergeProfilePill, m_name, m_lastSave, m_eggs, m_timePlayed, m_dragons, m_normalTextColor,
         m_highlightTextColor, m_highlightGO)
DESCRIBE(IPopupMerge, m_leftPill, m_rightPill, m_leftButton, m_rightButton)
DESCRIBE(PopupMerge, m_closeBtn, OnUseLeftOption, OnUseRightOption, OnDismiss)
DESCRIBE(PopupMergeVXA, OnKeepButton, OnRestoreButton)

void PopupMergeProfilePill::Setup(const PersistenceComparatorSystem& progress, const PersistenceComparatorSystem& other,
                                  bool highlight) {
    using StringUtils::FormatNumber;
    // Fetches the manager at each use, so the text functions below hold no pointer to it.
    const auto texts = [] { return LocalizationManager::SharedInstance(); };
    // Copied out of `progress`, a reference, because the text functions run again after `Setup`
    // has returned.
    const int lastModified = progress.lastModified;
    const auto timePlayed = progress.timePlayed;
    const int owned = progress.dragonsOwned;
    const int allDragons =
        static_cast<int>(DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DRAGONS).size());

    // The device goes by the name that its owner gave it, which no language of the game's changes.
    m_name->setText(progress.lastDevice);
    // The rest is written in the game's language, and again at each change of it while the chooser is open.
    Show(
        *m_lastSave,
        [lastModified, texts] {
            return DateTime::FromUnixSeconds(lastModified)
                .ToLocal()
                .ToString(texts()->Culture().GeneralLongPattern(), texts()->Culture());
        },
        progress.lastModified > other.lastModified);
    // Only a strictly higher figure is highlighted: with 40 eggs in each copy, both pills keep the
    // normal colour. The other three figures follow the same rule.
    Show(
        *m_eggs, [eggs = progress.eggsCollected] { return FormatNumber(eggs); },
        progress.eggsCollected > other.eggsCollected);
    Show(
        *m_timePlayed,
        [timePlayed] {
            return TimeUtils::FormatTime(timePlayed, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 3,
                                         TimeUtils::EPrecision::HOURS);
        },
        progress.timePlayed > other.timePlayed);
    Show(
        *m_dragons,
        [owned, allDragons, texts] {
            return texts()->Localize("TID_FRACTION", {FormatNumber(owned), FormatNumber(allDragons)});
        },
        progress.dragonsOwned > other.dragonsOwned);
    // The highlight object is optional, so a pill without one is still filled in.
    if (m_highlightGO) m_highlightGO->SetActive(highlight);
}

// The text is a function so that it can be written anew, but the colour is settled here once,
// since the comparison does not depend on the language.
void PopupMergeProfilePill::Show(Text& label, std::function<std::string()> text, bool leads) const {
    ComposedText::Show(label, std::move(text));
    label.setColor(leads ? m_highlightTextColor : m_normalTextColor);
}

// Local is always on the left and cloud on the right, whichever is recommended.
void IPopupMerge::ShowCopies(const SaveConflict& conflict, bool highlightLocal, bool highlightCloud) {
    m_leftPill->Setup(conflict.local, conflict.cloud, highlightLocal);
    m_rightPill->Setup(conflict.cloud, conflict.local, highlightCloud);
    // The keys' first move lands on the recommended copy's button; choosing, which loses the other copy, takes Return
    // on it.
    const auto wear = [](Image* button, bool recommended) {
        // Both the button image and the `Button` on it may be missing; the pills are shown all the
        // same.
        if (!button) return;
        button->setSprite(Resources::Load<Sprite>(recommended ? RECOMMENDED_BUTTON_SPRITE : OTHER_BUTTON_SPRITE));
        if (const Ptr<Button> press = button->GetComponent<Button>()) press->setFirstFocus(recommended);
    };
    // When neither copy is recommended, both buttons get the plain sprite and neither asks for the
    // first focus.
    wear(m_leftButton.get(), highlightLocal);
    wear(m_rightButton.get(), highlightCloud);
}

void IPopupMerge::Close() {
    GetComponent<PopupController>()->Close(true);
}

void PopupMerge::Setup(const SaveConflict& conflict, bool dismissable, Callback<EConflictResult> onResolved) {
    m_conflictState = conflict.state;
    m_onResolved = std::move(onResolved);
    // Only the two Recommend states mark a side; with any other state both copies look equal.
    ShowCopies(conflict, conflict.state == EConflictState::RecommendLocal,
               conflict.state == EConflictState::RecommendCloud);
    m_closeBtn->SetActive(dismissable);
}

// Under `RecommendCloud`, choosing the cloud closes at once, while choosing the local copy first
// opens the confirmation. `UserDecision` has no wrong choice, so it never asks. If the player
// backs out of the question, the chooser and its callback stay as they were.
void PopupMerge::Choose(EConflictResult result, EConflictState recommendingIt) {
    if (m_conflictState == recommendingIt || m_conflictState == EConflictState::UserDecision)
        return DismissPopup(result);
    PersistenceFacade::Popups_OpenSyncConfirmation({this, [this, result] { DismissPopup(result); }});
}

void PopupMerge::DismissPopup(EConflictResult result) {
    // The member is emptied before the call, so the callback is no longer stored while it runs.
    // The result is delivered first and the popup closes afterwards.
    std::exchange(m_onResolved, {})(result);
    Close();
}

void PopupMergeVXA::Setup(const SaveConflict& conflict, Callback<> onKeep, Callback<> onRestore) {
    m_onKeep = std::move(onKeep);
    m_onRestore = std::move(onRestore);
    // Clears the lock of an earlier showing; without this the buttons would stay dead if the popup
    // were set up again.
    m_uiLocked = false;
    // One side is always marked here: the cloud for `RecommendCloud` and `UseCloud`, the local
    // copy for every other state, `UserDecision` included.
    const bool cloudLeads =
        conflict.state == EConflictState::RecommendCloud || conflict.state == EConflictState::UseCloud;
    ShowCopies(conflict, !cloudLeads, cloudLeads);
}

void PopupMergeVXA::OnKeepButton() {
    // Tests and sets the lock in one step. Both buttons share it, so the first press of either
    // wins and a double press runs the action once.
    if (!std::exchange(m_uiLocked, true)) m_onKeep();
}

void PopupMergeVXA::OnRestoreButton() {
    if (std::exchange(m_uiLocked, true)) return;
    m_onRestore();
    Close();
}

}  // namespace game
