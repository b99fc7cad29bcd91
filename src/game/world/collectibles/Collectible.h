#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class ChestViewController;

class Chest;
class MapMarker;

/// A hidden place of the level that holds a daily chest or an egg. The collectibles manager chooses which stay.
class Collectible : public Component {
    CLASS(Collectible, Component)

public:
    enum class State { INIT, IDLE, COLLECTED };

    static constexpr float HIDE_DELAY = 0.05f;  // seconds between the pick-up and the view going

    void SetState(State state);
    State state() const { return m_state; }
    bool collected() const { return m_state == State::COLLECTED; }
    DragonTier requiredTier() const { return m_requiredTier; }
    DragonTier maxTier() const { return m_maxTier; }
    /// Whether a dragon of that tier may find it here.
    bool Admits(DragonTier tier) const { return m_requiredTier <= tier && tier <= m_maxTier; }

protected:
    void OnCreate() override;
    void OnStart() override { SetState(State::IDLE); }
    virtual std::string_view GetTag() const = 0;
    virtual bool CanBeCollected() { return true; }
    virtual void OnCollect() {}

    /// Its picture on the level map; may be none.
    Ref<MapMarker> m_mapMarker;

private:
    void OnTriggerEnter(Collider& other) override;

    DragonTier m_requiredTier = DragonTier::TIER_0;
    DragonTier m_maxTier = DragonTier::COUNT;
    Ref<SceneObject> m_view;
    Ref<ParticleEmitter> m_idleFX;
    Ref<ParticleEmitter> m_collectFX;
    State m_state = State::INIT;
};

/// The place of one of the day's chests. Picked up, its chest waits to be paid at the end of the run.
class CollectibleChest : public Collectible, public IBroadcastListener {
    CLASS(CollectibleChest, Collectible)

public:
    static constexpr std::string_view TAG = "Chest";

    /// Links it to a record; one already found shows itself opened.
    void Initialize(const std::shared_ptr<Chest>& chest);
    const std::shared_ptr<Chest>& chestData() const { return m_chestData; }
    void ShowMapMarker(bool show);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    std::string_view GetTag() const override { return TAG; }
    bool CanBeCollected() override;
    void OnCollect() override;
    void ShowCollected();
    /// One of the day's chests that an advert pays.
    bool IsVideoChest() const;

    std::shared_ptr<Chest> m_chestData;
    Ref<ChestViewController> m_chestView;
};

/// The place of the run's egg, which goes to the inventory when the run's rewards are applied.
class CollectibleEgg : public Collectible {
    CLASS(CollectibleEgg, Collectible)

public:
    static constexpr std::string_view TAG = "Egg";
    /// The place used until the first egg has been found.
    static constexpr std::string_view FIRST_EGG_NAME = "PF_CollectibleEggFirstRun";

private:
    std::string_view GetTag() const override { return TAG; }
    /// Not with a full inventory, which is said each time.
    bool CanBeCollected() override;
    void OnCollect() override;
};

}  // namespace game
