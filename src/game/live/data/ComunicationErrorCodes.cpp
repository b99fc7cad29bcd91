/*
 * Translates between the server's error numbers and the game's enum through a single table,
 * searched from the top in both directions. The enum's own values are not the server's: NO_ERROR
 * is declared last but is number 0, so a cast cannot replace these functions.
 */
#include "game/live/data/ComunicationErrorCodes.h"

namespace game {

namespace {

using enum ComunicationErrorCodes;

// The numbers have gaps, such as 616, 623 and 624. A new enum value needs a row here to be
// recognised in a reply.
constexpr std::pair<int, ComunicationErrorCodes> SERVER_NUMBERS[] = {
    {0, NO_ERROR},
    {1, NET_ERROR},
    {2, RESPONSE_NOT_VALID},
    {3, OTHER_ERROR},
    {4, NO_RESPONSE},
    {601, LDATA_NOT_FOUND},
    {602, ENTRANCE_FREE_INVALID},
    {603, ENTRANCE_AMOUNT_NOT_VALID},
    {604, ENTRANCE_TYPE_NOT_VALID},
    {605, IS_NOT_A_VALID_TOURNAMENT},
    {606, IS_NOT_A_TOURNAMENT},
    {607, EVENT_NOT_FOUND},
    {608, EVENT_IS_NOT_VALID},
    {609, EVENT_IS_DISABLED},
    {610, UNEXPECTED_ERROR},
    {611, INCONSISTENT_TOURNAMENT_DATA},
    {612, ELO_NOT_FOUND},
    {613, TOURNAMENT_IS_OVER},
    {614, GAMEMODE_NOT_EXISTS},
    {615, EMPTY_REQUIRED_PARAMETERS},
    {617, MATCHMAKING_ERROR},
    {618, QUEST_IS_OVER},
    {619, IS_NOT_A_QUEST},
    {620, EVENT_STILL_ACTIVE},
    {621, NOTHING_PENDING},
    {622, EVENT_TTL_EXPIRED},
    {625, USER_IS_NOT_PENDING_REWARDS},
    {801, SEASON_IS_NOT_CLOSED},
    {802, SEASON_NOT_FOUND},
    {803, LEAGUEDEF_NOT_FOUND},
    {804, USER_LEAGUE_NOT_FOUND},
    {805, SEASON_IS_NOT_ACTIVE},
};

}  // namespace

ComunicationErrorCodes ErrorCodeIntToEnum(int serverNumber) {
    for (const auto& [number, code] : SERVER_NUMBERS) {
        if (number == serverNumber) return code;
    }
    // The way back loses the number: 616 becomes OTHER_ERROR, which ErrorCodeEnumToInt turns into
    // 3.
    return OTHER_ERROR;
}

int ErrorCodeEnumToInt(ComunicationErrorCodes code) {
    for (const auto& [number, known] : SERVER_NUMBERS) {
        if (known == code) return number;
    }
    // Reached only by a code without a row in the table.
    return -1;
}

}  // namespace game
