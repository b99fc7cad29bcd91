#pragma once

#include "game/live/events/GVLiveEventManager.h"

namespace game {

// A quest is a score to reach over many runs, with rewards along the way.

struct Contribution;

class GVLiveQuestDefinition : public GVLiveEventDefinition {
public:
    struct QuestGoal : GoalCommon {
        int64_t m_amount = 0;
    };

    void Clean() override { *this = {}; }
    void ParseInfo(const Json& data) override;
    Json ToJson() const override;
    /// From a row of the solo quests, and the rewards that name it.
    void InitFromDefinition(const DefinitionNode& def);

    QuestGoal m_goal;
    std::vector<GVLiveData::Reward> m_rewards;
    /// Of a solo quest, in minutes.
    int64_t duration = 0;
};

class GVLiveQuestData : public GVLiveEventData {
public:
    GVLiveQuestDefinition& definition() override { return m_definition; }
    void Clean() override;
    void ParseState(const Json& data) override;
    Json ToJson() const override;
    void ParseProgress(const Json& data) { m_globalScore = data["globalScore"].AsLong(m_globalScore); }

    GVLiveQuestDefinition m_definition;
    /// -1 until it is known.
    int64_t m_globalScore = -1;
};

class BaseQuestManager : public GVLiveEventManager {
public:
    GVLiveQuestData& data() override { return m_data; }
    GVLiveQuestData& GetQuestData() { return m_data; }
    const GVLiveQuestDefinition& GetQuestDefinition() const { return m_data.m_definition; }

    /// What the last run counted towards the goal; 0 for a goal that the game cannot count.
    int64_t GetRunScore() const;
    std::string GetGoalDescription() const;
    std::string FormatScore(int64_t score) const;
    /// Ends in QUEST_SCORE_SENT.
    virtual void Contribute(float runScore, float keysMultiplier, bool spentHC, bool viewAD) = 0;
    std::vector<GVLiveData::Reward> GetMyRewards() override;

protected:
    BaseQuestManager(std::string type, int numericType);

    void OnDefinitionParsed() override;
    void OnContributed(const Contribution& contribution, ComunicationErrorCodes code);

    GVLiveQuestData m_data;

private:
    void OnGameStarted();

    std::shared_ptr<TrackerBase> m_tracker;
};

/// The server's quest, to which all players contribute.
class GVLiveQuestManager : public BaseQuestManager {
public:
    GVLiveQuestManager() : BaseQuestManager("quest", 1) {}

    void Contribute(float runScore, float keysMultiplier, bool spentHC, bool viewAD) override;
    bool ShouldRequestProgress() const;
    /// Says whether it asked the server. Only a success is announced, by QUEST_SCORE_UPDATED.
    bool RequestProgress(bool force = false);
    void RequestRewards() override;
    void OnLiveDataResponse() override;

private:
    void OnEventIdChanged() override;
    void RequestEventDefinitionResponse(const Json& reply, ComunicationErrorCodes code) override;
    void RequestProgressResponse(const Json& reply, ComunicationErrorCodes code);

    int64_t m_lastProgressTimestamp = 0;
};

/// The quest of a returning player, made from the rules and kept in the profile.
class GVSoloQuestManager : public BaseQuestManager {
public:
    static constexpr int EVENT_ID = 1;

    GVSoloQuestManager() : BaseQuestManager("soloQuest", 3) {}

    /// Does nothing when the rules have no enabled solo quest.
    void StartQuest();
    void DestroyQuest();
    Json ToJson() const { return Json::Object({{"data", m_data.ToJson()}}); }
    /// None leaves no quest.
    void ParseJson(const Json& saved);

    bool isLocal() const override { return true; }
    bool IsTeasing() const override { return false; }
    /// It stays the player's quest until its rewards are collected.
    bool IsRunning() const override { return BaseQuestManager::IsRunning() || IsRewardPending(); }
    void Contribute(float runScore, float keysMultiplier, bool spentHC, bool viewAD) override;
    void RequestRewards() override;
    void FinishEvent() override;
};

}  // namespace game
