/*
 * Turns the ways of picking a dragon into one selection and announces it. Scrolling, the button
 * back to the player's own dragon and other callers go through SetSelectedDragon; the change then
 * arrives in OnSelectedDragonChanged, which broadcasts MENU_DRAGON_SELECTED for listeners such as
 * the scroller. Taps on the 3D models are handled apart, as shortcuts to the pets screen or into
 * the game. The back button works out the player's own dragon afresh for its label and for its
 * click.
 */
#include "game/menus/selection/MenuDragonSelector.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/scroll/SnappingScrollRect.h"

namespace game {

DESCRIBE(MenuDragonSelector, SelectNextItem, SelectPreviousItem, OnScrollSelectedDragonChanged)
DESCRIBE(MenuBackToOwnDragon, m_label, OnClick)

void MenuDragonSelector::OnCreate() {
    OnSelectionChanged.Add({this, &MenuDragonSelector::OnSelectedDragonChanged});
    // Events are off while the list is filled and the menu's current dragon is picked, so that
    // restoring the selection is not announced as a new choice. They have to come back on at the
    // end, or later picks would go unheard.
    setEnableEvents(false);
    Init(DragonManager::GetDragonsByOrder(DragonType::ALL));
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
        const std::string& selected = menu->selectedDragon();
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] && m_items[i]->sku() == selected) SelectItem(static_cast<int>(i));
        }
    }
    setEnableEvents(true);
}

void MenuDragonSelector::OnStart() {
    // Only ever sets the flag; a player without this dragon keeps whatever value the profile has.
    if (DragonManager::IsDragonOwned("dragon_helicopter")) {
        if (const Ptr<UserProfile> user = UsersManager::currentUser()) user->cnLabDragon = true;
    }
}

// A sku that is not in the list leaves the selection as it is.
void MenuDragonSelector::SetSelectedDragon(std::string_view sku) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] && m_items[i]->sku() == sku) return SelectItem(static_cast<int>(i));
    }
}

void MenuDragonSelector::OnSelectedDragonChanged(Shared<IDragonData>, Shared<IDragonData> newDragon) {
    if (!newDragon) return;
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(newDragon->sku());
    // Shares the path of the broadcast, so the sound accompanies a change however it was made, by
    // button, scroll or code.
    AudioController::Play("gv_arrow_left");
}

void MenuDragonSelector::OnScrollSelectedDragonChanged(ScrollRectSnapPoint* newSelectedPoint) {
    if (!newSelectedPoint) return;
    // The preview under the snap point supplies the sku. A point without a model has none, and the
    // selection then stays.
    if (const Ptr<MenuDragonPreview> preview = newSelectedPoint->GetComponentInChildren<MenuDragonPreview>(true))
        SetSelectedDragon(preview->sku());
}

void MenuDragonSelector::OnPointerClick(PointerEvent& event) {
    std::vector<PointerHit> hits;
    EventSystem::Current().RaycastAll(event, hits);
    // A single hit is not enough to count as a tap on a model.
    if (hits.size() < 2) return;
    std::optional<MenuScreen> target;
    for (const PointerHit& hit : hits) {
        if (!hit.object) continue;
        // The pet is asked for first: if its object lies below a dragon's, the search through the
        // parents would find the dragon as well. The first hit that belongs to either one ends the
        // loop.
        if (const Ptr<MenuPetPreview> pet = hit.object->GetComponentInParents<MenuPetPreview>()) {
            // The pet reacts to the tap even if the checks further down keep the menu from
            // changing screen.
            pet->SetAnim(MenuPetPreview::Anim::IN);
            target = MenuScreen::PETS;
            break;
        }
        if (const Ptr<MenuDragonPreview> preview = hit.object->GetComponentInParents<MenuDragonPreview>()) {
            // A tap on an owned dragon starts the game, and only with shortcuts enabled. It sets
            // no target, so the screen change below is for pets alone.
            if (DebugSettings::menuEnableShortcuts() && DragonManager::IsDragonOwned(preview->sku())) {
                if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->GoToGame();
            }
            break;
        }
    }
    if (!target || !DebugSettings::menuEnableShortcuts()) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The pets screen opens only for an owned dragon and while nothing moves: neither the menu
    // nor, as checked next, the camera on its path.
    if (!menu || !DragonManager::IsDragonOwned(menu->selectedDragon()) || menu->isTweening()) return;
    const Ptr<MenuDragonScroller> scroller = menu->dragonScroller();
    if (scroller && scroller->cameraAnimator() && scroller->cameraAnimator()->isTweening()) return;
    menu->GoToScreen(*target, false);
}

void MenuBackToOwnDragon::OnEnable() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuBackToOwnDragon::OnDragonSelected});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // The label may have gone stale while the button was disabled and heard no language change.
    Refresh();
}

void MenuBackToOwnDragon::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuBackToOwnDragon::OnDragonSelected});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void MenuBackToOwnDragon::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) Refresh();
}

namespace {

// The dragon the player flies: the current one while it is the player's own, else (a lent dragon taken back) the
// biggest the player owns.
Shared<IDragonData> OwnDragon() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return nullptr;
    if (DragonManager::IsDragonOwned(user->CurrentDragon)) return DragonManager::GetDragonData(user->CurrentDragon);
    return DragonManager::biggestOwnedDragon();
}

}  // namespace

void MenuBackToOwnDragon::Refresh() {
    const Shared<IDragonData> own = OwnDragon();
    if (!m_label || !own || !own->def()) return;
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // The dragon's name is localized first and then inserted into the sentence, so both follow the
    // current language.
    m_label->setText(texts.Localize("TID_MENU_BACK_TO_DRAGON", {texts.Localize(own->def()->Get("tidName"))}));
}

void MenuBackToOwnDragon::OnClick() {
    // Looked up again instead of remembered from Refresh, so the click follows a change of
    // ownership even if the label has not been redrawn since.
    const Shared<IDragonData> own = OwnDragon();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!own || !menu) return;
    if (const Ptr<MenuDragonSelector> selector = menu->dragonSelector()) selector->SetSelectedDragon(own->sku());
}

}  // namespace game
