#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class IDragonData;

/// As for skins; a HIDDEN one has its requirements met but is never on sale. Saved by number.
enum class FireState { LOCKED, NEW, AVAILABLE, OWNED, HIDDEN };

/// The state of every type of fire breath, and the trial runs left for those that the player does not own.
class FireCollection final : public Trackable, public IBroadcastListener {
public:
    using FireState = game::FireState;
    using FireDefs = OrderedMap<std::string, Definition>;

    static constexpr std::string_view FIRE_BREATH_PREFABS_PATH = "Game/Dragons/FireBreaths/";
    /// In the rules, a value that counts as missing.
    static constexpr std::string_view EMPTY_VALUE = "-";

    FireCollection();

    static bool IsDefaultSkin(const Definition& fire) { return fire->GetAsBool("default"); }
    static bool IsSeasonalFire(const Definition& fire) { return !fire->Get("season").empty(); }
    static void SetValueIfMissing(const Definition& fire, std::string_view property, std::string value);

    const FireDefs& fireDefs() const { return *m_fireDefs; }
    FireState GetFireState(std::string_view sku) const { return m_fireState.Get(sku, FireState::LOCKED); }
    void SetFireState(std::string_view sku, FireState state);
    int GetTrialRunsLeft(std::string_view sku) const { return m_trialRunsLeft.Get(sku); }
    void SetTrialRunsLeft(std::string_view sku, int runs) { m_trialRunsLeft[sku] = runs; }
    /// Those that a reward may grant.
    std::vector<std::string> GetFiresNotOwned() const;

    /// Keeps the states, so it also serves after the rules have changed.
    void InitFromDefinitions();
    /// Fills in what the rules leave out, for every later reader of them.
    void ValidateDefinitions();
    void ProcessFireRequirements();
    void Reset();
    void Load(const Json& data);
    Json Save() const;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnDragonAcquired(const std::shared_ptr<IDragonData>&) { ProcessFireRequirements(); }
    void OwnDefaults();

    OrderedMap<std::string, FireState> m_fireState;
    OrderedMap<std::string, int> m_trialRunsLeft;
    Shared<FireDefs> m_fireDefs = std::make_shared<FireDefs>();
};

}  // namespace game
