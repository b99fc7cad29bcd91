#pragma once

#include "game/live/events/GVLiveEventManager.h"

namespace game {

// A passive event asks nothing of the player: its modifiers apply while it runs.

class GVPassiveEventDefinition : public GVLiveEventDefinition {
public:
    /// The modifier that stands for the event on the screen; may be none.
    const Shared<Modifier>& mainMod() const { return m_mainMod; }

    void Clean() override { *this = {}; }
    void ParseInfo(const Json& data) override;
    Json ToJson() const override;
    /// From the rules of welcome back.
    void InitFromDefinition(const DefinitionNode& def);

private:
    Shared<Modifier> m_mainMod;
};

class GVPassiveEventData : public GVLiveEventData {
public:
    GVPassiveEventDefinition& definition() override { return m_definition; }
    void UpdateStateFromTimers() override;

private:
    GVPassiveEventDefinition m_definition;
};

/// The server's passive event.
class GVPassiveEventManager : public GVLiveEventManager {
public:
    GVPassiveEventManager() : GVPassiveEventManager("passive", 0) {}

    GVPassiveEventData& data() override { return m_passiveEventData; }
    void UpdateStateFromTimers() override;
    /// The server is not told.
    void FinishEvent() override;

protected:
    GVPassiveEventManager(std::string type, int numericType) : GVLiveEventManager(std::move(type), numericType) {}

    GVPassiveEventData m_passiveEventData;
};

/// The passive event of a returning player, made from the rules and kept in the profile.
class GVLocalPassiveEventManager : public GVPassiveEventManager {
public:
    static constexpr int EVENT_ID = 1;

    GVLocalPassiveEventManager() : GVPassiveEventManager("localPassive", 4) {}

    /// Does nothing when those rules name no modifier.
    void StartPassiveEvent(const DefinitionNode& welcomeBack);
    void DestroyPassiveEvent();
    Json ToJson() const { return Json::Object({{"data", m_passiveEventData.ToJson()}}); }
    /// None leaves no event.
    void ParseJson(const Json& saved);

    bool isLocal() const override { return true; }
    void FinishEvent() override;
};

/// A lower price for one dragon, which ends as soon as the player owns that dragon.
class GVDiscountEventManager : public GVPassiveEventManager {
public:
    GVDiscountEventManager();

    void Activate() override;
    void FinishEvent() override;

private:
    void CheckEvent();
    void FinishEventResponse(const Json& reply, ComunicationErrorCodes code) override;
};

}  // namespace game
