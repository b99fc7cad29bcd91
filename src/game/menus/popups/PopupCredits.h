#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class PopupController;

/// The credits, rolling from top to bottom over an emptied menu, which close a moment after their end.
class PopupCredits : public Component {
    CLASS(PopupCredits, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupCredits";
    static constexpr std::string_view SOURCE_PATH = "UI/Popups/Menu/credits";

    struct TextStyle {
        RECORD(TextStyle)

        std::string name;
        float size = 50.f;
        Color color = Color::white;
        bool titleFont = false;
    };

    /// The text file with its text ids put in the current language and its styles made tags.
    static std::string BuildText(std::string_view source, std::span<const TextStyle> styles);
    void CreateTween();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnOpenPreAnimation();
    void OnOpenPostAnimation() { CreateTween(); }
    void OnClosePreAnimation();

    Ref<ScrollView> m_scroll;
    Ref<Text> m_text;
    float m_scrollSpeed = 150.f;       // content units a second
    float m_inertiaThreshold = 100.f;  // of the scroll's speed
    float m_finalPause = 3.f;          // seconds
    std::vector<TextStyle> m_styles;

    Tween m_tween;
    std::vector<Ref<PopupController>> m_popupsToRestore;
    bool m_autoClosePending = false;
    float m_autoCloseTimer = -1.f;
};

}  // namespace game
