// The two popups in which the player chooses between the save on the device and the one in the cloud.
#pragma once

#include <functional>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/hud/popups/PopupPauseBase.h"
#include "game/profile/cloud/PersistenceComparator.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// Two copies of the save, and the verdict on them.
struct SaveConflict {
    EConflictState state = EConflictState::UserDecision;
    PersistenceComparatorSystem local;
    PersistenceComparatorSystem cloud;
};

/// Shows one copy, and picks out the values in which it beats the other.
class PopupMergeProfilePill : public Component {
    CLASS(PopupMergeProfilePill, Component)

public:
    void Setup(const PersistenceComparatorSystem& progress, const PersistenceComparatorSystem& other, bool highlight);
    bool IsHighlightEnabled() const { return m_highlightGO && m_highlightGO->activeSelf(); }

private:
    void Show(Text& label, std::function<std::string()> text, bool leads) const;

    Ref<Text> m_name;
    Ref<Text> m_lastSave;
    Ref<Text> m_eggs;
    Ref<Text> m_timePlayed;
    Ref<Text> m_dragons;
    Color m_normalTextColor = Color::white;
    Color m_highlightTextColor = Color::green;
    /// May be none.
    Ref<SceneObject> m_highlightGO;
};

/// Either chooser: a run stops while the player chooses.
class IPopupMerge : public PopupPauseBase {
    CLASS(IPopupMerge, PopupPauseBase)

public:
    /// The button under the recommended copy is the one to go on with; the other only chooses.
    static constexpr std::string_view RECOMMENDED_BUTTON_SPRITE = "UI/Kit/button_green";
    static constexpr std::string_view OTHER_BUTTON_SPRITE = "UI/Kit/button_blue";

protected:
    void ShowCopies(const SaveConflict& conflict, bool highlightLocal, bool highlightCloud);
    void Close();

private:
    /// The local copy, and the cloud's.
    Ref<PopupMergeProfilePill> m_leftPill;
    Ref<PopupMergeProfilePill> m_rightPill;
    /// The button under each pill. May be none.
    Ref<Image> m_leftButton;
    Ref<Image> m_rightButton;
};

/// For two copies of one account. Choosing against the recommendation must be confirmed.
class PopupMerge : public IPopupMerge {
    CLASS(PopupMerge, IPopupMerge)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupMerge";

    /// Calls back once.
    void Setup(const SaveConflict& conflict, bool dismissable, Callback<EConflictResult> onResolved);
    void OnUseLeftOption() { Choose(EConflictResult::Local, EConflictState::RecommendLocal); }
    void OnUseRightOption() { Choose(EConflictResult::Cloud, EConflictState::RecommendCloud); }
    void OnDismiss() { DismissPopup(EConflictResult::Dismissed); }

private:
    void Choose(EConflictResult result, EConflictState recommendingIt);
    void DismissPopup(EConflictResult result);

    Ref<SceneObject> m_closeBtn;

    EConflictState m_conflictState = EConflictState::UserDecision;
    Callback<EConflictResult> m_onResolved;
};

/// For when the account that comes with the device holds other progress. A press locks both buttons.
class PopupMergeVXA : public IPopupMerge {
    CLASS(PopupMergeVXA, IPopupMerge)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupMergeVXA";

    void Setup(const SaveConflict& conflict, Callback<> onKeep, Callback<> onRestore);
    void ToggleUILock(bool locked) { m_uiLocked = locked; }
    /// Leaves the popup open.
    void OnKeepButton();
    void OnRestoreButton();

private:
    Callback<> m_onKeep;
    Callback<> m_onRestore;
    bool m_uiLocked = false;
};

}  // namespace game
