/*
 * Folds and unfolds a set of sub-buttons and keeps a badge in step with them. A click on the root
 * button toggles: opening activates the sub-buttons and restarts their "open" tweens, while
 * closing only starts the "close" tweens, whose completion deactivates the button. The badge's
 * component listens to both events and looks through the sub-buttons again on either.
 */
#include "game/ui/widgets/MultiButton.h"

#include "engine/reflect/Describe.h"
#include "engine/tween/TweenPlayer.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(MultiButton, m_subButtons, OnFold, OnUnfold, Open, Close, Toggle)
DESCRIBE(MultiButtonUINotification, m_notification, Refresh)

void MultiButton::OnStart() {
    rootButton()->onClick().Add({this, &MultiButton::Toggle});
    for (Button* button : m_subButtons) {
        button->object().SetActive(false);
        const std::vector<TweenPlayer*> closers = TweenPlayer::On(button->object(), "close");
        if (closers.empty()) continue;
        closers.front()->onComplete().Add({button, [button] { button->object().SetActive(false); }});
    }
}

void MultiButton::Open() {
    if (!std::exchange(m_folded, false)) return;
    for (Button* button : m_subButtons) button->object().SetActive(true);
    PlayTweens("open");
    OnUnfold.Invoke();
}

void MultiButton::Close() {
    if (std::exchange(m_folded, true)) return;
    PlayTweens("close");
    OnFold.Invoke();
}

void MultiButton::PlayTweens(std::string_view id) const {
    for (const Button* button : m_subButtons) {
        // Pausing the others matters when the direction is reversed midway: a "close" tween left
        // running would complete and deactivate a button that has just been opened.
        for (TweenPlayer* player : TweenPlayer::On(button->object()))
            player->id() == id ? player->Restart() : player->Pause();
    }
}

void MultiButtonUINotification::OnCreate() {
    GetComponent<MultiButton>()->OnFold.Add({this, &MultiButtonUINotification::Refresh});
    GetComponent<MultiButton>()->OnUnfold.Add({this, &MultiButtonUINotification::Refresh});
}

void MultiButtonUINotification::OnStart() {
    if (m_notification) m_notification->Hide(false);
    Refresh();
}

void MultiButtonUINotification::Refresh() {
    if (!m_notification) return;
    // The owner changes its folded state before it invokes its events, so a refresh started by
    // them sees the new state.
    const MultiButton& owner = *GetComponent<MultiButton>();
    m_notification->Set(owner.folded() && std::ranges::any_of(owner.subButtons(), [](const Button* button) {
                            return std::ranges::any_of(button->GetComponentsInChildren<UINotification>(true),
                                                       &UINotification::visible);
                        }));
}

}  // namespace game
