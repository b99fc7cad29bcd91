#pragma once

#include "engine/scene/Component.h"

namespace game {

class DragonMotion;

/// A loose part of a dragon's model (a tail, a whisker, an ornament) as a spring chain: each bone trails behind the
/// one before it and swings back toward its rest direction.
class DragonPartFollow : public Component {
    CLASS(DragonPartFollow, Component)

public:
    /// The longest frame that the springs take in one step.
    static constexpr float MAX_STEP = 1.f / 15;

    struct PartInfo {
        Vec3 m_previousPos;
        Vec3 m_direction;  // at rest, in the part's own axes
        float m_distance = 0.f;
    };

    float springSpeed = 1.f;
    bool disableOnResults() const { return m_disableOnResults; }
    int numParts() const { return m_numParts; }
    Ptr<Transform> part(int i) const { return m_parts[static_cast<size_t>(i)].get(); }
    /// The blend of one step toward the rest direction, 0..1.
    static float SpringBlend(float deltaTime, float springSpeed);

private:
    void OnStart() override;
    void OnAfterFrame() override;
    void Setup();

    Ref<Transform> m_root;
    std::vector<std::string> m_partsNames;
    Vec3 m_upDir{0.f, 1.f, 0.f};  // Euler degrees after aiming
    bool m_disableOnResults = false;
    bool m_useLocalTransforms = false;
    Ref<Transform> m_rootLocalReference;

    int m_numParts = 0;
    std::vector<PartInfo> m_partInfos;
    std::vector<Ref<Transform>> m_parts;
    float m_startScale = 1.f;
    Vec3 m_parentPos;
    /// The number of names the chain was set up for: a name with no bone leaves no link, yet needs no new set-up.
    size_t m_setupNames = 0;
};

/// A chain whose bones are searched under another root and written back in an order of their own, all at once after
/// every link has been worked out from where the link before it was in the last frame.
class DragonPartFollowExtended : public Component {
    CLASS(DragonPartFollowExtended, Component)

public:
    struct PartInfo {
        Vec3 m_previousPos;  // world
        Vec3 m_direction;    // at rest, in the axes of the link before
        float m_distance = 0.f;
        Ref<Transform> m_follow;
        Ref<Transform> m_part;
        Quat m_rotation;
    };

    float springSpeed = 1.f;
    int numParts() const { return m_numParts; }
    const std::vector<PartInfo>& partInfos() const { return m_partInfos; }

private:
    void OnStart() override;
    void OnAfterFrame() override;
    void Setup();

    Ref<Transform> m_root;
    Ref<Transform> m_searchRoot;
    std::vector<std::string> m_partsNames;
    std::vector<std::string> m_partNamesAsignOrder;
    Vec3 m_upDir{0.f, 1.f, 0.f};  // Euler degrees after aiming

    int m_numParts = 0;
    std::vector<PartInfo> m_partInfos;
    /// The same records by their place in `m_partNamesAsignOrder`; none for a name left out of it.
    std::vector<std::optional<size_t>> m_partInfosAssignOrder;
    float m_startScale = 1.f;
    size_t m_setupNames = 0;
};

/// Softens every chain under it while the player dragon is under water.
class DragonPartFollowController : public Component {
    CLASS(DragonPartFollowController, Component)

public:
    static constexpr float TRANSFORM_SPEED = 0.75f;

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Ref<DragonPartFollow>> m_parts;
    std::vector<float> m_originalSprings;
    Ref<DragonMotion> m_playerMotion;
};

}  // namespace game
