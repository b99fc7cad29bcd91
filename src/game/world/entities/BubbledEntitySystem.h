#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class IEntity;
class ParticleHandler;

/// Holds creatures in bubbles for a while, as a pet power asks: it puts each body in its bubbled state, grows a bubble
/// round it, and when the time is up shrinks the bubble away and frees it. A creature that dies meanwhile is dropped.
class BubbledEntitySystem : public Singleton<BubbledEntitySystem>, public IBroadcastListener {
public:
    static constexpr std::string_view BUBBLE_PARTICLE = "FX_BubbleNPC";
    static constexpr std::string_view SPLASH_PARTICLE = "FX_BubbleSplashNPC";

    /// For `time` seconds. Only a body that is neither bubbled, dying nor freezing is taken.
    static void AddEntity(IEntity* entity, float time);
    /// It is gone: the next tick lets it out of its bubble.
    static void RemoveEntity(IEntity* entity);

    /// Once a frame in a run.
    void Update();
    int bubbledCount() const { return static_cast<int>(m_active.size()); }
    int endingCount() const { return static_cast<int>(m_ending.size()); }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct Bubble {
        Ref<IEntity> entity;
        Ref<SceneObject> bubble;  // may be none
        float timer = 0.f;        // seconds left; for an ending one, unused
        float scale = 1.f;        // full size, or the size when it began to shrink
        float speed = 1.f;
        float progress = 0.f;  // 0..1, of growing or of shrinking
    };

    void OnCreateInstance() override;
    void EnqueueEntity(IEntity* entity, float time);
    void Load();
    void Unload();
    void StartActive(IEntity& entity, float time);
    void StartEnd(Bubble bubble);
    void UpdateActive(float dt);
    void UpdateEnding(float dt);
    static Vec3 CentreOf(IEntity& entity, float* diameter = nullptr);

    std::vector<Ref<IEntity>> m_deadEntities;
    std::vector<std::pair<Ref<IEntity>, float>> m_queue;
    /// Newest first.
    std::vector<Bubble> m_active;
    std::vector<Bubble> m_ending;
    Shared<ParticleHandler> m_bubbleHandler;
    Shared<ParticleHandler> m_splashHandler;
    bool m_loaded = false;
};

}  // namespace game
