/*
 * Folds and unfolds the group of customise buttons and sends the player to the skins, pets or fire
 * shop screen. A tap on the toggle unfolds the group and lets ChooseScreen pick a destination,
 * which then goes through the same handlers as a direct tap. The end of each screen transition
 * corrects the state: on one of the three screens the group is unfolded with its button selected,
 * elsewhere it is folded. Fold and Unfold are the places where m_unfolded changes, and both
 * refresh the icons. Missing downloads can turn a tap into a download popup instead.
 */
#include "game/menus/info/CustomizationButtonController.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/info/SelectionBadges.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(CustomizationButtonController, m_buttonSkins, m_buttonPets, m_buttonFireShop, m_iconFolded, m_iconUnfolded,
         m_assetsDownloadFlow, m_allowSkinsForSpecials, m_allowPetsForSpecials, m_allowFireShopForSpecials, OnToggle,
         OnSkinsButton, OnPetsButton, OnFireShopButton, OnClickOnDisabledFireShopButton)

namespace {

constexpr float FEEDBACK_SECONDS = 3.f;
constexpr float FEEDBACK_RAISE = 150.f;  // towards the viewer, over what the screen shows

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

// A missing menu or transition manager counts as not allowed, so taps are ignored until both
// exist.
bool TransitionAllowed() {
    const Ptr<MenuSceneController> menu = Menu();
    return menu && menu->transitionManager() && menu->transitionManager()->transitionAllowed();
}

// Zero without a profile, which treats the player as new and keeps the run requirements closed.
int GamesPlayed() {
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return profile ? profile->gamesPlayed() : 0;
}

// Only a handle that reports missing assets makes the dragon unavailable. No menu, or no handle
// for the dragon, counts as available, as there is nothing to download.
bool SelectedDragonAvailable() {
    const Ptr<MenuSceneController> menu = Menu();
    const auto handle =
        menu ? GVAddressablesManager::Instance()->GetHandleForClassicDragon(menu->selectedDragon()) : nullptr;
    return !handle || handle->IsAvailable();
}

}  // namespace

void CustomizationButtonController::OnCreate() {
    m_buttonsGroup = GetComponent<SelectableButtonGroup>().get();
    // Listens from creation to destruction rather than while enabled, so the fold state also
    // follows transitions that end while the component is disabled.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &CustomizationButtonController::OnMenuScreenTransition});
}

void CustomizationButtonController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &CustomizationButtonController::OnMenuScreenTransition});
}

void CustomizationButtonController::OnStart() {
    // First shown on one of its own screens, as after a launch that goes straight to the pets, it starts unfolded
    // there, so that it folds back to the roster.
    const Ptr<MenuSceneController> menu = Menu();
    if (!menu) return Fold(true, false);
    const MenuScreen screen = menu->currentScreen();
    // Forced, because m_unfolded starts as false and a plain Fold would return without hiding the
    // buttons. The call below then unfolds them again if the current screen is one of the three,
    // and otherwise just folds once more.
    Fold(true, false);
    OnMenuScreenTransition(screen, screen);
}

// Without force, folding twice does nothing. With force, the buttons are hidden and the selection
// cleared whatever the flag says, which the first setup relies on.
void CustomizationButtonController::Fold(bool force, bool animate) {
    if (!m_unfolded && !force) return;
    for (const Ref<ShowHideAnimator>& button : {m_buttonSkins, m_buttonPets, m_buttonFireShop})
        if (button) button->Hide(animate);
    m_unfolded = false;
    // Clears the selection, so that unfolding later does not show the button of a screen the
    // player has left.
    if (m_buttonsGroup) m_buttonsGroup->SelectButton(SelectableButtonGroup::NO_SELECTION_IDX);
    RefreshIcons();
}

void CustomizationButtonController::Unfold(bool force, bool animate) {
    if (m_unfolded && !force) return;
    for (const Ref<ShowHideAnimator>& button : {m_buttonSkins, m_buttonPets, m_buttonFireShop})
        if (button) button->Show(animate);
    m_unfolded = true;
    // Any unfolding completes this tutorial step, including one caused by arriving at a screen
    // without using the toggle.
    if (const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr)
        profile->SetTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW, true);
    RefreshIcons();
}

void CustomizationButtonController::RefreshIcons() {
    if (m_iconFolded) m_iconFolded->SetActive(!m_unfolded);
    if (m_iconUnfolded) m_iconUnfolded->SetActive(m_unfolded);
}

void CustomizationButtonController::Go(MenuScreen screen) {
    if (const Ptr<MenuSceneController> menu = Menu()) menu->GoToScreen(screen, false);
}

// Uses the HUD's download widget, not this component's own. The context comes as an int because
// the header only forward-declares AssetsDownloadFlow and so cannot name its nested enum. False
// means no popup opened, also when there is no menu, HUD or widget.
bool CustomizationButtonController::AskForDownloads(int context) {
    const Ptr<MenuSceneController> menu = Menu();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    AssetsDownloadFlow* flow = hud && hud->assetsDownloadFlow() ? hud->assetsDownloadFlow().get() : nullptr;
    if (!flow) return false;
    flow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
    return static_cast<bool>(flow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                                                    static_cast<AssetsDownloadFlow::Context>(context), false));
}

void CustomizationButtonController::OnToggle() {
    if (!TransitionAllowed()) return;
    // Three outcomes: an open group folds and returns to the roster; a closed one unfolds and
    // moves on to a screen; and if the dragon's assets are missing, it stays closed and the
    // download popup is offered.
    if (m_unfolded) {
        Fold(false, true);
        Go(MenuScreen::DRAGON_SELECTION);
    } else if (SelectedDragonAvailable()) {
        // Unfolded before the move, so when the transition ends OnMenuScreenTransition finds the
        // group open and only has to select the button.
        Unfold(false, true);
        AutoSelect();
        GVTrackingManager::Instance()->Notify_UIButton(EQUIP_BUTTON_TRACKING_ID);
    } else {
        AskForDownloads(static_cast<int>(AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_SKINS));
    }
}

// News decides first, in the order skins, pets, fire shop, and the first one offered with news
// ends the search. For example, news for both pets and the fire shop leads to pets once enough
// runs are played. Without news the first offered button wins.
std::optional<CustomizationButtonController::Target> CustomizationButtonController::ChooseScreen() const {
    const auto current = DragonManager::CurrentDragon();
    // With no current dragon, special is false and the allow flags do not matter. With the default
    // flags, a special dragon is left with pets alone, provided that button is assigned.
    const bool special = current && current->type() == DragonType::SPECIAL;
    // Only screens that the button offers.
    const bool skins = m_buttonSkins && (!special || m_allowSkinsForSpecials);
    const bool pets = m_buttonPets && (!special || m_allowPetsForSpecials);
    const bool fireShop = m_buttonFireShop && (!special || m_allowFireShopForSpecials);
    const int games = GamesPlayed();
    const auto fallback = [&]() -> std::optional<Target> {
        if (skins) return Target::SKINS;
        if (pets) return Target::PETS;
        if (fireShop) return Target::FIRE_SHOP;
        return std::nullopt;
    };
    if (skins && MenuDragonSkinUINotification::HasSomethingNew())
        return games >= GameSettings::ENABLE_DISGUISES_AT_RUN() ? Target::SKINS : fallback();
    // With too few runs played, news about pets does not lead there directly; the fallback then
    // prefers skins, if they are offered.
    if (pets && MenuDragonPetUINotification::HasSomethingNew())
        return games >= GameSettings::ENABLE_PETS_AT_RUN() ? Target::PETS : fallback();
    if (fireShop && MenuDragonFireShopUINotification::HasSomethingNew()) {
        // The fire shop needs every downloadable as well as enough runs. A null handle counts as
        // downloaded.
        const auto all = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
        const bool downloaded = !all || all->IsAvailable();
        return games >= GameSettings::ENABLE_FIRE_SHOP_AT_RUN() && downloaded ? Target::FIRE_SHOP : fallback();
    }
    return fallback();
}

// Goes through the button handlers, so their transition and download checks apply here too. With
// no target, the group stays unfolded on the current screen.
void CustomizationButtonController::AutoSelect() {
    const std::optional<Target> target = ChooseScreen();
    if (!target) return;
    switch (*target) {
        case Target::SKINS: return OnSkinsButton();
        case Target::PETS: return OnPetsButton();
        case Target::FIRE_SHOP: return OnFireShopButton();
    }
}

void CustomizationButtonController::OnSkinsButton() {
    if (!TransitionAllowed()) return;
    if (!SelectedDragonAvailable()) Go(MenuScreen::DRAGON_SELECTION);
    Go(MenuScreen::SKINS);
}

void CustomizationButtonController::OnPetsButton() {
    if (TransitionAllowed()) Go(MenuScreen::PETS);
}

void CustomizationButtonController::OnFireShopButton() {
    // An opened download popup replaces the move to the fire shop. Without the widget, or when it
    // opens nothing, the move goes ahead if transitions are allowed.
    if (m_assetsDownloadFlow) {
        m_assetsDownloadFlow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
        if (m_assetsDownloadFlow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                                                   AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_FIRE_SHOP, false))
            return;
    }
    if (TransitionAllowed()) Go(MenuScreen::FIRE_SHOP);
}

// Target's values double as button indices in the group, so the enum's order must match the order
// of the buttons.
void CustomizationButtonController::OnMenuScreenTransition(MenuScreen, MenuScreen to) {
    const auto index = to == MenuScreen::SKINS       ? std::optional(Target::SKINS)
                       : to == MenuScreen::PETS      ? std::optional(Target::PETS)
                       : to == MenuScreen::FIRE_SHOP ? std::optional(Target::FIRE_SHOP)
                                                     : std::nullopt;
    if (!index) return Fold(true, false);
    // A button that is already selected is not selected again, as after a tap that selected it
    // before the transition ended.
    if (m_buttonsGroup && m_buttonsGroup->selectedIdx() != static_cast<int>(*index))
        m_buttonsGroup->SelectButton(static_cast<int>(*index));
    if (!m_unfolded) Unfold(false, false);
}

// Tells how many runs are still missing. If the requirement were 5, a player with 4 runs would get
// the singular text with 1, and one with 2 runs the plural with 3. From 5 runs on, left is below 1
// and nothing is shown.
void CustomizationButtonController::OnClickOnDisabledFireShopButton() {
    const int left = GameSettings::ENABLE_FIRE_SHOP_AT_RUN() - GamesPlayed();
    if (left < 1) return;
    const std::string text = LocalizationManager::SharedInstance()->Localize(
        left == 1 ? "TID_MORE_RUNS_REQUIRED" : "TID_MORE_RUNS_REQUIRED_PLURAL", {std::to_string(left)});
    // Launched on the canvas rather than on the button, so the text is placed in the middle of the
    // canvas area.
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    RectTransform* root = canvas ? canvas->GetComponent<RectTransform>().get() : nullptr;
    if (const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(text, {0.5f, 0.5f}, root)) {
        Vec3 place = feedback->transform().localPosition();
        place.z -= FEEDBACK_RAISE;
        feedback->transform().setLocalPosition(place);
        feedback->setDuration(FEEDBACK_SECONDS);
    }
}

}  // namespace game
