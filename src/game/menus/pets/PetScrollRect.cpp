/*
 * Builds one sorted list of pets for "all" and one for each filter button, and shows the list that
 * the current filter names. Setup fills and sorts the lists, so a change of filter only picks
 * another one. Setup, OnEnable and a toggled button just raise m_dirty, and OnFrame then rebuilds
 * the view once through ApplyFilters. A focus that asks for an unlock leaves its sku in
 * m_unlockingPet until the scroll view reports the focus finished or cancelled.
 */
#include "game/menus/pets/PetScrollRect.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Toggle.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(PetFilterButton, m_filterName, m_toggle, m_iconColorFX, m_enabledFX, m_disabledFX)
DESCRIBE(PetScrollRect, m_pillPrefabs, m_filterButtons)

// PetFilterButton

Ptr<Toggle> PetFilterButton::toggle() {
    if (!m_toggle) m_toggle = GetComponent<Toggle>().get();
    return m_toggle;
}

void PetFilterButton::OnEnable() {
    RefreshVisuals();
    if (const Ptr<Toggle> own = toggle()) own->onValueChanged().Add({this, &PetFilterButton::OnToggled});
}

// Uses the field rather than toggle(): OnEnable has already filled it if there was a toggle to
// listen to.
void PetFilterButton::OnDisable() {
    if (m_toggle) m_toggle->onValueChanged().Remove({this, &PetFilterButton::OnToggled});
}

// The visuals change even when the list ignores the event, so buttons that ApplyFilters sets also
// get their colours.
void PetFilterButton::OnToggled(bool) {
    RefreshVisuals();
    OnFilterToggled.Invoke(this);
}

void PetFilterButton::RefreshVisuals() {
    const Ptr<Toggle> own = toggle();
    if (m_iconColorFX && own) m_iconColorFX->Apply(own->isOn() ? m_enabledFX : m_disabledFX);
}

// PetScrollRect

void PetScrollRect::OnCreate() {
    m_currentFilter = ALL_FILTERS;
    // Creates the empty list, without which filteredDefs() would throw when read before the first
    // Setup.
    m_filterData[std::string(ALL_FILTERS)];
    for (const Ref<PetFilterButton>& button : m_filterButtons) {
        if (!button) continue;
        // Registers the category: Setup files pets only under names that have an entry here.
        m_filterData[button->filterName()];
        m_activeFilters[button->filterName()] = true;
        button->OnFilterToggled.Add({this, &PetScrollRect::OnFilterToggled});
    }
    // With no user yet the lists stay empty until Setup is called from outside.
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (user) Setup(DragonManager::GetDragonData(user->CurrentDragon));
}

void PetScrollRect::OnDestroy() {
    for (const Ref<PetFilterButton>& button : m_filterButtons)
        if (button) button->OnFilterToggled.Remove({this, &PetScrollRect::OnFilterToggled});
    for (const Ref<PetPill>& pill : m_petPillList)
        if (pill) pill->OnPillTapped.Remove({this, &PetScrollRect::OnPetPillTapped});
}

void PetScrollRect::OnEnable() {
    RecyclingScrollView::OnEnable();
    m_dirty = true;
}

void PetScrollRect::OnFrame() {
    if (!m_dirty) return;
    // Lowered before the work, so that a listener of OnFilterChanged that raises it again gets
    // another rebuild in the next frame.
    m_dirty = false;
    ApplyFilters();
}

// Refills every list for the given dragon and goes back to the "all" filter, whatever the player
// had chosen.
void PetScrollRect::Setup(const std::shared_ptr<IDragonData>& dragon) {
    // Empties the lists but keeps their names, which decide below which categories are filed.
    for (auto& [name, items] : m_filterData) items.clear();
    const bool showHidden = DebugSettings::showHiddenPets();
    for (const Definition& pet : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS)) {
        if (pet->GetAsBool("hidden") && !showHidden) continue;
        const ScrollRectItemData<PetPillData> item{{pet, dragon}, 0};
        m_filterData[std::string(ALL_FILTERS)].push_back(item);
        // A category without a button is listed under "all" only.
        if (const auto found = m_filterData.find(pet->Get("category")); found != m_filterData.end())
            found->second.push_back(item);
    }
    Sort();
    ResetFilters();
    m_dirty = true;
}

void PetScrollRect::Sort() {
    sm_filterOrder.clear();
    // A missing button leaves a gap in the numbers, which does no harm, as only their order
    // counts.
    for (int i = 0; i < std::ssize(m_filterButtons); ++i)
        if (m_filterButtons[i]) sm_filterOrder[m_filterButtons[i]->filterName()] = i;
    if (sm_rarityOrder.empty()) {
        sm_rarityOrder[Metagame::Reward::RarityToSku(Rarity::EPIC)] = 0;
        sm_rarityOrder[Metagame::Reward::RarityToSku(Rarity::RARE)] = 1;
        sm_rarityOrder[Metagame::Reward::RarityToSku(Rarity::COMMON)] = 2;
    }
    const Shared<PetCollection> pets = PetPill::petCollection();
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // A key that the order does not list gets the largest int and sorts last: a rare pet ranks 1,
    // one of an unlisted rarity ranks after common's 2.
    const auto rank = [](const std::map<std::string, int>& order, const std::string& key) {
        const auto found = order.find(key);
        return found == order.end() ? std::numeric_limits<int>::max() : found->second;
    };
    // Worked out once per pet: the sort compares each many times.
    struct Key {
        // Both hold the negated answer, because false orders before true: an owned pet on the
        // device gives {false, false} and comes ahead of an owned one still to download, {true,
        // false}.
        bool downloaded, owned;
        int rarity, category, order;
        // Compares the members in the order of their declaration, so moving a field changes the
        // sorting.
        auto operator<=>(const Key&) const = default;
    };
    std::map<std::string, Key> keys;
    for (const auto& item : m_filterData[std::string(ALL_FILTERS)]) {
        const Definition& pet = item.data.def;
        keys[pet->sku()] = {!assets.AreResourcesForPetAvailable(pet->sku()), !(pets && pets->IsPetUnlocked(pet->sku())),
                            rank(sm_rarityOrder, pet->Get("rarity")), rank(sm_filterOrder, pet->Get("category")),
                            pet->GetAsInt("order", 0)};
    }
    // Pets with equal keys keep the order of the definitions. Every item of a category is also in
    // "all", so its key was worked out above.
    for (auto& [name, items] : m_filterData)
        std::ranges::stable_sort(items, std::less{}, [&](const ScrollRectItemData<PetPillData>& item) {
            return keys[item.data.def->sku()];
        });
}

// Leaves m_dirty alone; Setup and OnFilterToggled raise it after calling this.
void PetScrollRect::ResetFilters() {
    for (auto& [name, active] : m_activeFilters) active = true;
    m_currentFilter = ALL_FILTERS;
}

// A choice of one: tapping a button selects its category alone, and tapping the same button again
// returns to "all". The toggle's own on or off state is not consulted.
void PetScrollRect::OnFilterToggled(PetFilterButton* button) {
    if (m_ignoreToggleEvents || !button) return;
    if (button->filterName() == m_currentFilter) {
        ResetFilters();
    } else {
        for (auto& [name, active] : m_activeFilters) active = name == button->filterName();
        m_currentFilter = button->filterName();
    }
    m_dirty = true;
}

void PetScrollRect::ApplyFilters() {
    // Setting a toggle can raise its change event, which would come back to OnFilterToggled and be
    // taken for a tap.
    m_ignoreToggleEvents = true;
    for (const Ref<PetFilterButton>& button : m_filterButtons)
        if (button && button->toggle()) button->toggle()->setIsOn(m_activeFilters[button->filterName()]);
    m_ignoreToggleEvents = false;
    // Listeners run before the view is filled, but filteredDefs() already gives them the new list.
    OnFilterChanged.Invoke(this);
    OptimizedScrollRect::Setup(m_pillPrefabs, filteredDefs());
    if (m_unlockingPet.empty()) AnimateVisiblePills();
}

// Searches only the current filter's list; a pet that is not in it changes nothing, not even a
// pending unlock.
void PetScrollRect::FocusOn(const std::string& sku, bool unlock) {
    const Items& items = filteredDefs();
    const auto found = std::ranges::find(items, sku, [](const auto& item) { return item.data.def->sku(); });
    if (found == items.end()) return;
    // Set before the scrolling starts, so that a focus that ends at once already finds it.
    if (unlock) m_unlockingPet = sku;
    RecyclingScrollView::FocusOn(static_cast<int>(found - items.begin()), true);
}

// May be called again for a pill already known; the check keeps its tap from being handled twice.
void PetScrollRect::OnPillCreated(PetPill* pill) {
    if (!pill ||
        std::ranges::find(m_petPillList, pill, [](const Ref<PetPill>& p) { return p.get(); }) != m_petPillList.end())
        return;
    pill->OnPillTapped.Add({this, &PetScrollRect::OnPetPillTapped});
    m_petPillList.emplace_back(pill);
}

void PetScrollRect::OnFocusFinished(PetPill* pill) {
    if (m_unlockingPet.empty()) return;
    // The focus ended without a pill, so there is nothing to animate and the unlock is dropped.
    if (!pill) {
        m_unlockingPet.clear();
        return;
    }
    // The focus ended on another pet: the unlock stays pending.
    if (!pill->def() || pill->def()->sku() != m_unlockingPet) return;
    pill->PrepareUnlockAnim();
    pill->LaunchUnlockAnim();
    m_unlockingPet.clear();
}

void PetScrollRect::OnFocusCanceled() {
    m_unlockingPet.clear();
}

// Brings the pill into view before passing the tap on, without asking for an unlock.
void PetScrollRect::OnPetPillTapped(PetPill* pill) {
    if (!pill || !pill->def()) return;
    FocusOn(pill->def()->sku(), false);
    OnPillTapped.Invoke(pill);
}

}  // namespace game
