/*
 * Moves a selected index through a list by direct choice, by steps or by swipes, and reports the
 * change if events are on. The items themselves are reached through virtual calls.
 */
#include "game/ui/widgets/UISelectorTemplate.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(UISelectorBase, m_loop, m_minDragDistance, m_enableEvents, SelectNextItem, SelectPreviousItem)

void UISelectorBase::SelectItem(int index) {
    if (index >= 0 && index < itemCount() && CanSelect(index)) SelectItemInternal(index, false);
}

void UISelectorBase::Step(int direction) {
    const int count = itemCount();
    bool looped = false;
    int index = m_selectedIdx;
    // One round at most, so the search ends even if all items refuse. With 4 items and looping on,
    // a step forward from 3 gives 4, which becomes 0 and counts as looped.
    for (int tried = 0; tried < count; ++tried) {
        index += direction;
        if (index < 0 || index >= count) {
            if (!m_loop) return;
            index = direction > 0 ? 0 : count - 1;
            looped = true;
        }
        if (CanSelect(index)) return SelectItemInternal(index, looped);
    }
}

void UISelectorBase::SelectItemInternal(int index, bool looped) {
    if (!enabled() || itemCount() == 0) return;
    index = std::clamp(index, 0, itemCount() - 1);
    const int previous = std::exchange(m_selectedIdx, index);
    if (!m_enableEvents) return;
    AnnounceItems(previous, index);
    OnSelectionIndexChanged.Invoke(previous, index, looped);
}

void UISelectorBase::OnDrag(PointerEvent& event) {
    const float swiped = event.position.x - event.pressPosition.x;
    if (m_dragProcessed || std::abs(swiped) <= m_minDragDistance) return;
    // One drag makes one step, however far it goes on. A swipe to the left selects the next item.
    m_dragProcessed = true;
    Step(swiped > 0.f ? -1 : 1);
}

}  // namespace game
