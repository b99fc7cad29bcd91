/*
 * Declares the pets list and the buttons that filter it. A button reports itself through
 * OnFilterToggled, and the list uses its filter name as the key for the vector to show. The same
 * name is matched with a pet's category and gives the category's place in the sorting.
 */
#pragma once

#include "game/menus/pets/PetPill.h"
#include "game/ui/fx/UIColorFX.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

/// A toggle that narrows the pets list to one category.
class PetFilterButton : public UiComponent {
    CLASS(PetFilterButton, UiComponent)

public:
    const std::string& filterName() const { return m_filterName; }
    // Call it before the list's OnCreate, which registers a list under the name held at that time.
    void setFilterName(std::string name) { m_filterName = std::move(name); }
    Ptr<Toggle> toggle();

    void RefreshVisuals();

    Event<PetFilterButton*> OnFilterToggled;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnToggled(bool on);

    std::string m_filterName;
    Ref<Toggle> m_toggle;
    Ref<UIColorFX> m_iconColorFX;
    UIColorFX::Setup m_enabledFX;
    UIColorFX::Setup m_disabledFX{Color::white, Color::clear, 0.4f, -0.25f, -0.25f, -0.25f};
};

/// Every pet of the game, in one scrolling list, with a list already sorted for each filter: downloaded before not,
/// owned before not, then by rarity, category and the rules' order.
class PetScrollRect : public OptimizedScrollRect<PetPill, PetPillData> {
    CLASS(PetScrollRect, OptimizedScrollRect<PetPill, PetPillData>)

public:
    static constexpr std::string_view ALL_FILTERS = "all";
    using Items = std::vector<ScrollRectItemData<PetPillData>>;

    const std::string& currentFilter() const { return m_currentFilter; }
    // Throws if the current filter has no list; OnCreate makes one for "all" and for each button.
    // The next Setup refills the vector behind the reference.
    const Items& filteredDefs() const { return m_filterData.at(m_currentFilter); }
    const std::vector<Ref<PetPill>>& petPillList() const { return m_petPillList; }
    const std::vector<Ref<PetFilterButton>>& filterButtons() const { return m_filterButtons; }

    void Setup(const std::shared_ptr<IDragonData>& dragon);
    void FocusOn(const std::string& sku, bool unlock);
    void ResetFilters();

    // Raised at each rebuild, so also after Setup or enabling, not only when the filter differs.
    Event<PetScrollRect*> OnFilterChanged;
    Event<PetPill*> OnPillTapped;

protected:
    void OnPillCreated(PetPill* pill) override;
    void OnFocusFinished(PetPill* pill) override;
    void OnFocusCanceled() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Sort();
    void OnFilterToggled(PetFilterButton* button);
    void OnPetPillTapped(PetPill* pill);
    void ApplyFilters();

    std::vector<Ref<SceneObject>> m_pillPrefabs;
    std::vector<Ref<PetFilterButton>> m_filterButtons;
    bool m_dirty = false;
    bool m_ignoreToggleEvents = false;
    // The pet whose unlock animation waits for the focus to end; empty when none does.
    std::string m_unlockingPet;
    std::string m_currentFilter{ALL_FILTERS};
    // Drives only the look of the toggles; the list shown follows m_currentFilter.
    std::map<std::string, bool> m_activeFilters;
    std::map<std::string, Items> m_filterData;
    std::vector<Ref<PetPill>> m_petPillList;

    // Shared by all lists, but refilled from a list's own buttons each time that it sorts.
    static inline std::map<std::string, int> sm_filterOrder;
    static inline std::map<std::string, int> sm_rarityOrder;
};

}  // namespace game
