#pragma once

#include "game/menus/navigation/NavigationScreen.h"

namespace game {

class IDragonData;

/// A row of tabs over the roster, one per classic tier and a last one for the special dragons: the tab of the selected
/// dragon stands out, and a tap goes to the first dragon of its tier.
class MenuDragonPaginator : public TabSystem {
    CLASS(MenuDragonPaginator, TabSystem)

public:
    static constexpr int SPECIAL_TAB = 6;  // after the classic tiers TIER_0 to TIER_5

    void OnTierButtonClick(int tier);
    void OnSpecialDragonsClick();
    void OnDragonSelected(const std::string& sku);
    void OnDragonTeased(const std::shared_ptr<IDragonData>& data);
    void Initialize();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The tab of a dragon, without animation.
    void SelectTabOf(const IDragonData& dragon);

    Ref<Tab> m_dummyTab;
    bool m_started = false;
};

}  // namespace game
