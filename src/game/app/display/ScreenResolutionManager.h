#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

/// A service of the framework that this game does not start: it lowers the resolution of large, dense screens, and
/// adapts to very wide ones. Sizes are in pixels.
class ScreenResolutionManager : public Component {
    CLASS(ScreenResolutionManager, Component)

public:
    struct ScreenResolutionConfig {
        /// The diagonal from which the high reference applies.
        float m_fScreenFullReferenceResolutionAtInches = 0.f;
        /// Is widened on a 2:1 screen and on one with a cutout.
        Vec2 m_kScreenReferenceGameResolution;
        Vec2 m_kScreenReferenceLowResolution;
        Vec2 m_kScreenReferenceHighResolution;
    };

    class ScreenResolutionListener : public Trackable {
    public:
        virtual void onNativeResolutionChanged(Vec2 size) = 0;
        virtual void onGameReferenceResolutionChanged(Vec2 size) = 0;
    };

    static Ptr<ScreenResolutionManager> SharedInstance();

    void Initialise(const ScreenResolutionConfig& config);
    void SetListener(ScreenResolutionListener* listener) { m_listener = listener; }

    /// As it was at `Initialise`.
    Vec2 GetRealScreenSize() const { return m_realScreenSize; }
    /// As it was last set.
    Vec2 GetNativeScreenResolution() const { return m_nativeResolution; }
    float ARMultiplier() const { return m_nativeResolution.x / m_realScreenSize.x; }
    bool GetDeviceHasHomeIndicator() const { return m_hasHomeIndicator; }

    /// The diagonal; none when the screen does not tell its density.
    static std::optional<float> GetScreenInches();
    /// The long side over the short one.
    static float GetDeviceAspectRatio();
    // Exactly one of these holds.
    static bool GetIsDevice_2_1();
    static bool GetIsDevice_4_3();
    static bool GetIsDevice_16_9() { return !GetIsDevice_2_1() && !GetIsDevice_4_3(); }

    /// The size at which the world is drawn. The window keeps its own.
    void SetNativeResolution(int width, int height, bool swap);
    void ChangeResolutionToInchExpected();
    /// Widens it on a 2:1 screen. It may be none.
    void SetCustomContainerSize(RectTransform* container, bool avoidHeight) const;

private:
    void WidenReferenceResolution();

    Ref<ScreenResolutionListener> m_listener;
    ScreenResolutionConfig m_config;
    Vec2 m_realScreenSize;
    Vec2 m_nativeResolution;
    bool m_hasHomeIndicator = false;
};

}  // namespace game
