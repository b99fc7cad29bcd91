#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class Renderer;
}

namespace game {

enum class DragonType;

/// The menu's backdrop by the kind of dragon chosen: with a special dragon the clouds take another tint and a moon
/// slides into the sky, and both go back for a classic one or when the dragons are left. The play screen shows the fog
/// of the kind of dragon that is to fly.
class SpecialBackgrounds : public Component {
    CLASS(SpecialBackgrounds, Component)

public:
    static constexpr std::string_view CLOUDS_COLOR_PROPERTY = "_Tint";
    static constexpr std::string_view MOON_OFFSET_PROPERTY = "_MoonOffset";

    bool showingSpecial() const { return m_showingSpecial; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& sku);
    void OnTransitionStart(MenuScreen from, MenuScreen to);
    void SetDragonType(DragonType type, bool instant);
    void ShowSpecial(bool instant);
    void HideSpecial(bool instant);
    void SetCloudsColor(Color color);
    void SetMoonOffset(Vec4 offset);
    Routine CloudsTo(Color target);
    Routine MoonFromTo(Vec4 start, Vec4 end);

    Ref<SceneObject> m_initialFog;
    Ref<SceneObject> m_initialSpecialFog;
    bool m_showingSpecial = false;
    Color m_cloudsColor{0.5f, 0.5f, 0.5f, 1.f};
    Color m_initialColor = Color::white;
    std::vector<Ref<Renderer>> m_clouds;
    Ref<Renderer> m_background;
    float m_transitionDuration = 0.25f;  // seconds
    Vec4 m_showMoonPosition;
    Vec4 m_hideMoonPosition;
};

}  // namespace game
