#pragma once

#include "engine/base/Event.h"
#include "engine/ui/events/PointerEvent.h"

namespace game {

class IUISelectorItem {
public:
    virtual bool CanBeSelected() const = 0;

protected:
    ~IUISelectorItem() = default;
};

/// The part of `UISelectorTemplate` that does not depend on its items.
class UISelectorBase : public Component, public IDragHandler {
    CLASS(UISelectorBase, Component)

public:
    int selectedIdx() const { return m_selectedIdx; }
    void setSelectedIdx(int index) { SelectItem(index); }
    /// While off, the selection changes silently.
    bool enableEvents() const { return m_enableEvents; }
    void setEnableEvents(bool enable) { m_enableEvents = enable; }

    /// Does nothing for an item that refuses, or that is not there.
    void SelectItem(int index);
    /// These pass over the items that refuse.
    void SelectNextItem() { Step(1); }
    void SelectPreviousItem() { Step(-1); }

    void OnBeginDrag(PointerEvent&) override { m_dragProcessed = false; }
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent&) override { m_dragProcessed = false; }

    /// The previous index, the new one, and whether it went round the end.
    Event<int, int, bool> OnSelectionIndexChanged;

protected:
    virtual void SelectItemInternal(int index, bool looped);

    bool m_loop = false;
    int m_selectedIdx = 0;

private:
    virtual int itemCount() const = 0;
    virtual bool CanSelect(int index) const = 0;
    virtual void AnnounceItems(int previousIndex, int index) = 0;
    void Step(int direction);

    float m_minDragDistance = 50.f;  // pixels
    bool m_enableEvents = false;

    bool m_dragProcessed = false;
};

/// Steps through a list by buttons or swipes. It shows nothing itself. `T` points to something with `CanBeSelected`.
template <class T>
class UISelectorTemplate : public UISelectorBase {
public:
    using UISelectorBase::SelectItem;

    const std::vector<T>& items() const { return m_items; }
    /// None when out of range.
    T GetItem(int index) const { return index >= 0 && index < itemCount() ? m_items[index] : T(); }
    T selectedItem() const { return GetItem(m_selectedIdx); }

    /// Selects the first.
    void Init(std::vector<T> items) {
        m_items = std::move(items);
        SelectItem(0);
    }
    void SelectItem(const T& item) { SelectItem(static_cast<int>(std::ranges::find(m_items, item) - m_items.begin())); }

    /// The previous item and the new one.
    Event<T, T> OnSelectionChanged;

protected:
    std::vector<T> m_items;

private:
    int itemCount() const final { return static_cast<int>(m_items.size()); }
    bool CanSelect(int index) const final { return m_items[index]->CanBeSelected(); }
    void AnnounceItems(int previousIndex, int index) final {
        OnSelectionChanged.Invoke(GetItem(previousIndex), GetItem(index));
    }
};

}  // namespace game
