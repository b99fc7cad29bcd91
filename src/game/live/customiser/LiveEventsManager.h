#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/live/customiser/Customiser.h"
#include "game/live/customiser/CustomiserPopupConfig.h"

namespace game {

/// The framework's own live events, which come inside a customiser reply. The game uses only their changes to the
/// rules; its tournaments and quests are `GVLiveDataManager`'s.
class LiveEventsManager : public Component {
    CLASS(LiveEventsManager, Component)

public:
    enum class LiveEventState { E_TEASING, E_ACTIVE, E_EXPIRED, E_DIED };

    struct LiveEvent {
        struct TabByLanguage {
            std::string m_strId;
            std::string m_strTabName;
            std::string m_strTabTitle;
            std::string m_strTeaseText;
            std::string m_strNormalText;
            std::map<ePopupButtonAction, CustomiserPopupButton> m_kTabButtons;
        };
        struct CommonByLanguage {
            std::string m_strImage;
            std::string m_strDisplayName;
            std::string m_strImageTitle;
            std::string m_strTeasingText;
        };

        void ProcessLiveEventDetails(const Json& details);

        ApiLiveEvent m_kInfo;
        /// As it was when the reply arrived.
        LiveEventState m_eState;

        // The details, once they were asked for.
        Json m_kGoals;
        Json m_kProgress;
        Json m_kGameData;
        bool m_bHasTimer = false;
        std::string m_strSingleImage;
        std::vector<std::map<std::string, TabByLanguage>> m_kLiveEventTabs;
        std::map<std::string, CommonByLanguage> m_kCommonByLanguage;
    };

    static Ptr<LiveEventsManager> SharedInstance();

    /// Keeps those that have not died, and applies the rules of the active ones.
    void ProcessLiveEventsInfo(const std::vector<ApiLiveEvent>& events);
    /// May be none.
    const LiveEvent* GetLiveEventByCode(int64_t code) const;
    std::vector<const LiveEvent*> GetLiveEvents(LiveEventState state) const;
    /// Ends in `onLiveEventDetails` for each.
    void GetLiveEventDetails(const std::vector<const LiveEvent*>& events);

    Event<int64_t> onLiveEventDetails;

private:
    void OnCreate() override;
    bool OnLiveEventsDetailResponse(const std::string& text, const std::string& url, int status);

    std::map<int64_t, LiveEvent> m_kLiveEvents;
};

}  // namespace game
