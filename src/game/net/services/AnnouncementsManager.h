#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// Fetches the game server's announcements for its one listener.
class AnnouncementsManager : public Component {
    CLASS(AnnouncementsManager, Component)

public:
    struct Announcement {
        /// In the server's unit.
        double StartTimeStamp = 0;
        double EndTimeStamp = 0;
        OrderedMap<std::string, std::string> Texts;
    };
    using Listener = Callback<const std::vector<Announcement>&>;

    static constexpr std::string_view ANNOUNCEMENTS_GET_DETAIL = "/api/announcements/list";

    static Ptr<AnnouncementsManager> SharedInstance();
    void Initialise();
    void SetListener(Listener onAnnouncementsReady) { m_listener = std::move(onAnnouncementsReady); }
    /// Does nothing while logged out.
    void GetAnnouncements();

private:
    bool OnAnnouncementsResponse(const std::string& body, const std::string& url, int status);

    Listener m_listener;
};

}  // namespace game
