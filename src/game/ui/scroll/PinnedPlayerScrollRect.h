#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/scroll/OptimizedScrollRect.h"

namespace game {

/// A leaderboard's list in which the player's own pill stays in sight: it moves with the list while the player's place
/// is in view, and waits at the viewport's top or bottom edge while it lies beyond.
template <class View, class Record>
class PinnedPlayerScrollRect : public OptimizedScrollRect<View, Record> {
public:
    /// A pill of its own, made from `pillTemplate`, for the player's record at `index`; none for a negative index.
    void SetupPlayerPill(SceneObject* pillTemplate, int index, const Record* data) {
        if (m_playerPill) m_playerPill->object().Destroy();
        m_playerPill = nullptr;
        m_playerIndex = -1;
        if (index < 0 || !data || !pillTemplate || !this->content()) return;
        const Ptr<SceneObject> made = pillTemplate->Instantiate(&this->content()->object());
        made->SetActive(true);
        m_playerPill = made->template GetComponent<View>();
        if (!m_playerPill) return;
        m_playerPill->InitWithData(*data);
        if (const Ptr<Button> button = PlayerPillButton(*m_playerPill))
            button->onClick().Add({this, [this] { OnPlayerPillClick(); }});
        if (const Ptr<RectTransform> rect = made->template GetComponent<RectTransform>()) {
            rect->setAnchorMin({0.5f, 0.5f});
            rect->setAnchorMax({0.5f, 0.5f});
            m_playerPillSize = rect->size();
        }
        m_playerIndex = index;
    }

    /// Brings the player's line to the middle, on whole lines.
    void FocusPlayerPill(bool animate) {
        if (m_playerIndex >= 0) this->FocusOnWhole(m_playerIndex, animate);
    }
    /// A tap on the floating pill brings the player's own line into view.
    void OnPlayerPillClick() { FocusPlayerPill(true); }

    Ptr<View> playerPill() const { return m_playerPill; }
    int playerIndex() const { return m_playerIndex; }

protected:
    /// What takes the taps on the floating pill: the pill itself, made tappable when its template is not.
    virtual Ptr<Button> PlayerPillButton(View& pill) {
        const Ptr<Button> button = pill.template GetComponent<Button>();
        return button ? button : pill.object().template AddComponent<Button>();
    }

    /// The player's pill stays above the others.
    void OnPillCreated(View*) override {
        if (m_playerPill) m_playerPill->object().setSiblingIndex(std::numeric_limits<int>::max());
    }

    void OnAfterFrame() override {
        RecyclingScrollView::OnAfterFrame();
        if (!m_playerPill || m_playerIndex < 0 || !this->content()) return;
        const Vec2 position = this->GetPillPosition(m_playerIndex);
        const Vec2 contentSize = this->content()->size();
        const float contentY = this->content()->anchoredPosition().y;
        const float visible = this->viewport().size().y;
        const float half = m_playerPillSize.y * 0.5f;
        const float fromTop = contentSize.y * 0.5f - position.y - contentY;
        float y = position.y;
        if (fromTop < half) y = contentSize.y * 0.5f - contentY - half;
        if (fromTop > visible - half) y = contentSize.y * 0.5f - contentY - (visible - half);
        m_playerPill->SetPosition({position.x, y});
    }

private:
    int m_playerIndex = -1;
    Ref<View> m_playerPill;
    Vec2 m_playerPillSize;
};

}  // namespace game
