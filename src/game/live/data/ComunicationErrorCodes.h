#pragma once

namespace game {

/// How a live-data request ended.
enum class ComunicationErrorCodes {
    NET_ERROR,
    RESPONSE_NOT_VALID,
    OTHER_ERROR,
    NO_RESPONSE,
    LDATA_NOT_FOUND,
    ENTRANCE_FREE_INVALID,
    ENTRANCE_AMOUNT_NOT_VALID,
    ENTRANCE_TYPE_NOT_VALID,
    IS_NOT_A_VALID_TOURNAMENT,
    IS_NOT_A_TOURNAMENT,
    EVENT_NOT_FOUND,
    EVENT_IS_NOT_VALID,
    EVENT_IS_DISABLED,
    UNEXPECTED_ERROR,
    INCONSISTENT_TOURNAMENT_DATA,
    ELO_NOT_FOUND,
    TOURNAMENT_IS_OVER,
    GAMEMODE_NOT_EXISTS,
    EMPTY_REQUIRED_PARAMETERS,
    MATCHMAKING_ERROR,
    QUEST_IS_OVER,
    IS_NOT_A_QUEST,
    EVENT_STILL_ACTIVE,
    NOTHING_PENDING,
    EVENT_TTL_EXPIRED,
    USER_IS_NOT_PENDING_REWARDS,
    SEASON_IS_NOT_CLOSED,
    SEASON_NOT_FOUND,
    LEAGUEDEF_NOT_FOUND,
    USER_LEAGUE_NOT_FOUND,
    SEASON_IS_NOT_ACTIVE,
    NO_ERROR
};

/// OTHER_ERROR for a number that the game does not know.
ComunicationErrorCodes ErrorCodeIntToEnum(int serverNumber);
int ErrorCodeEnumToInt(ComunicationErrorCodes code);

namespace GVLiveData {

enum class State { EMPTY, PARTIAL, WAITING_RESPONSE, VALID, ERROR };

/// How far one piece of data that has a request of its own has got.
struct Request {
    void Begin() { *this = {State::WAITING_RESPONSE}; }
    /// Says whether it succeeded.
    bool End(ComunicationErrorCodes code) {
        *this = {code == ComunicationErrorCodes::NO_ERROR ? State::VALID : State::ERROR, code};
        return state == State::VALID;
    }

    State state = State::EMPTY;
    ComunicationErrorCodes error = ComunicationErrorCodes::NO_ERROR;
};

}  // namespace GVLiveData

}  // namespace game
