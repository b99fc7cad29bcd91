#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "game/content/DefinitionNode.h"

namespace game {

class Modifier;

/// What the server says an event is: its name, its times and its modifiers.
class GVLiveEventDefinition {
public:
    using Modifiers = std::vector<Shared<Modifier>>;

    /// What a quest or a tournament counts.
    struct GoalCommon {
        void ParseGoal(const Json& data);
        Json ToJson() const;

        /// A text id.
        std::string m_desc;
        std::string m_icon;
        /// A mission type, and its definition if there is one.
        std::string m_type;
        Definition m_typeDef;
        std::vector<std::string> m_params;
    };

    virtual ~GVLiveEventDefinition() = default;

    virtual void Clean();
    virtual void ParseInfo(const Json& data);
    /// None for a definition that is not worth keeping.
    virtual Json ToJson() const;
    /// Puts it in the list of its kind, unless it is none or not valid.
    void AddModifier(const Shared<Modifier>& modifier);

    bool initialized() const { return m_initialized; }
    TimeSpan timeToStart() const;
    TimeSpan timeToEnd() const;

    bool m_initialized = false;
    int m_eventId = -1;
    std::string m_name;
    /// Applied to the player's dragon, within a run, and for as long as the event is active.
    Modifiers m_dragonMods;
    Modifiers m_laterMods;
    Modifiers m_otherMods;
    DateTime m_teasingTimestamp = DateTime::unixEpoch;
    DateTime m_startTimestamp = DateTime::unixEpoch;
    DateTime m_endTimestamp = DateTime::unixEpoch;
    /// The event is cancelled, and entrance fees are paid back.
    bool m_refund = false;
};

}  // namespace game
