/*
 * Declares the messenger signatures that report live event, tournament and quest results, mostly
 * with an error code for listeners to check.
 */
#pragma once

#include "game/core/events/Messenger.h"

namespace game {

enum class ComunicationErrorCodes;
enum class GlobalEventRequestType;

// The messenger events about live and global events.

MESSENGER_EVENT(GLOBAL_EVENT_UPDATED, GlobalEventRequestType);
MESSENGER_EVENT(LIVE_EVENT_NEW_DEFINITION, int eventId, ComunicationErrorCodes);
MESSENGER_EVENT(LIVE_EVENT_REWARDS_RECEIVED, int eventId, ComunicationErrorCodes);
MESSENGER_EVENT(LIVE_EVENT_FINISHED, int eventId, ComunicationErrorCodes);
MESSENGER_EVENT(TOURNAMENT_SCORE_SENT, ComunicationErrorCodes);
MESSENGER_EVENT(QUEST_SCORE_SENT, ComunicationErrorCodes);
// The amount accepts integers such as 5, but 5.0f does not compile.
MESSENGER_EVENT(TOURNAMENT_ENTRANCE, ComunicationErrorCodes, const std::string& entranceType, int64_t amount);

}  // namespace game
