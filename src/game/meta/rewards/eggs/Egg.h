#pragma once

#include "engine/base/DateTime.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/BroadcastEventType.h"

namespace game {

namespace Metagame {
class RewardEgg;
}

/// Saved by number.
enum class EggState {
    INIT,
    STORED,                ///< waits behind the incubator
    READY_FOR_INCUBATION,  ///< in the incubator, not started
    INCUBATING,
    READY,
    OPENING,  ///< in the reward scene, waiting for the tap
    COLLECTED,
    SHOWROOM,  ///< only for display, and never saved
};

/// An egg, from being found to being opened.
class Egg : public std::enable_shared_from_this<Egg> {
public:
    using State = EggState;

    static constexpr std::string_view SKU_STANDARD_EGG = "egg_standard";
    static constexpr std::string_view SKU_PREMIUM_EGG = "egg_premium";
    static constexpr std::string_view TEMPLATE_PATH = "UI/Metagame/Eggs/";

    // None for an egg that the rules do not know.
    static Shared<Egg> CreateFromSku(std::string_view sku);
    static Shared<Egg> CreateFromDef(const Definition& def);
    static Shared<Egg> CreateFromSaveData(const Json& record);

    explicit Egg(Definition def) : m_def(std::move(def)) {}

    const Definition& def() const { return m_def; }
    State state() const { return m_state; }
    bool isNew() const { return m_isNew; }
    void setIsNew(bool isNew) { m_isNew = isNew; }
    /// Tells everybody, and asks for a save.
    void ChangeState(State newState);

    /// The reward that opens this egg. The reward owns the egg, so it is made anew when nobody has kept it.
    Shared<Metagame::RewardEgg> rewardData();
    void SetReward(std::weak_ptr<Metagame::RewardEgg> reward) { m_rewardData = std::move(reward); }
    /// Opens it, which pushes its pet on the reward stack. Gives the reward, which knows that pet.
    Shared<Metagame::RewardEgg> Collect();

    // In server time.
    bool isIncubating() const { return m_state == State::INCUBATING; }
    DateTime incubationEndTimestamp() const { return m_incubationEndTimestamp; }
    DateTime incubationStartTimestamp() const { return m_incubationEndTimestamp - incubationDuration(); }
    /// Zero unless it is incubating.
    TimeSpan incubationDuration() const;
    TimeSpan incubationElapsed() const;
    /// Negative once the end has passed.
    TimeSpan incubationRemaining() const;
    float incubationProgress() const;

    /// The first egg's is free.
    int GetIncubationSkipCostPC() const;
    /// False unless it was incubating. The caller has taken the price.
    bool SkipIncubation();
    /// The caller saves.
    void ReduceIncubationEndTime(int64_t seconds);

    /// Sends no events.
    void Load(const Json& record);
    Json Save() const;

private:
    Definition m_def;
    std::weak_ptr<Metagame::RewardEgg> m_rewardData;
    State m_state = State::INIT;
    bool m_isNew = true;
    DateTime m_incubationEndTimestamp;
};

struct EggStateChanged : BroadcastEventInfo {
    Shared<Egg> egg;
    EggState from = EggState::COLLECTED;
    EggState to = EggState::COLLECTED;
};

}  // namespace game
