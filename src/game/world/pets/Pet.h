#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/world/entities/IEntity.h"

namespace game {

/// A pet's entity in a run: its sku and rules, and what mines, cages and its own brain ask of it. The entity manager
/// ticks it, before every creature, from when it starts until the run ends.
class Pet : public IEntity, public IBroadcastListener {
    CLASS(Pet, IEntity)

public:
    static constexpr std::string_view GAME_PREFAB_PATH = "Game/Equipable/Pets/";
    static constexpr std::string_view MENU_PREFAB_PATH = "Game/Pets/Menu/";
    /// The object tag by which mines and cages know a pet.
    static constexpr std::string_view TAG = "Pet";

    const std::string& sku() const override { return m_sku; }
    void setSku(std::string sku) { m_sku = std::move(sku); }

    /// Its rules from the pets' definitions; one hit of health.
    void InitFromDef();

    bool CanExplodeMines() const { return m_canExplodeMines; }
    void setCanExplodeMines(bool can) { m_canExplodeMines = can; }
    bool CanBreakCages() const { return m_canBreakCages; }
    void setCanBreakCages(bool can) { m_canBreakCages = can; }
    /// True while its brain charges.
    bool Charging() const { return m_charging; }
    void setCharging(bool charging) { m_charging = charging; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    /// Takes it out of play: out of the entity manager's list, and hidden.
    void OnEnded();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string m_sku;
    bool m_canExplodeMines = false;
    bool m_canBreakCages = false;
    bool m_charging = false;
    bool m_registered = false;
};

}  // namespace game
