// What the analytics sent, as the built-in servers' collector received it, and what the game wrote to its log.
#include "drive/Driver.h"
#include "drive/core/Fingerprint.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/core/files/FileUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/chat/XMPPManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "standin/backend/Backend.h"

namespace drive {
namespace {

/// Every line of the log since the program started.
struct LogRecord {
    LogRecord() {
        engine::Log::AddListener([this](engine::Log::Level, std::string_view line) {
            const std::scoped_lock lock(mutex);
            lines.emplace_back(line);
        });
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

LogRecord& Record() {
    static LogRecord record;
    return record;
}

[[maybe_unused]] const bool s_recording = (Record(), true);

Json Ledger() {
    Json uploads = Json::Array();
    if (standin::Backend* backend = standin::Backend::current())
        backend->WithStore(
            [&](standin::Store& store) { uploads = store.Document("sessionTracking")["uploads"].Clone(); });
    return uploads;
}

/// The names of the events that arrived, in the order of their arrival.
Json Arrived() {
    Json names = Json::Array();
    const Json uploads = Ledger();
    for (const Json& upload : uploads.items()) {
        for (const Json& entry : upload["log"]["l"].items()) names.Add(entry["e"]);
    }
    return names;
}

/// The events that arrived, with their parameters, as the count and a fingerprint of them.
Json ArrivedDigest() {
    Fingerprint fingerprint;
    size_t events = 0;
    const Json uploads = Ledger();
    for (const Json& upload : uploads.items()) {
        for (const Json& entry : upload["log"]["l"].items()) {
            fingerprint.Add(entry.ToString());
            ++events;
        }
    }
    return fmt::format("{} {}", events, fingerprint.Hex());
}

/// The parameters of the last event of that name to arrive, with the numbers among them read as numbers; none if none
/// did.
Json LastArrived(const std::string& name) {
    Json found;
    const Json uploads = Ledger();
    for (const Json& upload : uploads.items()) {
        for (const Json& entry : upload["log"]["l"].items()) {
            if (entry["e"].text() != name) continue;
            found = Json::Object();
            for (const auto& [key, value] : entry["p"].members()) {
                const std::optional<int64_t> number = Numbers::ParseLong(value.text());
                found.Set(key, number ? Json(*number) : value.Clone());
            }
        }
    }
    return found;
}

/// Where the first event of that name is among those that arrived; -1 if it is not.
int ArrivedAt(const std::string& name) {
    const Json names = Arrived();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].text() == name) return static_cast<int>(i);
    }
    return -1;
}

int ArrivedCount(const std::string& name) {
    const Json names = Arrived();
    return static_cast<int>(
        std::ranges::count_if(names.items(), [&](const Json& each) { return each.text() == name; }));
}

/// Session logs that wait in the player's folder to be sent.
int WaitingLogs() {
    int count = 0;
    const auto walk = [&](const auto& self, const std::string& folder) -> void {
        for (const Files::Path& path : game::FileUtils::GetDirectoriesInDeviceStorage(folder))
            self(self, folder + "/" + path.filename().string());
        for (const Files::Path& path : game::FileUtils::GetFilesInDeviceStorage(folder))
            count += path.extension() == ".json";
    };
    walk(walk, "trackingLogs");
    return count;
}

/// The player's identifiers, by what they are.
std::vector<std::pair<std::string, std::string>> Identifiers() {
    using enum game::ESocialPlatform;
    const Ptr<game::GVTrackingManager> tracking = game::GVTrackingManager::Instance();
    const Ptr<game::GameSessionManager> session = game::GameSessionManager::SharedInstance();
    const Ptr<game::SocialPlatformManager> social = game::SocialPlatformManager::SharedInstance();
    const game::XMPPManager::XMPPConfig& chat = game::XMPPManager::SharedInstance()->GetXMPPConfig();
    std::vector<std::pair<std::string, std::string>> ids{{"tracking id", tracking->GetTrackingID()},
                                                         {"identity profile", tracking->GetVXAProfileID()},
                                                         {"server user", session->GetUID()},
                                                         {"server session token", session->GetUserToken()},
                                                         {"anonymous user", session->GetAnonymousPlatformUserID()},
                                                         {"China user", game::KPXManager::instance()->userId()},
                                                         {"China account", game::KPXManager::instance()->openId()},
                                                         {"chat user", chat.m_strXMPPUser},
                                                         {"chat password", chat.m_strXMPPParole}};
    for (const game::ESocialPlatform platform : {Facebook, Weibo, SIWA, VXA}) {
        const std::string key = game::SocialUtils::EPlatformToKey(platform);
        ids.emplace_back(key + " profile", social->GetUserID(platform));
    }
    for (const auto& [key, value] : session->GetSocialToken().members()) {
        if (value.isText()) ids.emplace_back("social credential " + key, value.text());
    }
    return ids;
}

/// The paths and the texts of the tracking's files that wait in the player's folder.
std::vector<std::string> WaitingFiles() {
    std::vector<std::string> texts;
    const auto walk = [&](const auto& self, const std::string& folder) -> void {
        for (const Files::Path& path : game::FileUtils::GetDirectoriesInDeviceStorage(folder))
            self(self, folder + "/" + path.filename().string());
        for (const Files::Path& path : game::FileUtils::GetFilesInDeviceStorage(folder)) {
            const std::string file = folder + "/" + path.filename().string();
            texts.push_back(file);
            texts.push_back(game::FileUtils::OpenTextFileInDeviceStorage(file).value_or(""));
        }
    };
    walk(walk, "trackingLogs");
    return texts;
}

/// Where each identifier of the player shows in the clear: in the game's log, the servers' ledger or the tracking's
/// files on disk.
Json InTheClear() {
    Json found = Json::Array();
    std::vector<std::string> lines;
    {
        const std::scoped_lock lock(Record().mutex);
        lines = Record().lines;
    }
    const std::string ledger = Ledger().ToString();
    const std::vector<std::string> files = WaitingFiles();
    const auto holds = [](const std::vector<std::string>& texts, const std::string& id) {
        return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(id) != std::string::npos; });
    };
    for (const auto& [what, id] : Identifiers()) {
        // Short ids, such as a server's "7", would match anything.
        if (id.size() < 6) continue;
        if (ledger.find(id) != std::string::npos) found.Add("ledger: " + what);
        if (holds(lines, id)) found.Add("log: " + what);
        if (holds(files, id)) found.Add("disk: " + what);
    }
    return found;
}

/// What the player has of each identifier: the names of those that are not empty, never their values.
Json Known() {
    Json names = Json::Array();
    for (const auto& [what, id] : Identifiers()) {
        if (!id.empty()) names.Add(what);
    }
    return names;
}

}  // namespace

DRIVE_VALUE("tracking.arrived", Arrived())
DRIVE_VALUE("tracking.digest", ArrivedDigest())
DRIVE_VALUE("tracking.uploads", static_cast<int>(Ledger().size()))
DRIVE_VALUE("tracking.waiting", WaitingLogs())
DRIVE_VALUE("tracking.id", game::GVTrackingManager::Instance()->GetTrackingID())
DRIVE_QUERY("tracking.last", LastArrived)
DRIVE_QUERY("tracking.count", ArrivedCount)
DRIVE_QUERY("tracking.at", ArrivedAt)
DRIVE_VALUE("tracking.inTheClear", InTheClear())
DRIVE_VALUE("tracking.known", Known())

}  // namespace drive
