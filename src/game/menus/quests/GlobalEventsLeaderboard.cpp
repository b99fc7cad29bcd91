/*
 * Draws a community event's leaderboard as a scrolling list of reused pills, with the player's own
 * line kept in view. Enabling the view asks the event manager for the rows, and the update message
 * brings them to Refresh(). The player's pill is a child of the viewport and does not scroll; an
 * empty slot in the content holds its true place. After each frame the pill is moved to where the
 * slot is, held within the viewport's edges, and a tap on it scrolls the list to the slot.
 */
#include "game/menus/quests/GlobalEventsLeaderboard.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/assets/remote/RemoteImageLoader.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(GlobalEventsLeaderboardPill, m_positionText, m_positionTextColors, m_picture, m_nameText, m_scoreText)
DESCRIBE(GlobalEventsLeaderboardView, m_titleText, m_scrollList, m_loadingIcon, m_scrollGroup, m_pillPrefab,
         m_playerPillPrefab, m_maxPills, m_listPadding, m_pillSpacing, m_playerPillMarginOffset, OnPlayerPillClick)

namespace {

// Stretches the rect over its parent's full width and hangs it from the top edge, keeping its
// height. Its y then counts from that edge, negative downwards, which the layout in Refresh() and
// OnAfterFrame() relies on.
void AnchorAcrossTop(RectTransform& rect) {
    rect.setAnchorMin({0.f, 1.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setAnchoredPosition({0.f, rect.anchoredPosition().y});
    rect.setSizeDelta({0.f, rect.sizeDelta().y});
}

constexpr size_t POPPED_IN_LINES = 10;
constexpr float POP_IN_SECONDS = 0.25f;
constexpr float POP_IN_STAGGER_SECONDS = 0.1f;

}  // namespace

// Positions count from 0, so position 0 reads "1". A negative one has no rank: it reads "?" and
// leaves the colours alone.
void GlobalEventsLeaderboardPill::InitWithData(const GlobalEventUserData& data) {
    const int position = data.position;
    if (m_positionText) {
        m_positionText->setText(position < 0 ? "?" : StringUtils::FormatNumber(position + 1));
        if (position >= 0 && !m_positionTextColors.empty()) {
            // Positions past the end share the last colour: with four colours, position 2 takes
            // the third and position 57 the fourth.
            const Color color = m_positionTextColors[std::min<size_t>(position, m_positionTextColors.size() - 1)];
            m_positionText->setColor(color);
            if (m_nameText) m_nameText->setColor(color);
        }
    }
    if (m_picture) m_picture->Load(data.pictureUrl);
    if (m_nameText) m_nameText->setText(data.name);
    if (m_scoreText) m_scoreText->setText(StringUtils::FormatBigNumber(data.score, 2, 10'000'000));
}

void GlobalEventsLeaderboardView::OnStart() {
    if (m_titleText) m_titleText->Localize(m_titleText->tid(), {StringUtils::FormatNumber(m_maxPills)});
}

// The request goes last. If its answer came during the call, the listener would be in place and
// the loading state would not be set over the finished list.
void GlobalEventsLeaderboardView::OnEnable() {
    Messenger::AddListener<MessengerEvents::GLOBAL_EVENT_LEADERBOARD_UPDATED>(
        {this, &GlobalEventsLeaderboardView::OnLeaderboardUpdated});
    if (m_loadingIcon) m_loadingIcon->SetActive(true);
    if (m_scrollGroup) m_scrollGroup->SetActive(false);
    GlobalEventManager::RequestCurrentEventLeaderboard(false);
}

void GlobalEventsLeaderboardView::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::GLOBAL_EVENT_LEADERBOARD_UPDATED>(
        {this, &GlobalEventsLeaderboardView::OnLeaderboardUpdated});
}

// Without a current event the loading icon stays and the list remains hidden.
void GlobalEventsLeaderboardView::OnLeaderboardUpdated() {
    const Shared<GlobalEvent> event = GlobalEventManager::currentEvent();
    if (!event) return;
    if (m_loadingIcon) m_loadingIcon->SetActive(false);
    if (m_scrollGroup) m_scrollGroup->SetActive(true);
    Refresh(event->leaderboard(), UsersManager::currentUser()->GetGlobalEventData(event->id()));
}

Ptr<GlobalEventsLeaderboardPill> GlobalEventsLeaderboardView::MakePill(SceneObject* source, SceneObject* parent) {
    if (!source || !parent) return nullptr;
    const Ptr<SceneObject> made = source->Instantiate(parent);
    // Switched on by hand, so that a source kept inactive still gives a visible pill.
    made->SetActive(true);
    if (const Ptr<RectTransform> rect = made->GetComponent<RectTransform>()) AnchorAcrossTop(*rect);
    return made->GetComponent<GlobalEventsLeaderboardPill>();
}

void GlobalEventsLeaderboardView::Refresh(const std::vector<GlobalEventUserData>& rows,
                                          const GlobalEventUserData& player) {
    if (!m_scrollList || !m_scrollList->content() || !m_pillPrefab) return;
    RectTransform& content = *m_scrollList->content();
    const Ptr<RectTransform> prefabRect = m_pillPrefab->GetComponent<RectTransform>();
    // The height stands in for 100 when the prefab has no rect; it sizes the player's slot and the
    // margins at both ends of the list.
    const float rowHeight = prefabRect ? prefabRect->size().y : 100.f;
    // Pill and slot are made on the first refresh and kept for later ones, so the click listener
    // is added once.
    if (!m_playerPill) {
        m_playerPill = MakePill(m_playerPillPrefab ? m_playerPillPrefab.get() : m_pillPrefab.get(),
                                &m_scrollList->viewport().object());
        m_playerPillSlot = &RectTransform::Create("PlayerPillSlot", &content.object());
        m_playerPillSlot->setSizeDelta({0.f, rowHeight});
        AnchorAcrossTop(*m_playerPillSlot);
        // A tap on the player's line brings their place into view.
        if (const Ptr<Button> button = m_playerPill ? m_playerPill->GetComponent<Button>() : nullptr)
            button->onClick().Add({this, &GlobalEventsLeaderboardView::OnPlayerPillClick});
    }
    if (m_playerPill) m_playerPill->InitWithData(player);

    // The entries from the top: a row's pill, or the slot that keeps the player's place.
    std::vector<RectTransform*> entries;
    const int count = std::min<int>(static_cast<int>(rows.size()), m_maxPills);
    int used = 0;
    bool playerPlaced = false;
    for (int i = 0; i < count; ++i) {
        // The row at the player's index gets no pill of its own: the slot takes its place, and the
        // player's pill is drawn over it from the separate player data.
        if (i == player.position) {
            entries.push_back(m_playerPillSlot.get());
            playerPlaced = true;
            continue;
        }
        // Pills are made as needed and reused by later refreshes. A pill that could not be made
        // still takes its place in m_pills, so that `used` and the indices stay in step.
        if (used >= std::ssize(m_pills)) m_pills.emplace_back(MakePill(m_pillPrefab.get(), &content.object()).get());
        const Ref<GlobalEventsLeaderboardPill>& pill = m_pills[static_cast<size_t>(used++)];
        if (!pill) continue;
        pill->object().SetActive(true);
        pill->InitWithData(rows[static_cast<size_t>(i)]);
        entries.push_back(pill->GetComponent<RectTransform>().get());
    }
    // A player without a rank, or below the rows shown, comes last: with 100 rows and position 250
    // the slot is the 101st entry.
    if (!playerPlaced) entries.push_back(m_playerPillSlot.get());

    // y is the distance from the top to the middle of an entry. With rows 100 high, no padding and
    // spacing 5, three entries lie at 50, 155 and 260, and the content below comes to 50 + 260 =
    // 310.
    float y = rowHeight * 0.5f + m_listPadding;
    for (size_t i = 0; i < entries.size(); ++i) {
        RectTransform* entry = entries[i];
        if (!entry) continue;
        entry->setAnchoredPosition({0.f, -y});
        const bool mine = entry == m_playerPillSlot.get();
        entry->object().setName(fmt::format("Pill_{}{}", i, mine ? "_PLAYER" : ""));
        // Not advanced after the last entry, because the content's height is worked out from that
        // entry's middle.
        if (i + 1 < entries.size()) y += entry->size().y + m_pillSpacing;
        // The first lines pop in one after another.
        SceneObject* const shown = mine ? (m_playerPill ? &m_playerPill->object() : nullptr) : &entry->object();
        if (const Ptr<SceneObject> margins = shown ? shown->Find("Margins") : nullptr) {
            // A pop-in left from an earlier refresh would go on writing the scale set here.
            Tween::KillAll(&margins->transform());
            if (i < POPPED_IN_LINES) {
                margins->transform().setLocalScale({0.f, 0.f, 0.f});
                // The first line starts at once and the tenth after 0.9 seconds, so the whole run
                // takes 1.15 seconds.
                Tweens::Scale(&margins->transform(), 1.f, POP_IN_SECONDS)
                    .Delay(static_cast<float>(i) * POP_IN_STAGGER_SECONDS)
                    .Ease(Ease::OutBack);
            } else {
                margins->transform().setLocalScale({1.f, 1.f, 1.f});
            }
        }
    }
    // Pills left over from a longer list are hidden and kept for the next refresh.
    for (size_t i = static_cast<size_t>(used); i < m_pills.size(); ++i) {
        if (!m_pills[i]) continue;
        m_pills[i]->object().SetActive(false);
        m_pills[i]->object().setName(fmt::format("Pill_{}_OFF", i));
    }
    if (m_playerPill) m_playerPill->object().setSiblingIndex(std::numeric_limits<int>::max());
    content.setSizeDelta({content.sizeDelta().x, rowHeight * 0.5f + y + m_listPadding});
    m_scrollList->setVerticalNormalizedPosition(1.f);
    if (const Ptr<ShowHideAnimator> animator = m_scrollList->GetComponent<ShowHideAnimator>()) animator->RestartShow();
}

// Runs after the frame's own work, so the pill follows the slot's position as scrolled in this
// frame.
void GlobalEventsLeaderboardView::OnAfterFrame() {
    if (!m_playerPill || !m_playerPillSlot || !m_scrollList) return;
    RectTransform& viewport = m_scrollList->viewport();
    const float half = m_playerPillSlot->size().y * 0.5f;
    const float inViewport = viewport.transform().InverseTransformPoint(m_playerPillSlot->transform().position()).y;
    const Ptr<RectTransform> pill = m_playerPill->GetComponent<RectTransform>();
    if (!pill) return;
    // From the viewport's top edge, where the pill is anchored.
    const float top = viewport.size().y * (1.f - viewport.pivot().y);
    // Both limits are for the pill's middle. With a viewport 800 high, a slot 100 high, no padding
    // and the offset of -15, it may move from -765 to -35: the negative offset lets the pill stick
    // out 15 beyond either edge.
    const float lowest = -viewport.size().y + m_listPadding + half + m_playerPillMarginOffset;
    const float highest = -(half + m_listPadding) - m_playerPillMarginOffset;
    // In a viewport too low for the pill, `highest` would fall below `lowest`, and std::clamp has
    // no defined result for such a range; the max prevents that.
    pill->setAnchoredPosition({0.f, std::clamp(inViewport - top, lowest, std::max(lowest, highest))});
}

// Scrolls until the player's slot lies in the middle of the view, or as near to it as the ends of
// the list allow.
void GlobalEventsLeaderboardView::OnPlayerPillClick() {
    if (!m_scrollList || !m_scrollList->content() || !m_playerPillSlot) return;
    const float overflow = m_scrollList->content()->size().y - m_scrollList->viewport().size().y;
    // A list that fits in its view has nowhere to scroll to.
    if (overflow <= 0.f) return;
    // Movement left from a drag would pull against the tween.
    m_scrollList->StopMovement();
    const float visible = m_scrollList->viewport().size().y;
    // 1 is the top of the list and 0 its end. With content 2000 and viewport 800 high, the
    // overflow is 1200; a slot at -1000 gives 1 - 0.833 + 0.333 = 0.5, which scrolls by 600 and
    // puts the slot 400 below the view's top.
    const float target = std::clamp(
        1.f - std::abs(m_playerPillSlot->anchoredPosition().y) / overflow + 0.5f * visible / overflow, 0.f, 1.f);
    const Ptr<ScrollView> list = m_scrollList;
    Tween::To(
        this, [list] { return list->verticalNormalizedPosition(); },
        [list](float value) { list->setVerticalNormalizedPosition(value); }, target, 0.5f)
        .Ease(Ease::OutExpo);
}

}  // namespace game
