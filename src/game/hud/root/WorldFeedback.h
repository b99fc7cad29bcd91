#pragma once

#include <algorithm>
#include <span>

#include "engine/base/Gradient.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
class Canvas;
class ParticleEmitter;
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class IEntity;
class MenuPetLoader;
class PoolHandler;
struct Reward;
enum class KillType;

/// Where the parts of the given HUD panels that show are drawn, as rectangles in `within`'s own space: what the texts
/// over the world and the run's messages keep under.
std::vector<Rect> DrawnPanelParts(std::span<const Ref<SceneObject>> panels, const RectTransform& within);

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
    /// Finds its spot on the screen: where its point of the world is seen, or over the panels that stand under it
    /// there.
    void Locate();
    /// Puts it where it shows.
    void Place();
    /// What the stack reads of another text that shows: taken once as a text is placed, since none of it changes
    /// meanwhile, where reading it afresh for each pair in each round of the stack cost more the more texts showed.
    struct Other {
        bool met = false;  // it has started and is another: this one keeps clear of it
        Vec2 half;         // its HalfSize()
        float x = 0.f;     // where its spot stands across the screen
        float top = 0.f;   // where its words are drawn: Shown() + Rise()
        uint64_t order = 0;
    };
    /// One for each of `all`, in its order.
    std::vector<Other> Others(std::span<WorldFeedbackController* const> all) const;
    /// How far it is lifted over its spot so as not to print over a number that started before it where that one
    /// still shows: a line over the newest of those in its way, up while there is room under the HUD's band and the
    /// panels over it, and else a line under it, down from under them.
    float Stacked(std::span<const Other> others, Vec2 half, float rise) const;
    /// Half the width and height of its words, swollen as they come in, as shares of the screen's.
    Vec2 HalfSize() const;
    /// How far over or under the other it stands in a stack, as a share of the screen's height.
    static float Spacing(Vec2 half, const Other& other);
    /// Whether its words, half so large and drawn that high, would print over the other's.
    bool Meets(const Other& other, Vec2 half, float drawn) const;
    /// Whether, lifted so far, it is clear of every one that started before it, and with `younger` of every other.
    bool ClearOf(std::span<const Other> others, Vec2 half, float rise, float lift, bool younger) const;
    /// The highest its spot may stand on the screen, from 0 to 1, for its words to stay under the HUD's band and
    /// under the panels that hang lower in its column, as the goals do under the bars, and under those that reach
    /// higher than `at`, where it stands.
    float Ceiling(float at) const;
    /// The lowest its spot may stand on the screen, from 0 to 1, for its words to stay over the panels that stand low
    /// in its column, as the letters along the bottom.
    float Floor() const;
    /// Where it shows, from 0 to 1 up the screen, lifted so far.
    float Shown(float lift) const { return std::min(m_point.y + lift, m_ceiling); }
    float Shown() const { return Shown(m_lift); }

    /// How far its words have risen over its spot by now, as a share of the screen's height.
    float Rise() const;

    static constexpr float STACK_STEP = 0.06f;  // a line, as a share of the screen's height
    static constexpr float SWELL = 1.15f;       // how big its words grow as they come in
    static constexpr float MARGIN = 0.015f;     // kept between two texts' words, as a share of the screen

    float m_delay = 0.f;
    float m_headroom = 0.f;  // canvas units kept free over its spot: the HUD's band and the rise of its words
    float m_rise = 0.f;      // canvas units kept free over its spot under a panel: the rise of its words
    float m_ease = 8.f;      // how fast it moves to a new place in the stack or under a panel, a share a second
    Ref<Animator> m_anim;
    Ref<Text> m_text;
    Ref<RectTransform> m_rect;
    Vec3 m_targetWorldPos;
    float m_delayTimer = -1.f;
    bool m_started = true;  // its animation has been told to start since it was spawned
    Ref<Camera> m_camera;
    Vec2 m_point;  // where it stands on the screen, from 0 to 1
    float m_lift = 0.f;
    float m_ceiling = 1.f;
    uint64_t m_order = 0;  // when it started, among all of them: a text keeps clear of those that started before it

    static inline uint64_t s_started = 0;
};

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

/// Shows, where things happen in the world, the score earned, a burst of coins, the kill and escape lines and the
/// flock bonuses; plays the gems' own pick-up and the crumbs that fly to the cake. Its texts and bursts are taken from
/// their pools once, at start, and reused, the least recently used first, so nothing is made while playing.
class WorldFeedbackSpawner : public Component, public IBroadcastListener {
    CLASS(WorldFeedbackSpawner, Component)

public:
    enum class ECacheTypes { Score, Coins, Kill, FlockBonus, Escaped, COUNT };
    static constexpr int OFFSETS_MAX = 40;
    static constexpr int PC_POOL_SIZE = 2;

    /// What the panels that its texts keep under draw now, each part as a share of its own area, from its bottom left.
    const std::vector<Rect>& Panels();
    /// What the panels that its texts keep over draw now, in the same way.
    const std::vector<Rect>& PanelsUnder();

private:
    struct CacheItem {
        int64_t timeStamp = 0;  // milliseconds of the caches' clock at its last use
        Ref<SceneObject> object;
        Ref<WorldFeedbackController> controller;
        Ref<ScoreFeedback> score;
        Ref<CoinsFeedbackController> coins;
    };
    struct CacheData {
        std::vector<CacheItem> items;
        Shared<PoolHandler> pool;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    void CreatePools();
    Shared<PoolHandler> CreatePool(const std::string& path, SceneObject* container, int size, bool canGrow) const;
    void BuildCaches();
    void BuildCache(ECacheTypes type, const Shared<PoolHandler>& pool, int size);
    void OnRewardApplied(const Reward& reward, Transform* source);
    void ShowPcFeedback(const Reward& reward);
    void OnPcFeedbackEnd();
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void OnFlockEaten(Transform* source, IEntity* last, const Reward& reward);
    void OnStarCombo(Transform* source, IEntity* last, const Reward& reward);
    void OnEntityEscaped(Transform* prey);
    void OnCollectibleEaten();
    void OnDebugPrefChanged(const std::string& key);
    CacheItem* Take(ECacheTypes type);
    void ShowText(ECacheTypes type, const std::string& text, Vec3 position);
    void Clear();

    // Paths of the templates.
    std::string m_scoreFeedbackTemplate;
    std::string m_coinsFeedbackTemplate;
    std::string m_pcFeedbackTemplate;
    std::string m_pcDoubleFeedbackTemplate;
    std::string m_killFeedbackTemplate;
    std::string m_flockBonusFeedbackTemplate;
    std::string m_escapedFeedbackTemplate;
    std::string m_chomvyCollectibleEatenFeedbackTemplate;  // a `ParticlesTrailFX`
    Ref<SceneObject> m_scoreFeedbackContainer;
    Ref<SceneObject> m_killFeedbackContainer;
    Ref<SceneObject> m_escapeFeedbackContainer;
    Ref<SceneObject> m_3dFeedbackContainer;  // of the gems' pick-ups; shown while one plays
    Ref<Transform> m_cakeCrumbsDestination;
    std::vector<Ref<SceneObject>> m_keepUnder;  // the HUD's panels, which its texts rise under and never behind
    std::vector<Ref<SceneObject>> m_keepOver;   // the HUD's low panels, which its texts stand over and never behind
    int m_scoreFeedbackMax = 15;
    int m_coinsFeedbackMax = 5;
    int m_killFeedbackMax = 5;
    int m_flockBonusFeedbackMax = 2;
    int m_escapedFeedbackMax = 2;
    bool m_particlesFeedbackEnabled = true;

    Shared<PoolHandler> m_scorePool;
    Shared<PoolHandler> m_coinsPool;
    Shared<PoolHandler> m_pcPool;
    Shared<PoolHandler> m_pcDoublePool;
    Shared<PoolHandler> m_killPool;
    Shared<PoolHandler> m_flockBonusPool;
    Shared<PoolHandler> m_escapedPool;
    std::vector<Vec3> m_offsets;
    std::deque<Ref<WorldFeedbackController>> m_feedbacksQueue;
    std::map<ECacheTypes, CacheData> m_cacheDatas;
    bool m_cachesBuilt = false;
    double m_cacheWatchStart = 0;
    int64_t m_lastTimeStamp = 0;
    bool m_debugListening = false;
    /// The drawn parts of the panels, as shares of its own area, found once a frame.
    struct PanelParts {
        std::vector<Rect> parts;
        int64_t frame = -1;
    };
    const std::vector<Rect>& Shares(std::span<const Ref<SceneObject>> panels, PanelParts& found);
    PanelParts m_panels;
    PanelParts m_panelsUnder;
};

/// The gem of a pick-up: it pops up over the dragon, flies into the HUD's gem counter, says so, and goes back to its
/// pool. The counter counts the gems in when it lands.
class PCPickupFeedback : public Component {
    CLASS(PCPickupFeedback, Component)

public:
    bool flying() const { return m_flying; }

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Play();
    Vec2 CanvasPoint(Vec3 world, const Camera* camera) const;
    Vec2 TargetPoint() const;

    std::string m_targetName = "Pc";  // the counter it flies into, in the HUD
    float m_popSeconds = 0.3f;
    float m_holdSeconds = 0.35f;
    float m_flySeconds = 0.55f;
    Vec2 m_rise{0.f, 160.f};  // from the dragon, in units of the canvas
    std::string m_audio;

    bool m_flying = false;
    RoutineHandle m_routine;
};

/// The doubled gems of a baby dragon's power: the baby rides the pick-up.
class DoublePCFeedbackController : public Component {
    CLASS(DoublePCFeedbackController, Component)

private:
    void OnStart() override;

    Ref<MenuPetLoader> m_petLoader;
    Ref<Canvas> m_textSurface;
};

}  // namespace game
