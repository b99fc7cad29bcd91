#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/singletons/Singleton.h"
#include "game/live/customiser/Customiser.h"
#include "game/live/customiser/CustomiserPopupConfig.h"

namespace game {

/// Decides when the customiser's reply is asked for and when it is applied, which is never during a run.
class GVCustomizerManager : public Singleton<GVCustomizerManager> {
public:
    enum class EState { None, WaitingToRequestServer, WaitingForResponse, Done };

    /// At start-up: takes back what is applied, and reads the stored reply.
    void Initialise();
    void Reset();
    void Destroy();
    /// Once a frame, outside runs.
    void Update();
    void NotifyServerDown();
    EState state() const { return m_state; }

    /// Brings the rules in line with the stored reply. When loading ends, and between scenes.
    void CheckAndApply();
    bool hasBeenApplied() const { return m_hasBeenApplied; }
    /// Empty unless the current experiment changed it. `def` may be none.
    std::string GetExperimentNameForDef(const Definition& def) const;
    /// None for any but the current one.
    const ApiExperiment* GetExperimentByCode(int64_t code) const;

    bool IsCustomiserPopupAvailable() const;
    /// None while its picture is fetched; then `GetLastPreparedPopupConfig` has it, once.
    Shared<CustomiserPopupConfig> GetOrRequestCustomiserPopup(const std::string& languageCode);
    Shared<CustomiserPopupConfig> GetLastPreparedPopupConfig() {
        return std::exchange(m_lastPreparedPopupConfig, nullptr);
    }
    void NotifyPopupViewed(const Shared<CustomiserPopupConfig>& popup);

private:
    class GVCustomizerListener;

    void OnCreateInstance() override;
    void OnCustomizerStored();
    void Wait(EState state);
    bool IsAppliedAndUnchanged(int64_t now) const;
    void Apply(int64_t now);
    void UnApplyCustomizer();

    EState m_state = EState::None;
    float m_timeToRequest = 0.f;
    std::optional<Customiser> m_lastCustomizer;
    bool m_hasBeenApplied = false;
    bool m_forceApply = false;
    std::optional<ApiExperiment> m_currentExperiment;
    /// The name and the group that the analytics heard of last.
    std::pair<std::string, std::string> m_lastExperimentTracked;
    Shared<CustomiserPopupConfig> m_lastPreparedPopupConfig;
    int64_t m_lastSeenPopup = -1;
};

}  // namespace game
