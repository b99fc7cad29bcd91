/*
 * Keeps a row of tabs in step with the selected dragon: the last tab stands for the special
 * dragons, the others for the dragon tier equal to their index. A click only asks the menu
 * controller to select a dragon; the tab itself changes on the selection event, in
 * OnDragonSelected. Initialize sets the row from the current selection, on start and on every
 * later enable.
 */
#include "game/menus/selection/MenuDragonPaginator.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(MenuDragonPaginator, m_dummyTab, OnTierButtonClick, OnSpecialDragonsClick)

namespace {

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

}  // namespace

void MenuDragonPaginator::OnCreate() {
    for (size_t i = 0; i < m_tabButtons.size(); ++i) {
        const Ptr<SelectableButton> tab = m_tabButtons[i].get();
        const Ptr<Button> button = tab ? tab->button() : nullptr;
        if (button) {
            const int index = static_cast<int>(i);
            if (index == static_cast<int>(m_tabButtons.size()) - 1) {
                button->onClick().Add({this, &MenuDragonPaginator::OnSpecialDragonsClick});
            } else {
                button->onClick().Add({this, [this, index] { OnTierButtonClick(index); }});
            }
        }
        // Added even for an empty button slot, so that the indices of tabs and screens stay equal.
        // The tabs have no screens of their own and share the dummy.
        m_screens.emplace_back(m_dummyTab);
    }
}

void MenuDragonPaginator::OnStart() {
    TabSystem::OnStart();
    m_started = true;
    Initialize();
}

void MenuDragonPaginator::OnEnable() {
    Messenger::AddListener<MessengerEvents::DRAGON_TEASED>({this, &MenuDragonPaginator::OnDragonTeased});
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonPaginator::OnDragonSelected});
    // The first enable comes before OnStart has run the base class's own start, so OnStart does
    // the first pass itself.
    if (m_started) Initialize();
}

void MenuDragonPaginator::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_TEASED>({this, &MenuDragonPaginator::OnDragonTeased});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonPaginator::OnDragonSelected});
}

void MenuDragonPaginator::Initialize() {
    for (const Ref<SelectableButton>& button : m_tabButtons) {
        if (button) button->SetSelected(false);
    }
    GoToScreen(SCREEN_NONE, AnimType::NONE);
    const Ptr<MenuSceneController> menu = Menu();
    if (const auto selected = menu ? menu->selectedDragonData() : nullptr) SelectTabOf(*selected);
}

void MenuDragonPaginator::SelectTabOf(const IDragonData& dragon) {
    // With six buttons, a classic dragon of tier value 2 goes to tab 2 and a special one to tab 5,
    // whatever its tier.
    const int tab = dragon.type() == DragonType::SPECIAL ? static_cast<int>(m_tabButtons.size()) - 1
                                                         : static_cast<int>(dragon.tier());
    GoToScreen(tab, AnimType::NONE);
}

void MenuDragonPaginator::OnDragonSelected(const std::string& sku) {
    if (const auto dragon = DragonManager::GetDragonData(sku)) SelectTabOf(*dragon);
}

void MenuDragonPaginator::OnTierButtonClick(int tier) {
    for (const auto& dragon : DragonManager::GetDragonsByOrder(DragonType::CLASSIC)) {
        // Takes the first classic dragon of the tier in roster order; a tier without one leaves
        // the selection alone and plays no sound.
        if (static_cast<int>(dragon->tier()) != tier) continue;
        if (const Ptr<MenuSceneController> menu = Menu()) menu->SetSelectedDragon(dragon->sku());
        AudioController::Play(UIConstants::GetDragonTierSFX(static_cast<DragonTier>(tier)));
        return;
    }
}

void MenuDragonPaginator::OnSpecialDragonsClick() {
    const auto& specials = DragonManager::GetDragonsByOrder(DragonType::SPECIAL);
    if (specials.empty()) return;
    if (const Ptr<MenuSceneController> menu = Menu()) menu->SetSelectedDragon(specials.front()->sku());
}

void MenuDragonPaginator::OnDragonTeased(const std::shared_ptr<IDragonData>& data) {
    if (!data) return;
    const auto index = static_cast<size_t>(data->tier());
    // The tier is compared as an unsigned index, so a negative value would turn into a huge one
    // and be rejected as well.
    if (index >= m_tabButtons.size() || !m_tabButtons[index]) return;
    if (const Ptr<NavigationShowHideAnimator> animator =
            m_tabButtons[index]->GetComponent<NavigationShowHideAnimator>())
        animator->Show(true);
}

}  // namespace game
