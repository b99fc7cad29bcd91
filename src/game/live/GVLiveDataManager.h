#pragma once

#include "game/core/singletons/Singleton.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/events/GVPassiveEventManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/live/events/Quests.h"
#include "game/live/leagues/GVLeagueController.h"

namespace game {

/// Owns the player's tournament, quests, passive events and league. It fetches them, keeps them in a cache for a week,
/// and decides which of them take part in the coming run.
class GVLiveDataManager : public Singleton<GVLiveDataManager> {
public:
    using ComunicationErrorCodes = game::ComunicationErrorCodes;
    enum class GameMode { UNDEFINED, QUEST, TOURNAMENT, LEAGUE };

    GVLiveDataManager();

    static GVTournamentManager& tournament() { return instance()->m_tournament; }
    static GVLeagueController& league() { return instance()->m_league; }
    /// While welcome back runs one of its own, that one; otherwise the server's.
    static BaseQuestManager& quest();
    static GVPassiveEventManager& passive();

    GVSoloQuestManager& soloQuest() { return m_soloQuest; }
    GVLocalPassiveEventManager& localPassive() { return m_localPassive; }
    bool IsSoloQuestAvailable() const;
    bool IsLocalPassiveEventAvailable() const;

    /// Says whether it asked the server. Every reply ends in LIVE_EVENT_STATES_UPDATED.
    bool RequestMyLiveData(bool force = false);
    bool ShouldRequestMyLiveData() const;
    void ForceRequestMyEventType(int numericType);
    void ForceRequestLeagues(bool force = false);

    void LoadEventsFromCache();
    void SaveEventsToCache();

    /// UNDEFINED applies the current mode again.
    void SwitchToGameMode(GameMode mode);
    /// While the player's dragon sets up its power-ups.
    void ApplyDragonMods();
    /// At the start and the end of a run.
    void ApplyLaterMods();
    void RemoveLaterMods();
    /// Deactivates every event, for the levels that are played without them.
    void RemoveMods();

private:
    void OnLogged(bool loggedIn);
    void MyLiveDataResponse(const Json& reply, ComunicationErrorCodes code);
    void ActivatePassiveAndQuest();
    void DeactivatePassivesAndQuests();

    GVTournamentManager m_tournament;
    GVLiveQuestManager m_liveQuest;
    GVSoloQuestManager m_soloQuest;
    GVPassiveEventManager m_livePassive;
    GVLocalPassiveEventManager m_localPassive;
    GVLeagueController m_league;
    const std::array<GVLiveDataController*, 6> m_managers{&m_tournament,  &m_liveQuest,    &m_soloQuest,
                                                          &m_livePassive, &m_localPassive, &m_league};

    int64_t m_lastMyEventsRequestTimestamp = 0;
    int64_t m_lastLeaguesRequestTimestamp = 0;
    GameMode m_currentGameMode = GameMode::UNDEFINED;
};

}  // namespace game
