#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class MapCamera;

/// A picture of its parent on the level map, drawn by the map camera alone. It keeps its own size whatever its
/// object's scale and, with zoom compensation, whatever the map's zoom; chests, eggs and letters show only while the
/// map is unlocked.
class MapMarker : public Component, public IBroadcastListener {
    CLASS(MapMarker, Component)

public:
    enum class Type { CHEST, EGG, LETTER, DECO, DRAGON };

    Type type() const { return m_type; }
    bool showMarker() const { return m_showMarker; }
    void setShowMarker(bool show) {
        m_showMarker = show;
        UpdateMarker();
    }
    bool cnVideoChest = false;

    virtual void UpdateMarker();
    /// Whether the marker should be on show now, by its type and the map's lock.
    bool ShouldShow() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    virtual Transform& GetMarkerTransform() { return transform(); }
    /// The marked object; the marker's own transform without a parent.
    virtual Transform& GetReferenceTransform();
    virtual void UpdatePosition();
    virtual void UpdateScale();
    virtual void UpdateRotation();

    Type m_type = Type::DECO;
    std::string m_templatePath;
    bool m_rotateWithObject = true;
    bool m_zoomCompensation = true;
    bool m_showMarker = true;
    Vec3 m_originalScale{1.f, 1.f, 1.f};
    float m_zoomScaleFactor = 1.f;
};

/// Where the dragon is on the map. Scrolled out of view, it keeps an icon at the edge of the map with an arrow towards
/// the dragon, and a tap on the icon brings the map back to it.
class DragonMapMarker : public Component {
    CLASS(DragonMapMarker, Component)

public:
    bool iconShown() const;

private:
    void OnAfterFrame() override;

    Ref<Transform> m_iconRoot;
    Ref<Transform> m_arrowPivot;
    Bounds m_bounds = Bounds::FromSize(Vec3(), Vec3(10.f, 10.f, 1.f));  // the icon's extent, in the marker's space
    float m_scrollToDragonSpeed = 0.75f;
    float m_arrowSqrDistanceThreshold = 700.f;  // squared world units between the dragon and the icon
    Ref<MapCamera> m_mapCamera;
};

}  // namespace game
