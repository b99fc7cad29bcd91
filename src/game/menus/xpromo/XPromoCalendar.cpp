/*
 * Draws the calendar of rewards, from the popup down to each step's preview, and the menu icon
 * that opens it. The rules live in the shared XPromoCycle, which the popup, the markers and the
 * icon ask again on each refresh. The popup builds its markers once, and each marker builds its
 * preview in Init. After that, selection and state flow down through setters followed by Refresh,
 * while a tap flows up through the marker's callback into the popup's Select. Collecting goes
 * through the cycle first, and what the cycle returns decides between tracking alone, a currency
 * animation, or leaving for the pending rewards screen.
 */
#include "game/menus/xpromo/XPromoCalendar.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/xpromo/XPromoPopups.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

// Each list holds a class's widget references and button handlers. Run-time state such as m_step,
// m_state or m_selectedIndex is left out.
DESCRIBE(XPromoRewardPreview, m_gameLogo, m_tickIcon, m_glow, m_particleFX, m_animator)
DESCRIBE(XPromoRewardMarker, m_previewContainer, m_previewTemplateGV, m_previewTemplatePLK, m_separator, m_dayText,
         m_clockIcon, m_countdownText, m_greenTick, m_greyTick, m_collectedBg, m_readyBg, m_unavailableBg, OnClick)
DESCRIBE(PopupXPromo, m_markerTemplate, m_markersContainer, m_scrollView, m_leftArrow, m_rightArrow, m_collectButtonGV,
         m_collectButtonPLK, m_collectButtonPLKText, m_currencySpawnPoint, m_coinsCounter, m_pcCounter,
         OnCollectRewardButton, OnNextRewardButton, OnPreviousRewardButton, OnCloseButton, OnBackButton)
DESCRIBE(XPromoIcon, m_root, m_newRewardBadge, OnTapIcon)

namespace {

using State = LocalReward::State;

constexpr float REFRESH_SECONDS = 1.f;
constexpr float SCROLL_SECONDS = 0.5f;
constexpr float SCROLL_X_OFFSET = 0.001f;

XPromoCycle& Cycle() {
    return XPromoManager::instance()->xPromoCycle();
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Counts down real seconds, and says when a period has passed.
bool Tick(float& timer) {
    // The timers start at zero, so the first frame already counts as a passed period. The
    // overshoot is dropped: 0.01 s left and a 0.03 s frame give -0.02, and the next wait is again
    // a full second. A frame of three seconds therefore gives one refresh, not three.
    timer -= static_cast<float>(Time::UnscaledDelta());
    if (timer > 0.f) return false;
    timer = REFRESH_SECONDS;
    return true;
}

/// A picture that is not there is not shown.
void LoadSprite(const Ref<Image>& image, const std::string& path) {
    if (!image) return;
    const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    if (sprite) image->setSprite(sprite);
    // Runs after a failed load too, so an image that was visible with an older sprite is hidden
    // rather than left showing the wrong picture.
    image->object().SetActive(sprite != nullptr);
}

}  // namespace

// The reward's view

void XPromoRewardPreview::Init(const LocalReward& step) {
    // The step is kept as a copy, since Refresh needs it later. Only a GV step is turned into a
    // real reward here; a PLK step is drawn from its icon, title and amount in Refresh.
    m_step = step;
    if (step.destination() == XPromoGame::GV) InitFromReward(step.CreateReward());
}

void XPromoRewardPreview::setSelected(bool selected) {
    // The animator reacts at once, but the particles change only in Refresh, so a caller has to
    // follow this with Refresh.
    m_selected = selected;
    if (m_animator) m_animator->SetBool("selected", selected);
}

void XPromoRewardPreview::Refresh() {
    // These depend on state and selection alone, so they are set even before Init has given a
    // step.
    SetShown(m_tickIcon, m_state == State::COLLECTED);
    SetShown(m_glow, m_state == State::READY);
    SetShown(m_particleFX, m_selected);
    if (!m_step) return;
    if (m_step->destination() == XPromoGame::GV) {
        MetagameRewardView::Refresh();
        LoadSprite(m_gameLogo, UIConstants::GV_LOGO_PATH() + GetLocalizedLogoFilename(XPromoGame::GV));
        return;
    }
    LoadSprite(m_icon, std::string(PLK_REWARD_ICONS_PATH) + m_step->icon());
    if (m_rewardText) {
        std::string text = LocalizationManager::SharedInstance()->Get(m_step->titleTid());
        // The amount is added only from two up: an amount of 5 appends " x 5", while an amount of
        // 1 leaves the title alone.
        if (m_step->amount() > 1) text += " x " + StringUtils::FormatNumber(m_step->amount());
        m_rewardText->setText(text);
    }
    LoadSprite(m_gameLogo, UIConstants::PLK_LOGO_PATH() + GetLocalizedLogoFilename(XPromoGame::PLK));
}

std::string XPromoRewardPreview::GetLocalizedLogoFilename(XPromoManager::Game game) {
    // The file name follows the current language, so it is looked up again on each refresh of a
    // preview.
    const Definition language = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::LOCALIZATION, LocalizationManager::SharedInstance()->GetCurrentLanguageSKU());
    if (!language) return {};
    // The sibling's logo is under "logo", and this game's under "plkLogo".
    if (game == XPromoGame::PLK) return language->Get("logo");
    if (game == XPromoGame::GV) return language->Get("plkLogo");
    return {};
}

// A step

void XPromoRewardMarker::OnCreate() {
    // Does nothing while there is no step; Init refreshes again once it has set one.
    Refresh();
}

void XPromoRewardMarker::OnFrame() {
    if (Tick(m_refreshTimer)) Refresh();
}

void XPromoRewardMarker::Init(int index) {
    m_index = index;
    const XPromoCycle& cycle = Cycle();
    // Copied into the marker, so the pointer that reward() returns refers to the marker's own step
    // and lives as long as the marker holds it.
    m_step = cycle.localRewards().at(index);
    // Shown after every step but the last: in a cycle of 7, indices 0 to 5 have a separator and
    // index 6 has none.
    SetShown(m_separator, index < cycle.cycleSize() - 1);
    const Ref<SceneObject>& source =
        m_step->destination() == XPromoGame::GV ? m_previewTemplateGV : m_previewTemplatePLK;
    if (source && m_previewContainer) {
        const Ptr<SceneObject> made = source->Instantiate(m_previewContainer.get());
        made->SetActive(true);
        m_preview = made->GetComponent<XPromoRewardPreview>();
        // The preview must have its step before the Refresh below, which pushes the state into it
        // and draws it.
        if (m_preview) m_preview->Init(*m_step);
    }
    Refresh();
}

void XPromoRewardMarker::OnClick() {
    // The popup's handler changes the selection and refreshes all the markers, this one included,
    // before the call returns.
    if (m_onRewardSelected) m_onRewardSelected(m_index);
    Refresh();
}

void XPromoRewardMarker::Refresh() {
    if (!m_step) return;
    const XPromoCycle& cycle = Cycle();
    // Read from the cycle each time, so a step that becomes ready or collected shows it within a
    // second, without any notification.
    m_state = cycle.GetRewardState(m_index);
    if (m_dayText) m_dayText->Localize("TID_DAILY_LOGIN_DAY", {std::to_string(m_step->day())});
    SetShown(m_clockIcon, m_state == State::COUNTDOWN);
    SetShown(m_greenTick, m_state == State::COLLECTED);
    SetShown(m_greyTick, m_state != State::COLLECTED);
    SetShown(m_collectedBg, m_state == State::COLLECTED);
    SetShown(m_readyBg, m_state == State::READY);
    SetShown(m_unavailableBg, m_state == State::LOCKED || m_state == State::COUNTDOWN);
    if (m_countdownText) {
        m_countdownText->object().SetActive(m_state == State::COUNTDOWN);
        // The time is the cycle's single countdown, not one per step, so it is displayed only on a
        // marker whose state is COUNTDOWN.
        m_countdownText->setText(TimeUtils::FormatTime(cycle.timeToCollection().totalSeconds(),
                                                       TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 2,
                                                       TimeUtils::EPrecision::YEARS));
    }
    if (m_preview) {
        // Selection and state go in before Refresh, because the preview draws from its own copies
        // of them.
        m_preview->setSelected(m_selected);
        m_preview->setState(m_state);
        m_preview->Refresh();
    }
}

// The calendar

void PopupXPromo::OnCreate() {
    const XPromoCycle& cycle = Cycle();
    for (int index = 0; index < cycle.cycleSize() && m_markerTemplate && m_markersContainer; ++index) {
        const Ptr<SceneObject> made = m_markerTemplate->Instantiate(m_markersContainer.get());
        made->SetActive(true);
        // The new marker is already counted among the children, so size - 2 is the place just
        // before the last one: with 5 children it goes to index 3, and the child at index 4 stays
        // at the end.
        made->setSiblingIndex(static_cast<int>(m_markersContainer->children().size()) - 2);
        const Ptr<XPromoRewardMarker> marker = made->GetComponent<XPromoRewardMarker>();
        if (!marker) continue;
        marker->Init(index);
        marker->setOnRewardSelected({this, &PopupXPromo::OnRewardSelected});
        m_markers.emplace_back(marker);
    }
    m_selectedIndex = cycle.nextRewardIdx();
    // No refresh is asked of the routine, as this method ends with one of its own.
    StartRoutine(ScrollToSelectedNextFrame(false));
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Set without animation, so the counters open on the current balances and only a later
    // collection makes them run.
    if (m_coinsCounter) m_coinsCounter->SetValue(user->GetCurrency(Currency::SOFT), false);
    if (m_pcCounter) m_pcCounter->SetValue(user->GetCurrency(Currency::HARD), false);
    Refresh();
}

void PopupXPromo::OnFrame() {
    // Tick comes first so that the timer keeps running while the flag is set. The flag lets the
    // countdown's end refresh the popup once instead of every second, until a collection clears
    // it.
    if (!Tick(m_refreshTimer) || timerReachedZero) return;
    if (Cycle().timeToCollection() == TimeSpan::zero) {
        timerReachedZero = true;
        Refresh();
    }
}

Routine PopupXPromo::ScrollToSelectedNextFrame(bool refresh) {
    // The selection is read after the wait, so a change made during that frame is respected.
    // Markers created by OnCreate have also existed for a frame before anything scrolls to them.
    co_await NextFrame();
    if (m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(m_markers.size()) && m_markers[m_selectedIndex])
        ScrollToItem(m_markers[m_selectedIndex]->transform());
    if (refresh) Refresh();
}

void PopupXPromo::ScrollToItem(const Transform& anchor) {
    if (m_scrollView)
        ScrollRectExt::DOGoToItem(*m_scrollView, anchor, SCROLL_SECONDS, SCROLL_X_OFFSET).Ease(Ease::OutBack);
}

void PopupXPromo::Refresh() {
    const XPromoCycle& cycle = Cycle();
    const int count = static_cast<int>(m_markers.size());
    // Null when the selection matches no marker, which hides both collect buttons below.
    const LocalReward* step = m_selectedIndex >= 0 && m_selectedIndex < count && m_markers[m_selectedIndex]
                                  ? m_markers[m_selectedIndex]->reward()
                                  : nullptr;
    const State state = cycle.GetRewardState(m_selectedIndex);
    const bool sibling = step && step->destination() == XPromoGame::PLK;
    // A sibling's reward may be sent again.
    const bool canCollect = step && (state == State::READY || (state == State::COLLECTED && sibling));
    SetShown(m_collectButtonGV, canCollect && !sibling);
    SetShown(m_collectButtonPLK, canCollect && sibling);
    // With 7 markers, index 0 has only the right arrow, index 6 only the left one, and those
    // between have both.
    SetShown(m_leftArrow, m_selectedIndex > 0);
    SetShown(m_rightArrow, m_selectedIndex < count - 1);
    if (m_collectButtonPLKText && canCollect && sibling)
        m_collectButtonPLKText->Localize(XPromoManager::IsPloskfinGameInstalled() ? TID_OPEN_PLK : TID_INSTALL_PLK);
    for (int index = 0; index < count; ++index) {
        if (!m_markers[index]) continue;
        m_markers[index]->setSelected(index == m_selectedIndex);
        m_markers[index]->Refresh();
    }
}

void PopupXPromo::OnCollectRewardButton() {
    XPromoCycle& cycle = Cycle();
    // A null result means nothing was collected: no tracking and no currency animation, but the
    // popup still refreshes and moves to the next step.
    if (const LocalReward* step = cycle.OnCollectReward(m_selectedIndex)) {
        const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance();
        if (step->destination() == XPromoGame::PLK) {
            tracking->Notify_XPromoUIButton(XPromoManager::IsPloskfinGameInstalled() ? "Open_PLK" : "Install_PLK");
        } else {
            tracking->Notify_XPromoUIButton("Collect");
            const Shared<Metagame::Reward> reward = step->CreateReward();
            const std::string type = reward ? reward->type() : std::string();
            // Anything but the two currencies is opened on the pending rewards screen, so the
            // popup closes and the steps below are skipped.
            if (reward && type != "sc" && type != "pc") {
                PopupXPromoIncomingReward::GoToPendingRewards();
                GetComponent<PopupController>()->Close(true);
                return;
            }
            if (type == "sc") TransferCoins();
            if (type == "pc") TransferGems();
        }
    }
    // Draws the old selection in its new state first. The index moves right after, but the markers
    // and buttons follow it only on the next frame, when the routine scrolls and refreshes.
    Refresh();
    timerReachedZero = false;
    m_selectedIndex = cycle.nextRewardIdx();
    StartRoutine(ScrollToSelectedNextFrame(true));
}

void PopupXPromo::Transfer(const Ref<NumberTextAnimator>& counter, int64_t amount, std::string_view fx) {
    if (!counter) return;
    // The amount is the whole balance to end on, not what was gained. The counter is set even when
    // there is no canvas or spawn point for the trail.
    counter->SetValue(amount, true);
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    if (!canvas || !m_currencySpawnPoint) return;
    const Vec3 lift{0.f, 0.f, -0.5f};
    const Ptr<ParticlesTrailFX> trail = ParticlesTrailFX::LoadAndLaunch(
        fx, &canvas->transform(), m_currencySpawnPoint->position() + lift, counter->transform().position() + lift);
    // The trail takes half the counter's time: 1 s for a counter that runs for 2 s.
    if (trail) trail->setTotalDuration(counter->duration() / 2.f);
}

void PopupXPromo::TransferCoins() {
    Transfer(m_coinsCounter, UsersManager::currentUser()->GetCurrency(Currency::SOFT), ParticlesTrailFX::COINS);
}

void PopupXPromo::TransferGems() {
    Transfer(m_pcCounter, UsersManager::currentUser()->GetCurrency(Currency::HARD), ParticlesTrailFX::PC);
}

void PopupXPromo::Select(int index, std::string_view analyticsName) {
    m_selectedIndex = index;
    if (index >= 0 && index < static_cast<int>(m_markers.size()) && m_markers[index])
        ScrollToItem(m_markers[index]->transform());
    Refresh();
    GVTrackingManager::Instance()->Notify_XPromoUIButton(analyticsName);
}

void PopupXPromo::OnNextRewardButton() {
    const int last = static_cast<int>(m_markers.size()) - 1;
    // At the last marker the index stays as it is, yet Select still scrolls, refreshes and tracks
    // the press.
    Select(m_selectedIndex < last ? m_selectedIndex + 1 : m_selectedIndex, "Right_Arrow");
}

void PopupXPromo::OnPreviousRewardButton() {
    Select(m_selectedIndex > 0 ? m_selectedIndex - 1 : m_selectedIndex, "Left_Arrow");
}

void PopupXPromo::OnRewardSelected(int index) {
    // The tracked name uses the zero-based index, so the first marker is "Item0".
    Select(index, fmt::format("Item{}", index));
}

void PopupXPromo::OnCloseButton() {
    GVTrackingManager::Instance()->Notify_XPromoUIButton("Close");
    GetComponent<PopupController>()->Close(true);
}

// The menu's icon

void XPromoIcon::OnCreate() {
    Refresh();
    // Hides the root whatever Refresh has just decided. The first frame refreshes again, since the
    // timer starts at zero, and shows the icon if the cycle is active.
    if (m_root) m_root->ForceHide(false);
    if (m_newRewardBadge) m_newRewardBadge->Show(false);
}

void XPromoIcon::OnFrame() {
    if (Tick(m_refreshTimer)) Refresh();
}

void XPromoIcon::Refresh() {
    XPromoCycle& cycle = Cycle();
    m_active = cycle.IsActive();
    if (!m_active) {
        if (m_root) m_root->Hide(true);
        // The badge keeps its last state while the cycle is inactive; it is set again on the first
        // active refresh.
        return;
    }
    if (m_root) m_root->Show(true);
    if (m_newRewardBadge) m_newRewardBadge->Set(cycle.CanCollectNextReward(), true);
}

void XPromoIcon::OnTapIcon() {
    PopupManager::OpenPopupInstant(PopupXPromo::PATH);
}

}  // namespace game
