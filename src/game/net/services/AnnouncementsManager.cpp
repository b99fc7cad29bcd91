/*
 * Asks the game server for its announcements and hands the parsed list to one listener. Initialise
 * ties the end point to the response handler, so it has to run before GetAnnouncements. A request
 * goes out only while the session is logged in, and a reply gets through only with status 200 and
 * a JSON array as its body.
 */
#include "game/net/services/AnnouncementsManager.h"

#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {

DESCRIBE(AnnouncementsManager)

Ptr<AnnouncementsManager> AnnouncementsManager::SharedInstance() {
    return GameContext::AddMainComponent<AnnouncementsManager>();
}

void AnnouncementsManager::Initialise() {
    NetworkManager::SharedInstance()->RegistryEndPoint(ANNOUNCEMENTS_GET_DETAIL, EPacketEncryption::E_ENCRYPTION_NONE,
                                                       {200, 500},
                                                       {this, &AnnouncementsManager::OnAnnouncementsResponse});
}

void AnnouncementsManager::GetAnnouncements() {
    const GameSessionManager& session = *GameSessionManager::SharedInstance();
    if (session.IsLogged())
        ServerManager::SharedInstance()->SendCommand(ANNOUNCEMENTS_GET_DETAIL, session.credentials());
}

bool AnnouncementsManager::OnAnnouncementsResponse(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    if (status != 200 || !reply.isArray()) return false;

    std::vector<Announcement> announcements;
    for (const Json& item : reply.items()) {
        const Json texts = item["message"]["texts"];
        // An entry that lacks a time or its object of texts is skipped alone: of three entries,
        // the second without "end", the listener gets two.
        if (!item.Has("start") || !item.Has("end") || !texts.isObject()) continue;
        Announcement announcement{item["start"].AsDouble(), item["end"].AsDouble()};
        for (const auto& [key, text] : texts.members()) announcement.Texts[key] = text.AsString();
        announcements.push_back(std::move(announcement));
    }
    // An empty array still calls the listener, with an empty list.
    m_listener(announcements);
    return false;
}

}  // namespace game
