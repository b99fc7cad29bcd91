/*
 * Parses what the server says about an event and writes it back as JSON. Modifiers arrive in two
 * arrays, as skus of known definitions and as custom objects, and AddModifier sorts both into
 * three lists by when they are applied. ToJson merges the lists back into the two arrays, so
 * loading sorts them again. The times are compared with the estimated server time.
 */
#include "game/live/events/GVLiveEventDefinition.h"

#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/net/GameServerManager.h"

namespace game {

void GVLiveEventDefinition::GoalCommon::ParseGoal(const Json& data) {
    m_desc = data["tidDesc"].AsString();
    m_icon = data["icon"].AsString();
    m_type = data["type"].AsString();
    // Looked up anew from the type on each parse, and not part of ToJson. It can be empty, which
    // GVLiveEventManager::CreateTracker checks.
    m_typeDef = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSION_TYPES, m_type);
    m_params.clear();
    for (const Json& parameter : data["params"].items()) m_params.push_back(parameter.AsString());
}

Json GVLiveEventDefinition::GoalCommon::ToJson() const {
    Json parameters = Json::Array();
    for (const std::string& parameter : m_params) parameters.Add(parameter);
    return Json::Object({{"tidDesc", m_desc}, {"icon", m_icon}, {"type", m_type}, {"params", parameters}});
}

// The assignment resets this class's fields alone, so a subclass with fields of its own has to
// clear them in an override.
void GVLiveEventDefinition::Clean() {
    *this = {};
}

void GVLiveEventDefinition::ParseInfo(const Json& data) {
    // AddModifier appends, so without this the modifiers of an earlier parse would stay in the
    // lists.
    Clean();
    m_initialized = true;
    m_refund = data["refund"].AsBool();
    m_eventId = data["code"].AsInt(-1);
    m_name = data["name"].AsString();
    for (const Json& sku : data["mods"].items()) {
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(
            DefinitionsCategory::LIVE_EVENTS_MODIFIERS, sku.AsString());
        // A sku without a definition is skipped, and the rest of the event still loads.
        if (def) AddModifier(Modifier::CreateFromDefinition(def));
    }
    for (const Json& custom : data["customMods"].items()) AddModifier(Modifier::CreateFromJson(custom));
    m_teasingTimestamp = DateTime::FromUnixMilliseconds(data["teaserTimestamp"].AsLong());
    m_startTimestamp = DateTime::FromUnixMilliseconds(data["startTimestamp"].AsLong());
    m_endTimestamp = DateTime::FromUnixMilliseconds(data["endTimestamp"].AsLong());
}

// The refund flag is not written, in line with the state, which is not saved as REFUND either.
Json GVLiveEventDefinition::ToJson() const {
    Json skus = Json::Array();
    Json custom = Json::Array();
    for (const Modifiers* list : {&m_dragonMods, &m_laterMods, &m_otherMods}) {
        for (const Shared<Modifier>& modifier : *list) {
            // Custom modifiers have no definition to be found by, so their whole content is saved;
            // for the others the sku is enough.
            if (modifier->GetSku() == Modifier::SKU_CUSTOM) {
                custom.Add(modifier->ToJson());
            } else {
                skus.Add(modifier->GetSku());
            }
        }
    }
    return Json::Object({
        {"code", std::to_string(m_eventId)},
        {"name", m_name},
        {"mods", skus},
        {"customMods", custom},
        {"teaserTimestamp", std::to_string(m_teasingTimestamp.unixMilliseconds())},
        {"startTimestamp", std::to_string(m_startTimestamp.unixMilliseconds())},
        {"endTimestamp", std::to_string(m_endTimestamp.unixMilliseconds())},
    });
}

void GVLiveEventDefinition::AddModifier(const Shared<Modifier>& modifier) {
    if (!modifier || !modifier->isValid()) return;
    // Tested before the dragon type, so a dragon modifier that is also late goes to m_laterMods.
    if (modifier->isLateModifier()) {
        m_laterMods.push_back(modifier);
    } else if (dynamic_cast<ModifierDragon*>(modifier.get())) {
        m_dragonMods.push_back(modifier);
    } else {
        m_otherMods.push_back(modifier);
    }
}

// Positive before the start and negative after it: a start at 5000 ms seen at 3000 ms gives two
// seconds.
TimeSpan GVLiveEventDefinition::timeToStart() const {
    return m_startTimestamp - GameServerManager::GetEstimatedServerTime();
}

TimeSpan GVLiveEventDefinition::timeToEnd() const {
    return m_endTimestamp - GameServerManager::GetEstimatedServerTime();
}

}  // namespace game
