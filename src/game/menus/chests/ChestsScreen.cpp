/*
 * Shows the daily chests in the menu: a 3D row of chests, a panel with the count and the
 * countdown, and a label over each chest. ChestManager holds the actual state; the classes here
 * read it again whenever CHESTS_RESET or CHESTS_PROCESSED is broadcast. The scene controller
 * pushes the result into its slots, while the panel and the labels fetch their own. Labels find
 * their chest through the menu's record for the screen and then follow its anchor on the camera's
 * picture.
 */
#include "game/menus/chests/ChestsScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(ChestsScreenSlot, m_uiAnchor, m_numJumps, m_jumpForce, m_jumpEase, m_jumpDuration)
DESCRIBE(ChestsSceneController, m_chestSlots)
DESCRIBE(ChestsScreenInfoPanel, m_collectedText, m_timerText, m_timerBar)
DESCRIBE(ChestsScreenTooltip, m_chestIdx, m_rewardText, m_tick)

namespace {

// Gives null when there is no menu, no record for the screen, or a 3D set of another type, so
// callers have to test the result.
ChestsSceneController* ChestsScene() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const data = menu ? menu->GetScreenData(MenuScreen::CHESTS) : nullptr;
    return data ? dynamic_cast<ChestsSceneController*>(data->scene3d.get()) : nullptr;
}

UIConstants::IconType IconOf(ChestRewardType type) {
    switch (type) {
        case ChestRewardType::PC: return UIConstants::IconType::PC;
        case ChestRewardType::GF: return UIConstants::IconType::GOLDEN_FRAGMENTS;
        // SC ends up here, as does any type added later without a case of its own, and is shown
        // with the coin icon.
        default: return UIConstants::IconType::COINS;
    }
}

}  // namespace

// ChestsScreenSlot

void ChestsScreenSlot::OnCreate() {
    const Ptr<SceneObject> prefab = Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH);
    // Without the template the slot has no view. Init still records its state, and a touch still
    // works.
    if (!prefab) return;
    const Ptr<SceneObject> chest = prefab->Instantiate(&object(), Keep::Local);
    chest->transform().setLocalPosition(Vec3());
    m_view = chest->GetComponent<ChestViewController>().get();
}

void ChestsScreenSlot::Init(bool collected, std::optional<Chest::RewardData> rewardData) {
    // The state is stored before the view is checked, because OnPointerDown picks its text from
    // m_collected even when there is no chest model to open.
    m_collected = collected;
    m_rewardData = std::move(rewardData);
    if (!m_view) return;
    if (collected) {
        // Opening needs a reward type, so a chest without reward data opens as SC.
        m_view->Open(m_rewardData ? m_rewardData->type : ChestRewardType::SC, false);
    } else {
        m_view->Close();
    }
}

void ChestsScreenSlot::OnPointerDown(PointerEvent& event) {
    // Tweens still running on this transform are ended first, so quick touches do not pile several
    // hops on top of each other.
    Tween::KillAll(&transform(), true);
    Tweens::Hop(&transform(), m_jumpForce, m_numJumps, m_jumpDuration).Ease(m_jumpEase);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const screen = menu ? menu->GetScreenData(MenuScreen::CHESTS) : nullptr;
    RectTransform* const parent = screen && screen->ui ? screen->ui->GetComponent<RectTransform>().get() : nullptr;
    // The text is placed in the UI of the chests screen, not under the slot. If that is missing
    // the chest still hops, but says nothing.
    if (!parent) return;
    const std::string text = LocalizationManager::SharedInstance()->Localize(
        m_collected ? "TID_CHEST_TIP_COLLECTED" : "TID_CHEST_TIP_NOT_COLLECTED");
    UIFeedbackText::CreateAndLaunch(text, {0.5f, 0.4f}, parent, "UIFeedbackText");
}

// ChestsSceneController

void ChestsSceneController::OnCreate() {
    Messenger::AddListener<MessengerEvents::CHESTS_RESET>({this, &ChestsSceneController::RefreshChests});
    Messenger::AddListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsSceneController::RefreshChests});
}

void ChestsSceneController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CHESTS_RESET>({this, &ChestsSceneController::RefreshChests});
    Messenger::RemoveListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsSceneController::RefreshChests});
}

void ChestsSceneController::RefreshChests() {
    const int collected = ChestManager::collectedChests();
    // Chests open from the front of the row, whichever were found: with 2 collected, slots 0 and 1
    // open and slots 2 to 4 stay closed. Rewards are numbered from 1, so slot 0 asks for reward 1.
    // The loop stops at the shorter of the list and NUM_SLOTS, and an empty entry is skipped
    // without shifting the others.
    for (int i = 0; i < static_cast<int>(m_chestSlots.size()) && i < NUM_SLOTS; ++i) {
        if (m_chestSlots[i]) m_chestSlots[i]->Init(i < collected, ChestManager::GetRewardData(i + 1));
    }
}

// ChestsScreenInfoPanel

void ChestsScreenInfoPanel::OnEnable() {
    Messenger::AddListener<MessengerEvents::CHESTS_RESET>({this, &ChestsScreenInfoPanel::Refresh});
    Messenger::AddListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsScreenInfoPanel::Refresh});
    // The panel listens only while enabled, so it has to catch up here on changes broadcast while
    // it was off.
    Refresh();
}

void ChestsScreenInfoPanel::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::CHESTS_RESET>({this, &ChestsScreenInfoPanel::Refresh});
    Messenger::RemoveListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsScreenInfoPanel::Refresh});
}

void ChestsScreenInfoPanel::Refresh() {
    if (m_collectedText) {
        m_collectedText->Localize("TID_CHEST_DAILY_DESC", {StringUtils::FormatNumber(ChestManager::collectedChests()),
                                                           StringUtils::FormatNumber(ChestManager::NUM_DAILY_CHESTS)});
    }
    RefreshTime();
}

void ChestsScreenInfoPanel::OnFrame() {
    RefreshTime();
    // A tab's feedback rises from the panel's place: while it lies there, all but the panel's bar makes way for it, so
    // that no two things are read over each other.
    const bool clear = !UnderFeedback();
    const SceneObject* const bar = m_timerBar ? &m_timerBar->object() : nullptr;
    // Only children are switched, never the panel's own object, so that OnFrame goes on running
    // and can bring them back. The bar is exempt only as a direct child; nested deeper, it would
    // vanish with its parent. Comparing with activeSelf limits SetActive to real changes. Any
    // child switched off elsewhere is switched on again here once the panel is clear.
    for (SceneObject* child : object().children()) {
        if (child != bar && child->activeSelf() != clear) child->SetActive(clear);
    }
}

bool ChestsScreenInfoPanel::UnderFeedback() const {
    const Ptr<Canvas> canvas = Canvas::Of(object());
    const Ptr<RectTransform> own = GetComponent<RectTransform>();
    if (!canvas || !own) return false;
    const Transform& space = canvas->object().transform();
    // Both rectangles are taken in the canvas's space, since an overlap test means nothing between
    // different spaces. Only active direct children of the canvas that carry a UIFeedbackText are
    // considered.
    const Rect panel = own->RectIn(space);
    // The goals' tabs launch theirs on the canvas itself, over every screen.
    for (SceneObject* child : canvas->object().children()) {
        if (!child->activeInHierarchy() || !child->GetComponent<UIFeedbackText>()) continue;
        const Ptr<RectTransform> rect = RectTransform::Of(*child);
        if (rect && rect->RectIn(space).Overlaps(panel)) return true;
    }
    return false;
}

void ChestsScreenInfoPanel::RefreshTime() {
    const TimeSpan left = ChestManager::timeToReset();
    if (m_timerText) {
        m_timerText->setText(TimeUtils::FormatTime(left.totalSeconds(), TimeUtils::EFormat::DIGITS, 3,
                                                   TimeUtils::EPrecision::HOURS, true));
    }
    // The bar fills as the reset comes nearer, measured against a day of 24 hours: with 6 hours
    // left it stands at (24 - 6) / 24 = 0.75, and with the full 24 left at 0.
    if (m_timerBar) m_timerBar->setNormalizedValue(static_cast<float>((24.0 - left.totalHours()) / 24.0));
}

// ChestsScreenTooltip

void ChestsScreenTooltip::OnCreate() {
    Messenger::AddListener<MessengerEvents::CHESTS_RESET>({this, &ChestsScreenTooltip::RefreshCollected});
    Messenger::AddListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsScreenTooltip::RefreshCollected});
    // Coins grow with the biggest dragon owned.
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &ChestsScreenTooltip::OnDragonAcquired});
}

void ChestsScreenTooltip::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CHESTS_RESET>({this, &ChestsScreenTooltip::RefreshCollected});
    Messenger::RemoveListener<MessengerEvents::CHESTS_PROCESSED>({this, &ChestsScreenTooltip::RefreshCollected});
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &ChestsScreenTooltip::OnDragonAcquired});
}

void ChestsScreenTooltip::OnStart() {
    if (ChestsSceneController* const scene = ChestsScene()) {
        const auto& slots = scene->chestSlots();
        // The index comes from data, so it is checked against the slots that really exist. Without
        // an anchor, OnAfterFrame leaves the label where it was laid out.
        if (m_chestIdx >= 0 && m_chestIdx < static_cast<int>(slots.size()) && slots[m_chestIdx])
            m_3dAnchor = slots[m_chestIdx]->uiAnchor().get();
    }
    RefreshReward();
    RefreshCollected();
}

void ChestsScreenTooltip::RefreshReward() {
    if (!m_rewardText) return;
    // m_chestIdx counts from 0 and rewards from 1, as in RefreshChests. With no reward data the
    // label keeps its previous text.
    const std::optional<Chest::RewardData> reward = ChestManager::GetRewardData(m_chestIdx + 1);
    if (!reward) return;
    m_rewardText->setText(
        UIConstants::GetIconString(reward->amount, IconOf(reward->type), UIConstants::IconAlignment::LEFT));
}

void ChestsScreenTooltip::RefreshCollected() {
    // This count includes pending chests, whereas RefreshChests goes by collectedChests alone, so
    // a tick can appear over a chest that is still closed. A count of 3 ticks the labels 0 to 2.
    if (m_tick) m_tick->SetActive(m_chestIdx < ChestManager::collectedAndPendingChests());
}

void ChestsScreenTooltip::OnAfterFrame() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<Camera> camera = menu ? menu->mainCamera() : nullptr;
    const Ptr<RectTransform> rect = GetComponent<RectTransform>();
    if (!m_3dAnchor || !camera || !rect) return;
    // A viewport point runs from 0 to 1 across the picture, just as anchors do across the parent,
    // so it can be used as both anchors: (0.5, 0.25) lands halfway across and a quarter of the way
    // up. This holds as long as the parent covers the same area as the camera's view. Zeroing the
    // anchored position then removes any offset, and repeating it each frame keeps the label on
    // the chest while the camera moves.
    const Vec3 point = camera->WorldToViewportPoint(m_3dAnchor->position());
    rect->SetAnchors({point.x, point.y}, {point.x, point.y});
    rect->setAnchoredPosition({0.f, 0.f});
}

}  // namespace game
