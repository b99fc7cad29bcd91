#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Text;
}

namespace game {

/// A short message that pops up, floats away and destroys itself, in real time. It replaces one of the same name under
/// the same parent. The text is shown as it is given. With no parent, nothing is made and the result is none.
class UIFeedbackText : public Component {
    CLASS(UIFeedbackText, Component)

public:
    static constexpr std::string_view DEFAULT_TEMPLATE_PATH = "UI/Common/PF_UIFeedbackText";
    static constexpr std::string_view DEFAULT_NAME = "UIFeedbackText";

    /// `viewportPos` is in fractions of the canvas that `parent` is on.
    static Ptr<UIFeedbackText> CreateAndLaunch(std::string_view text, Vec2 viewportPos, RectTransform* parent,
                                               std::string_view name = DEFAULT_NAME,
                                               std::string_view templatePath = {});
    /// `offset` is in the space of `anchor`.
    static Ptr<UIFeedbackText> CreateAndLaunch(std::string_view text, const RectTransform* anchor, Vec2 offset,
                                               RectTransform* parent, std::string_view name = DEFAULT_NAME,
                                               std::string_view templatePath = {});
    static Ptr<UIFeedbackText> CreateAndLaunchLocal(std::string_view text, Vec3 localPos, RectTransform* parent,
                                                    std::string_view name = DEFAULT_NAME,
                                                    std::string_view templatePath = {});

    float duration() const { return m_duration; }
    /// Starts the animation again.
    void setDuration(float seconds);
    Tween sequence() const { return m_sequence; }
    Ptr<Text> text() const;

    void GenerateSequence(bool autoPlay);
    void ClearSequence() { m_sequence.Kill(); }

private:
    struct TweenValues {
        float alpha = 1.f;
        Vec3 localScale = Vec3::one;
        Vec3 localPosition;
    };

    float m_duration = 2.f;

    Tween m_sequence;
    std::optional<TweenValues> m_originalValues;
};

/// Lets a button show a fixed feedback text.
class UIFeedbackTextTrigger : public Component {
    CLASS(UIFeedbackTextTrigger, Component)

public:
    void Show();

private:
    std::string m_text;
    Vec2 m_position{0.5f, 0.5f};
    Ref<RectTransform> m_parent;
    std::string m_name{UIFeedbackText::DEFAULT_NAME};
    std::string m_templatePath;
};

}  // namespace game
