#pragma once

#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

class IEntity;
enum class KillType;

/// Base of the trackers that count kills.
class TrackerBaseKill : public TrackerBase {
protected:
    explicit TrackerBaseKill(Params targetSkus);

    /// The entity may be none.
    virtual void OnKill(const IEntity* entity, KillType killType) = 0;
    /// With no skus, everything is.
    bool IsTarget(const IEntity* entity) const;

    Params m_targetSkus;
};

/// Kills of any kind and by anybody; of listed skus, only inside the zone, if there is one.
class TrackerKill : public TrackerBaseKill {
public:
    TrackerKill(Params targetSkus, std::vector<std::string> zoneTriggers);

private:
    void OnKill(const IEntity* entity, KillType killType) override;

    std::vector<std::string> m_zoneTriggers;
    bool m_enteredTargetZone = false;
};

/// Kills that pass one of the `KillTests`.
class TrackerKillIf : public TrackerBaseKill {
public:
    using Test = bool (*)(const IEntity* entity, KillType killType);

    TrackerKillIf(Test test, Params targetSkus) : TrackerBaseKill(std::move(targetSkus)), m_test(test) {}

private:
    void OnKill(const IEntity* entity, KillType killType) override;

    Test m_test;
};

namespace KillTests {

// By anybody.
bool Burnt(const IEntity* entity, KillType killType);
bool Frozen(const IEntity* entity, KillType killType);
bool Smashed(const IEntity* entity, KillType killType);
bool Shot(const IEntity* entity, KillType killType);
bool Electrified(const IEntity* entity, KillType killType);
bool EatenGolden(const IEntity* entity, KillType killType);
bool EatenInFreeFall(const IEntity* entity, KillType killType);
bool EatenDuringActionA(const IEntity* entity, KillType killType);

// By the player or a pet.
bool ByPlayerOrPet(const IEntity* entity, KillType killType);
bool Destroyed(const IEntity* entity, KillType killType);
bool InLove(const IEntity* entity, KillType killType);
bool Stunned(const IEntity* entity, KillType killType);
bool Freezing(const IEntity* entity, KillType killType);

}  // namespace KillTests

/// Kills of creatures that carry something. The skus are those of the items.
class TrackerKillEquipped : public TrackerBaseKill {
public:
    explicit TrackerKillEquipped(Params itemSkus) : TrackerBaseKill(std::move(itemSkus)) {}

private:
    void OnKill(const IEntity* entity, KillType killType) override;
};

/// The player's kills of the listed skus with no other in between.
class TrackerKillChain : public TrackerBaseKill {
public:
    explicit TrackerKillChain(Params targetSkus) : TrackerBaseKill(std::move(targetSkus)) {}

private:
    void OnKill(const IEntity* entity, KillType killType) override;
};

}  // namespace game
