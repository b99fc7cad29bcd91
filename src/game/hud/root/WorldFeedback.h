#pragma once

#include "engine/base/Gradient.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
class ParticleEmitter;
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class IEntity;
struct Reward;
enum class KillType;

/// The number of a score earned, coloured and sized by how big it is for the dragon that plays.
class ScoreFeedback : public Component {
    CLASS(ScoreFeedback, Component)

public:
    struct ScoreThreshold {
        RECORD(ScoreThreshold)
        int maxScore = 0;
        Gradient colorRange;
        Range fontScaleRange{1.f, 1.f};
    };

    const std::vector<ScoreThreshold>& thresholds() const { return m_thresholds; }
    void SetScore(int score);

private:
    void OnCreate() override;

    std::vector<ScoreThreshold> m_thresholds;
    Ref<Text> m_text;
    float m_baseFontSize = 0.f;
    float m_dragonScaleFactor = 1.f;
    bool m_dragonScaleCached = false;
};

/// A text of the HUD that stands over a point of the world, follows it as the camera moves, and plays once.
class WorldFeedbackController : public Component {
    CLASS(WorldFeedbackController, Component)

public:
    void Init(const std::string& text, Vec3 worldPosition);
    void Init(Vec3 worldPosition);
    void Spawn();
    void OnAnimFinished();

private:
    void OnCreate() override;
    void OnAfterFrame() override;
    void Place();

    float m_delay = 0.f;
    Ref<Animator> m_anim;
    Ref<Text> m_text;
    Ref<RectTransform> m_rect;
    Vec3 m_targetWorldPos;
    float m_delayTimer = -1.f;
    Ref<Camera> m_camera;
};

/// Shows, where things happen in the world, the score earned, the kill and escape lines and the flock bonuses. Its
/// texts are made once at start and reused, the least recently used first, so nothing is made while playing.
/// A burst of coins where a reward was earned, the more coins the more of them.
class CoinsFeedbackController : public Component {
    CLASS(CoinsFeedbackController, Component)

public:
    void Launch(Vec3 position, int amount);

private:
    void OnFrame() override;

    Range m_particleRange{3.f, 12.f};  // coins in the burst
    Range m_rewardRange{1.f, 50.f};    // coins of the reward
    std::string m_audio;
    Ref<ParticleEmitter> m_ps;
};

class WorldFeedbackSpawner : public Component, public IBroadcastListener {
    CLASS(WorldFeedbackSpawner, Component)

public:
    enum class ECacheTypes { Score, Coins, Kill, FlockBonus, Escaped, COUNT };
    static constexpr int OFFSETS_MAX = 40;

private:
    struct CacheItem {
        int64_t timeStamp = 0;
        Ref<SceneObject> object;
        Ref<WorldFeedbackController> controller;
        Ref<ScoreFeedback> score;
        Ref<CoinsFeedbackController> coins;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    void OnRewardApplied(const Reward& reward, Transform* source);
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void OnFlockEaten(Transform* source, IEntity* last, const Reward& reward);
    void OnStarCombo(Transform* source, IEntity* last, const Reward& reward);
    void OnEntityEscaped(Transform* prey);
    void BuildCache(ECacheTypes type, const std::string& path, const Ref<SceneObject>& container, int size);
    CacheItem* Take(ECacheTypes type);
    void ShowText(ECacheTypes type, const std::string& text, Vec3 position);
    void Clear();

    // Paths of the templates.
    std::string m_scoreFeedbackTemplate;
    std::string m_coinsFeedbackTemplate;
    std::string m_killFeedbackTemplate;
    std::string m_flockBonusFeedbackTemplate;
    std::string m_escapedFeedbackTemplate;
    Ref<SceneObject> m_scoreFeedbackContainer;
    Ref<SceneObject> m_killFeedbackContainer;
    Ref<SceneObject> m_escapeFeedbackContainer;
    int m_scoreFeedbackMax = 15;
    int m_coinsFeedbackMax = 5;
    int m_killFeedbackMax = 5;
    int m_flockBonusFeedbackMax = 2;
    int m_escapedFeedbackMax = 2;
    bool m_particlesFeedbackEnabled = true;

    std::vector<Vec3> m_offsets;
    std::deque<Ref<WorldFeedbackController>> m_feedbacksQueue;
    std::array<std::vector<CacheItem>, static_cast<size_t>(ECacheTypes::COUNT)> m_caches;
    double m_cacheWatchStart = 0;
};

}  // namespace game
