/*
 * Decides when the "new" badges on the menu buttons are shown. Each component starts out hidden,
 * works out its state in Refresh and passes it to the UINotification it holds; without one it
 * shows nothing. The state is not cached but read afresh from the user's profile, the egg
 * inventory or the dragon selected in the menu. The customize badge also reacts to a tutorial step
 * and the skin and pet badges to a newly selected dragon. Those last two share one Refresh and
 * differ only in their HasNews.
 */
#include "game/menus/info/SelectionBadges.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ProfileEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(MenuDragonCustomizeUINotification, m_notification, Refresh)
DESCRIBE(MenuDragonEggUINotification, m_notification, Refresh)
DESCRIBE(MenuDragonFireShopUINotification, m_notification, m_targetButton, Refresh, OnDragonSelected)
DESCRIBE(MenuDragonSelectedUINotification, m_notification, m_targetButton, Refresh)
DESCRIBE(MenuDragonSkinUINotification)
DESCRIBE(MenuDragonPetUINotification)

namespace {

constexpr float DELAYED_REFRESH = 0.25f;  // seconds of game time after an enable

// Null both without a user manager and without a current user, so callers have one pointer to
// test.
Ptr<UserProfile> Profile() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

// Null outside the menu scene, where the skin and pet checks then answer false.
std::shared_ptr<IDragonData> SelectedDragon() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? std::shared_ptr<IDragonData>(menu->selectedDragonData()) : nullptr;
}

// Asked by Refresh of each badge but the egg one. The static HasSomethingNew functions leave it
// out, so a caller from elsewhere gets the bare answer.
bool SecondRunDone(const UserProfile& profile) {
    return profile.IsTutorialStepCompleted(TutorialStep::SECOND_RUN);
}

}  // namespace

// Customize

void MenuDragonCustomizeUINotification::OnStart() {
    // Hidden first, because Refresh returns early without a profile and would leave the badge as
    // the layout has it.
    if (m_notification) m_notification->ForceHide(false, false);
    Refresh();
}

void MenuDragonCustomizeUINotification::OnEnable() {
    // OnDisable removes this with the same object and method, so a disabled badge gets no calls.
    // The Refresh below makes up for steps toggled in the meantime.
    Messenger::AddListener<MessengerEvents::TUTORIAL_STEP_TOGGLED>(
        {this, &MenuDragonCustomizeUINotification::OnTutorialStepToggled});
    if (m_notification) m_notification->ForceHide(false, false);
    Refresh();
}

void MenuDragonCustomizeUINotification::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::TUTORIAL_STEP_TOGGLED>(
        {this, &MenuDragonCustomizeUINotification::OnTutorialStepToggled});
}

void MenuDragonCustomizeUINotification::Refresh() {
    const Ptr<UserProfile> profile = Profile();
    if (!m_notification || !profile) return;
    if (!SecondRunDone(*profile)) {
        m_notification->Hide(true, true);
        return;
    }
    const int games = profile->gamesPlayed();
    // Compared for equality, not as a threshold. If the three settings were 3, 5 and 7, the badge
    // would show after 3 games, hide after 4 and show again after 5.
    if (games == GameSettings::ENABLE_FIRE_SHOP_AT_RUN() || games == GameSettings::ENABLE_PETS_AT_RUN() ||
        games == GameSettings::ENABLE_DISGUISES_AT_RUN()) {
        // The step is opened again for each of these runs; its completion is what takes the badge
        // down, in OnTutorialStepToggled.
        profile->SetTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW, false);
        m_notification->Show(true);
    } else {
        m_notification->Hide(true, false);
    }
}

void MenuDragonCustomizeUINotification::OnTutorialStepToggled(AnyTutorialStep step, bool completed) {
    // The completed test lets the reset made in Refresh pass without hiding the badge.
    if (completed && step == AnyTutorialStep(TutorialStep::CUSTOMIZE_BUTTON_NEW) && m_notification)
        m_notification->Hide(true, false);
}

// Egg

void MenuDragonEggUINotification::OnStart() {
    if (m_notification) m_notification->ForceHide(false, false);
    Refresh();
}

void MenuDragonEggUINotification::OnEnable() {
    if (m_notification) m_notification->Hide(true, false);
    // Nothing here listens to the inventory: an egg added while the badge stays enabled counts at
    // the next Refresh.
    CallAfter("refresh", DELAYED_REFRESH, {this, &MenuDragonEggUINotification::Refresh});
}

void MenuDragonEggUINotification::Refresh() {
    if (!m_notification || !EggManager::isInstanceCreated()) return;
    bool anyNew = false;
    // Empty entries are skipped, and an inventory without eggs leaves the badge hidden.
    for (const Shared<Egg>& egg : EggManager::inventory()) anyNew |= egg && egg->isNew();
    m_notification->Set(anyNew, true);
}

// Fire shop

bool MenuDragonFireShopUINotification::HasSomethingNew() {
    const Ptr<UserProfile> profile = Profile();
    const Shared<FireCollection> fires = profile ? profile->fireCollection() : nullptr;
    if (!fires) return false;
    for (const auto& [sku, def] : fires->fireDefs()) {
        if (fires->GetFireState(sku) == FireState::NEW) return true;
    }
    return false;
}

void MenuDragonFireShopUINotification::OnStart() {
    if (m_notification) m_notification->ForceHide(false, false);
    Refresh();
}

void MenuDragonFireShopUINotification::OnEnable() {
    if (m_notification) m_notification->ForceHide(false, false);
    CallAfter("refresh", DELAYED_REFRESH, {this, &MenuDragonFireShopUINotification::Refresh});
}

void MenuDragonFireShopUINotification::Refresh() {
    const Ptr<UserProfile> profile = Profile();
    if (!m_notification || !profile) return;
    // Tested before the tutorial and the run count, so a button that cannot be pressed loses its
    // badge whatever the profile says.
    if (m_targetButton && !m_targetButton->interactable()) {
        m_notification->ForceHide(false, true);
        return;
    }
    // A threshold here, unlike the customize badge: with the setting at 3, the badge stays hidden
    // for 0 to 2 games, and from 3 on HasSomethingNew decides.
    if (!SecondRunDone(*profile) || profile->gamesPlayed() < GameSettings::ENABLE_FIRE_SHOP_AT_RUN()) {
        m_notification->Hide(true, true);
        return;
    }
    m_notification->Set(HasSomethingNew(), true);
}

// Skins and pets

void MenuDragonSelectedUINotification::OnStart() {
    if (m_notification) m_notification->ForceHide(false, false);
    Refresh();
}

void MenuDragonSelectedUINotification::OnEnable() {
    if (m_notification) m_notification->ForceHide(false, false);
    // Catches a dragon selected while the badge was disabled; the listener below covers selections
    // made while it is enabled.
    CallAfter("refresh", DELAYED_REFRESH, {this, &MenuDragonSelectedUINotification::Refresh});
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonSelectedUINotification::OnDragonSelected});
}

void MenuDragonSelectedUINotification::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonSelectedUINotification::OnDragonSelected});
}

void MenuDragonSelectedUINotification::Refresh() {
    const Ptr<UserProfile> profile = Profile();
    // HasNews is the only part that subclasses supply. The base answers false, so a plain instance
    // stays hidden.
    if (!m_notification || !profile) return;
    if (m_targetButton && !m_targetButton->interactable()) {
        m_notification->ForceHide(false, true);
    } else if (SecondRunDone(*profile)) {
        m_notification->Set(HasNews(), true);
    } else {
        m_notification->Hide(true, true);
    }
}

bool MenuDragonSkinUINotification::HasSomethingNew() {
    const Ptr<UserProfile> profile = Profile();
    const auto dragon = SelectedDragon();
    if (!profile || !profile->wardrobe() || !dragon) return false;
    // The dragon need not be owned, unlike for pets: a new skin of a dragon that is merely
    // selected counts.
    for (const Definition& skin : Wardrobe::GetSkinsOf(dragon->sku())) {
        if (profile->wardrobe()->GetSkinState(skin->sku()) == SkinState::NEW) return true;
    }
    return false;
}

bool MenuDragonPetUINotification::HasSomethingNew() {
    const Ptr<UserProfile> profile = Profile();
    const auto dragon = SelectedDragon();
    if (!profile || !profile->petCollection() || !dragon || !dragon->isOwned()) return false;
    const std::vector<std::string>& slots = dragon->pets();
    // An empty string is a free slot, so the size of the list is the capacity. News takes a free
    // slot and more unlocked pets than equipped ones: with one pet in three slots, 2 unlocked pets
    // give true, but 1 gives false because that pet is already in place. A dragon without slots
    // gives false, as 0 < 0 fails.
    const auto equipped = std::ranges::count_if(slots, [](const std::string& pet) { return !pet.empty(); });
    return equipped < static_cast<std::ptrdiff_t>(slots.size()) &&
           equipped < profile->petCollection()->unlockedPetsCount();
}

}  // namespace game
