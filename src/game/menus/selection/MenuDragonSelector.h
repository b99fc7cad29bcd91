#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/ui/widgets/UISelectorTemplate.h"

namespace engine {
class Text;
}  // namespace engine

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

/// On the roster, while it shows a dragon that cannot be played yet: the way back to the dragon that the player flies,
/// by its name.
class MenuBackToOwnDragon : public Component, public IBroadcastListener {
    CLASS(MenuBackToOwnDragon, Component)

public:
    void OnClick();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) override;
    void OnDragonSelected(const std::string&) { Refresh(); }
    void Refresh();

    Ref<Text> m_label;
};

}  // namespace game
