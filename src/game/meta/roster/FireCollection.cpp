/*
 * Works out which fires the player can have from the fire rules, the dragons owned and the season,
 * and saves the result. Definitions are loaded first, with gaps filled in, and each later change
 * of dragon, season or saved data runs the requirements again over the same state map. OWNED is
 * final for that pass, while the other states are recomputed from the rules. A fire without an
 * entry in the map reads as LOCKED, which both Reset and Save rely on.
 */
#include "game/meta/roster/FireCollection.h"

#include "engine/base/Strings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/meta/roster/ActiveSeason.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

constexpr std::pair<std::string_view, std::string_view> DEFAULTS[] = {{"priceHC", "0"},
                                                                      {"priceSC", "0"},
                                                                      {"tierRequired", "0"},
                                                                      {"dragonRequired", ""},
                                                                      {"season", ""},
                                                                      {"trialPriceHC", "0"},
                                                                      {"trialPriceSC", "0"},
                                                                      {"trialTierRequired", "0"},
                                                                      {"trialDragonRequired", ""},
                                                                      {"trialSeason", ""},
                                                                      {"trialDurationRuns", "0"}};

/// A season that never comes: such a fire can only be won.
constexpr std::string_view BONUS_LEVEL_SEASON = "bonusLevel";

// With no owned dragon the tier counts as 0, so a fire that asks for tier 0 and no particular
// dragon depends on its season alone.
bool RequirementsHold(const Definition& fire) {
    const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
    const int tier = biggest ? static_cast<int>(biggest->tier()) : 0;
    const std::string dragon = fire->Get("dragonRequired");
    return tier >= fire->GetAsInt("tierRequired") && (dragon.empty() || DragonManager::IsDragonOwned(dragon)) &&
           IsInSeason(fire->Get("season"));
}

}  // namespace

FireCollection::FireCollection() {
    // Both events can change the answer of RequirementsHold: one changes the season, the other the
    // owned dragons and perhaps the biggest tier.
    Broadcaster::AddListener(BroadcastEventType::SEASON_CHANGED, this);
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &FireCollection::OnDragonAcquired});
}

void FireCollection::SetValueIfMissing(const Definition& fire, std::string_view property, std::string value) {
    if (!fire->Has(property) || fire->Get(property) == EMPTY_VALUE) fire->SetValue(property, std::move(value));
}

void FireCollection::SetFireState(std::string_view sku, FireState state) {
    // The old state must be read before it is overwritten, so that setting OWNED twice announces
    // the fire once. The broadcast follows the write, so listeners already see the new state.
    const bool acquired = state == FireState::OWNED && GetFireState(sku) != FireState::OWNED;
    m_fireState[sku] = state;
    if (acquired) Messenger::Broadcast<MessengerEvents::FIRE_ACQUIRED>(std::string(sku));
}

std::vector<std::string> FireCollection::GetFiresNotOwned() const {
    std::vector<std::string> skus;
    for (const auto& [sku, fire] : fireDefs()) {
        const FireState state = GetFireState(sku);
        if (state == FireState::OWNED) continue;
        // A locked fire is normally left out because its requirements are unmet. Those of the
        // bonus season are let through, since they stay locked yet can be granted; NEW, AVAILABLE
        // and HIDDEN fires pass too.
        if (state != FireState::LOCKED || Strings::EqualsIgnoringCase(fire->Get("season"), BONUS_LEVEL_SEASON)) {
            skus.push_back(sku);
        }
    }
    return skus;
}

void FireCollection::InitFromDefinitions() {
    m_fireDefs = DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::FIRES);
    // fireDefs() dereferences this pointer, so a missing category becomes an empty map.
    if (!m_fireDefs) m_fireDefs = std::make_shared<FireDefs>();
    // The order matters. Default fires must be owned before the requirements run, or they would be
    // judged like the rest, and a "-" in "dragonRequired" must be replaced first, or it would be
    // looked up as a dragon and lock the fire.
    OwnDefaults();
    ValidateDefinitions();
    ProcessFireRequirements();
}

void FireCollection::ValidateDefinitions() {
    for (const auto& [sku, fire] : fireDefs()) {
        for (const auto& [property, value] : DEFAULTS) SetValueIfMissing(fire, property, std::string(value));
    }
}

void FireCollection::ProcessFireRequirements() {
    for (const auto& [sku, fire] : fireDefs()) {
        FireState& state = m_fireState[sku];
        if (state == FireState::OWNED) continue;
        if (!RequirementsHold(fire)) {
            state = FireState::LOCKED;
        } else if (fire->GetAsBool("hidden")) {
            state = FireState::HIDDEN;
        } else if (state != FireState::AVAILABLE) {
            // AVAILABLE is kept, so a fire does not turn NEW again at each pass. One that was
            // locked in between, for instance by its season ending, does come back as NEW.
            state = FireState::NEW;
        }
    }
}

void FireCollection::Reset() {
    m_fireState.clear();
    m_trialRunsLeft.clear();
    OwnDefaults();
}

void FireCollection::Load(const Json& data) {
    for (const Json& entry : data.items()) {
        const std::string sku = entry["fire"].text();
        // The number is the enumerator's position, so reordering FireState would change the
        // meaning of existing saves.
        m_fireState[sku] = static_cast<FireState>(PersistenceUtils::SafeParse<int>(entry["state"]));
        if (entry.Has("trialRuns")) m_trialRunsLeft[sku] = PersistenceUtils::SafeParse<int>(entry["trialRuns"]);
    }
    // Saved states other than OWNED are only a starting point; they are checked here against the
    // present dragons and season.
    ProcessFireRequirements();
}

Json FireCollection::Save() const {
    Json data = Json::Array();
    for (const auto& [sku, state] : m_fireState) {
        if (state == FireState::LOCKED) continue;
        Json entry = Json::Object({{"fire", sku}, {"state", PersistenceUtils::SafeToString(static_cast<int>(state))}});
        if (const int runs = GetTrialRunsLeft(sku); runs > 0) entry.Set("trialRuns", runs);
        data.Add(entry);
    }
    return data;
}

void FireCollection::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::SEASON_CHANGED) ProcessFireRequirements();
}

void FireCollection::OwnDefaults() {
    for (const auto& [sku, fire] : fireDefs()) {
        // Written straight to the map, so default fires are owned without a FIRE_ACQUIRED event.
        if (IsDefaultSkin(fire)) m_fireState[sku] = FireState::OWNED;
    }
}

}  // namespace game
