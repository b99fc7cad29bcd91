#pragma once

#include "engine/scene/Layers.h"
#include "game/ai/brains/StateComponent.h"
#include "game/core/values/Range.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class DragonPlayer;
class Pet;

/// What every pet behaviour reads of the player's dragon. A pet's speeds and distances are multiples of the dragon's
/// greatest speed and greatest size, taken when the behaviour is first set up.
class PetState : public StateComponent {
    CLASS(PetState, StateComponent)

protected:
    /// None between runs.
    static Ptr<DragonPlayer> Dragon();
    static Vec3 DragonPosition();
    /// The dragon's unit heading.
    static Vec3 DragonHeading();
    /// The size unit of pet distances, 1 without a dragon.
    static float DragonSize();
    static float DragonMaxSpeed();
    static DragonTier DragonTierNow();
    /// A row of "PET_MOVEMENT", or `fallback` without the row or the key.
    static float Movement(std::string_view sku, std::string_view key, float fallback);
    /// In front of the dragon: the vector to it from the dragon leans the dragon's way.
    static bool InFrontOfDragon(Vec3 point);
    /// Nothing on the layers lies between the pet and the point.
    bool InSight(Vec3 point, LayerMask mask) const;
    /// A random value of the range, never below 0.
    static float Draw(const Range& range) { return std::max(0.f, range.GetRandom()); }
    /// The pet's own entity, or none.
    Ptr<Pet> pet() const;

    /// The one-slot parameters of its events.
    EventParams m_param;
};

/// Its parameters, on top of the pet base.
template <class Data>
using PetTuned = Tuned<Data, PetState>;

class PetDecideActionData : public StateComponentData {
    CLASS(PetDecideActionData, StateComponentData)

public:
    Range m_timeSecondAction{0.f, 0.f};
};

/// Chooses between the pet's usual action and the one it does every so often.
class PetDecideAction : public PetTuned<PetDecideActionData> {
    CLASS(PetDecideAction, PetState)

public:
    static constexpr BrainEvent onDefaultAction = "onDefaultAction", onTimedAction = "onTimedAction";
    Events events() const override { return {onDefaultAction, onTimedAction}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;

    double m_due = 0.;
};

/// Tells the pet's entity that it charges, for as long as the state runs.
class PetCharging : public PetState {
    CLASS(PetCharging, PetState)

private:
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
};

}  // namespace game
