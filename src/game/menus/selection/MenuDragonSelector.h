#pragma once

#include "game/ui/widgets/UISelectorTemplate.h"

namespace game {

class IDragonData;
class ScrollRectSnapPoint;

/// The selector over every dragon of the roster, in menu order. A swipe, a button or a call selects one, and the whole
/// menu hears of it through MENU_DRAGON_SELECTED.
class MenuDragonSelector : public UISelectorTemplate<Shared<IDragonData>>, public IPointerClickHandler {
    CLASS(MenuDragonSelector, UISelectorBase)

public:
    /// Nothing for a sku outside the roster, or a dragon that cannot be selected.
    void SetSelectedDragon(std::string_view sku);
    void OnSelectedDragonChanged(Shared<IDragonData> oldDragon, Shared<IDragonData> newDragon);
    /// For a snapping scroll list of previews: the dragon of the preview below the point.
    void OnScrollSelectedDragonChanged(ScrollRectSnapPoint* newSelectedPoint);

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
