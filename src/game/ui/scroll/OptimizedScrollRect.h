#pragma once

#include "engine/ui/controls/ScrollView.h"

namespace game {

/// The margins of a recycling list, and the room after each item.
struct Padding {
    RECORD(Padding)

    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
    float spacing = 0.f;
};

/// The part of `ScrollRectItem` that does not depend on its record.
class ScrollRectItemBase : public UiComponent {
    CLASS(ScrollRectItemBase, UiComponent)

public:
    /// Plays its appearance; `index` is its rank among the views on show.
    virtual void Animate(int index) = 0;
    void ComputeSize() { size = rectTransform().size(); }
    void SetPosition(Vec2 position) { rectTransform().setAnchoredPosition(position); }

    Vec2 size;
    int pillType = 0;
};

/// Base of the views of a recycling list. Its template is anchored at the centre.
template <class T>
class ScrollRectItem : public ScrollRectItemBase {
public:
    virtual void InitWithData(const T& data) = 0;
};

template <class T>
struct ScrollRectItemData {
    T data{};
    int pillType = 0;  ///< which of the list's templates shows it
};

/// The part of `OptimizedScrollRect` that does not depend on its types. Its content has no layout, and hangs from the
/// top edge of the viewport, or in a row from its left edge.
class RecyclingScrollView : public ScrollView {
    CLASS(RecyclingScrollView, ScrollView)

public:
    /// Brings an item to the middle, as far as the list's ends allow.
    void FocusOn(int index, bool animate);
    /// As `FocusOn`, then as little further as leaves no item cut through at the leading edge, and where the whole
    /// items that fit leave room, none at the trailing edge either: the list opens on whole rows, the item still
    /// wholly in view. Where no such place keeps it in view, as `FocusOn`.
    void FocusOnWhole(int index, bool animate);
    void AnimateVisiblePills();
    void ShowPillsFrom(int firstItemIndex);

    // From the middle of the content.
    Vec2 GetPillPosition(int index) const;
    float Top() const { return m_containerSize.y / 2 - m_padding.top; }
    float Bottom() const { return m_containerSize.y / 2 - (viewport().size().y - m_padding.bottom); }
    float Left() const { return m_padding.left - m_containerSize.x / 2; }
    float Right() const { return viewport().size().x - m_padding.right - m_containerSize.x / 2; }

    void OnBeginDrag(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

    void Arrange(std::vector<Ref<SceneObject>> templates, const std::vector<int>& pillTypes);
    /// Destroys every view.
    void ClearViews();
    int itemCount() const { return static_cast<int>(m_items.size()); }

    virtual void OnShowPillsFrom(int firstIndex) {}
    virtual void OnScrollMoved() {}
    virtual void OnFocusCanceled() {}

    Padding m_padding;

private:
    struct Item {
        int pillType = 0;
        float center = 0.f;  // from the content's leading edge
    };
    struct Kind {
        Ref<SceneObject> source;
        Vec2 size;
        std::vector<Ref<ScrollRectItemBase>> pool;
    };

    virtual void Fill(ScrollRectItemBase& view, int index) = 0;
    virtual void OnViewCreated(ScrollRectItemBase& view) = 0;
    virtual void OnFocusReached(ScrollRectItemBase* view) = 0;

    Axis axis() const { return horizontal() ? Axis::Horizontal : Axis::Vertical; }
    float LengthOf(const Item& item) const { return Along(m_kinds[item.pillType].size, axis()); }
    /// Of its centre, from the viewport's leading edge.
    float DistanceOf(const Item& item) const;
    void ShowPillsInView();
    void OnScrolled(Vec2);
    void CreatePillOfType(int type);
    /// All but those of the items from `first` up to `end`.
    void ReturnPillsToPools(int first = 0, int end = 0);
    void FinishFocus();
    void Focus(int index, bool animate, bool whole);
    /// Near `scrolled`, how far to scroll so that no item is cut at the leading edge and `index` is wholly in view.
    std::optional<float> WholeScroll(float scrolled, float travel, int index) const;

    float m_autoScrollTime = 0.75f;

    std::vector<Kind> m_kinds;
    std::vector<Item> m_items;
    std::map<int, Ref<ScrollRectItemBase>> m_shown;  // by item
    Vec2 m_containerSize;
    Vec2 m_viewportSize;
    std::optional<int> m_focusToPillIndex;
    Vec2 m_targetPosition;
    Vec2 m_autoScrollVelocity;
};

/// A long list that has views only for the items near the viewport, and reuses them as it scrolls.
///
///     class Ranking : public OptimizedScrollRect<RankingRow, Player> {
///         CLASS(Ranking, OptimizedScrollRect<RankingRow, Player>)
template <class View, class Record>
class OptimizedScrollRect : public RecyclingScrollView {
public:
    /// One template for each `pillType`. The list goes back to its start.
    void Setup(std::vector<Ref<SceneObject>> templates, std::vector<ScrollRectItemData<Record>> records) {
        m_itemData = std::move(records);
        std::vector<int> types;
        for (const auto& record : m_itemData) types.push_back(record.pillType);
        Arrange(std::move(templates), types);
    }

    void Clear() {
        ClearViews();
        m_itemData.clear();
    }

protected:
    virtual void OnPillCreated(View* pill) {}
    /// The view may be none.
    virtual void OnFocusFinished(View* pill) {}

    std::vector<ScrollRectItemData<Record>> m_itemData;

private:
    void Fill(ScrollRectItemBase& view, int index) final {
        dynamic_cast<View&>(view).InitWithData(m_itemData[index].data);
    }
    void OnViewCreated(ScrollRectItemBase& view) final { OnPillCreated(&dynamic_cast<View&>(view)); }
    void OnFocusReached(ScrollRectItemBase* view) final { OnFocusFinished(dynamic_cast<View*>(view)); }
};

}  // namespace game
