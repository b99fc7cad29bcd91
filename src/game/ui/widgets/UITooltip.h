#pragma once

#include "engine/ui/UiComponent.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// A small panel that explains something, with an arrow that points at it. Any of its parts may be missing.
class UITooltip : public UiComponent {
    CLASS(UITooltip, UiComponent)

public:
    /// The axis along which the arrow slides.
    enum class ArrowDirection { HORIZONTAL, VERTICAL };

    /// Puts it at `anchor` and shows it, from wherever its transition has got to.
    static void PlaceAndShowTooltip(UITooltip* tooltip, RectTransform* anchor, Vec2 offset, bool renderOnTop,
                                    bool checkScreenBounds);

    ArrowDirection arrowDir() const { return m_arrowDir; }
    Ptr<ShowHideAnimator> animator() const { return GetComponent<ShowHideAnimator>(); }

    /// What is empty or none is hidden.
    virtual void Init(std::string_view title, std::string_view text, std::shared_ptr<Sprite> icon);
    void Init(std::string_view title, std::string_view text, std::string_view iconPath);
    void InitWithText(std::string_view title, std::string_view text);

    /// Along its edge, 0..1.
    void SetArrowOffset(float offset);
    /// A further shift, in canvas units.
    void CorrectArrowOffset(float offset);
    /// Makes it the last child of its canvas.
    void MoveOnTop();
    /// May be none.
    Ptr<Text> titleText() const { return m_titleText; }

protected:
    void OnCreate() override;

    Ref<RectTransform> m_arrow;
    ArrowDirection m_arrowDir = ArrowDirection::HORIZONTAL;
    Ref<Text> m_titleText;
    Ref<Text> m_messageText;
    Ref<Image> m_icon;

private:
    Axis arrowAxis() const { return m_arrowDir == ArrowDirection::HORIZONTAL ? Axis::Horizontal : Axis::Vertical; }
    void Place(const RectTransform& anchor, Vec2 offset, bool checkScreenBounds);

    bool m_startHidden = true;

    float m_arrowOffset = 0.5f;
    float m_arrowOffsetCorrection = 0.f;
};

/// A tooltip that can open to any side of its anchor.
class UITooltipMultidirectional : public UITooltip {
    CLASS(UITooltipMultidirectional, UITooltip)

public:
    enum class ShowDirection { LEFT, RIGHT, UP, DOWN };
    enum class BestDirectionOptions { ALL_DIRECTIONS, HORIZONTAL_ONLY, VERTICAL_ONLY };

    /// The side of that point with the most room.
    ShowDirection CalculateBestDirection(Vec3 worldPosition, BestDirectionOptions options) const;
    void SetupDirection(ShowDirection direction);

private:
    Ref<RectTransform> m_arrowLeft;
    Ref<RectTransform> m_arrowRight;
    Ref<RectTransform> m_arrowTop;
    Ref<RectTransform> m_arrowBottom;
};

}  // namespace game
