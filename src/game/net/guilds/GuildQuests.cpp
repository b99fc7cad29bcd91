// The guild quests of the guild client: the catalogue, the running instances and the local quest archive.

#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "game/core/files/FileUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/guilds/GuildsManager.h"
#include "game/platform/native/DeviceUtilsManager.h"

namespace game {
namespace {

// The archive of quests in the device's storage, and below it the empty file that marks its copy
// as complete. CheckLocalQuestArchive puts both in place and leaves the state at E_QUESTS_READ.
// Quests_Deltas then asks the server for changes to the catalogue, OnQuestDeltas applies them, and
// FinishQuests marks the quests ready and tells the listener. The running instances come
// separately, through Quests_Status and OnQuestStatus, and refer to the catalogue by quest code.
constexpr std::string_view ARCHIVE = "quests.zip";
constexpr std::string_view FLAG = "quests.0";

std::optional<int64_t> ParseCode(std::string_view text) {
    return Numbers::ParseLong(text);
}

// A missing key leaves the old text alone, which lets a partial update go over an object that is
// already filled.
void SetIfPresent(const Json& from, std::string_view key, std::string& into) {
    if (from.Has(key)) into = from[key].AsString();
}

}  // namespace

std::filesystem::path GuildsManager::QuestsFolder() {
    return FileUtils::GetDeviceStoragePath("quests");
}

// Two states count as ready, since the catalogue may be finished with or without the server's
// changes.
bool GuildsManager::GetQuestsAreReady() const {
    return m_eQuestsState == EQuestsState::E_QUESTS_FINISH_NO_DELTAS || m_eQuestsState == EQuestsState::E_QUESTS_FINISH;
}

// The local archive

Routine GuildsManager::CheckLocalQuestArchive() {
    const std::filesystem::path folder = QuestsFolder();
    (void)Files::CreateFolder(folder);
    const std::filesystem::path archive = folder / ARCHIVE;
    const std::filesystem::path flag = folder / FLAG;
    // Zero means that the device gave no date. It never matches below, so the archive is then
    // copied again at every check.
    int64_t installDate = DeviceUtilsManager::SharedInstance()->GetInstallDate();
    const int64_t storedDate = Numbers::ParseLong(Preferences::GetString(PREF_INSTALL_DATE)).value_or(0);

    // An archive without its flag was not finished.
    if (!Files::Exists(flag) && Files::Exists(archive)) (void)Files::Delete(archive);
    // The copy is reused only if it belongs to this installation. An unfinished one was deleted
    // above, so an interrupted copy fails here even though its date is already stored.
    if (installDate == storedDate && installDate != 0 && Files::Exists(archive)) {
        m_eQuestsState = EQuestsState::E_QUESTS_READ;
        co_await NextFrame();
        co_return;
    }
    // The current time stands in for an unknown date, so what is stored is not zero.
    if (installDate == 0) installDate = DateTime::UtcNow().unixMilliseconds();
    Preferences::SetString(PREF_INSTALL_DATE, std::to_string(installDate));
    Preferences::Flush();
    // The flag goes before the copying starts and comes back after it; a stop in between leaves an
    // archive without a flag, which the next check deletes.
    if (Files::Exists(flag)) (void)Files::Delete(flag);

    // Without a packaged archive nothing is copied, and the state still moves on to E_QUESTS_READ
    // below.
    const std::optional<std::string> content = Files::Read(Resources::StreamingFolder() / ARCHIVE);
    if (content) {
        // The packaged archive is kept as it is beside the catalogue that the deltas fill.
        std::filesystem::path temporary = archive;
        // Written under another name and then moved, so the archive's own name does not stand for
        // a half-written file.
        temporary += ".tmp";
        if (Files::Exists(temporary)) (void)Files::Delete(temporary);
        // The order matters: each step runs only if the one before succeeded, so the flag is
        // written last. A failure is logged and does not stop the routine.
        if (!Files::Write(temporary, *content) || !Files::Move(temporary, archive) || !Files::Write(flag, ""))
            Log::Warning("The guild quests' archive could not be copied to {}", archive.string());
    }
    m_eQuestsState = EQuestsState::E_QUESTS_READ;
    co_await NextFrame();
}

// The catalogue

GuildsManager::GuildQuest* GuildsManager::GetGuildQuestByID(const std::string& strQuestID) {
    // The catalogue is keyed by number while ids come as text. The pointer leads into the
    // catalogue and must not be kept across OnQuestDeltas, which may erase the quest.
    const std::optional<int64_t> code = ParseCode(strQuestID);
    if (!code) return nullptr;
    const auto found = m_kGuildQuests.find(*code);
    return found != m_kGuildQuests.end() ? &found->second : nullptr;
}

std::vector<GuildsManager::GuildQuest*> GuildsManager::GetGuildQuestsWithIDs(const std::vector<std::string>& ids) {
    std::vector<GuildQuest*> quests;
    for (const std::string& id : ids) {
        // A malformed id ends the list, but an unknown one is merely skipped: "12", "x", "13"
        // gives quest 12 alone, while "12", "99", "13" without a quest 99 gives 12 and 13.
        if (!ParseCode(id)) break;  // what came before stays
        if (GuildQuest* quest = GetGuildQuestByID(id)) quests.push_back(quest);
    }
    return quests;
}

GuildsManager::GuildQuestInstance* GuildsManager::GetGuildQuestInstanceByID(const std::string& id) {
    const auto found = m_kGuildQuestInstances.find(id);
    return found != m_kGuildQuestInstances.end() ? &found->second : nullptr;
}

std::vector<GuildsManager::GuildQuestInstance*> GuildsManager::GetGuildQuestsInstanceWithIDs(
    const std::vector<std::string>& ids) {
    std::vector<GuildQuestInstance*> instances;
    for (const std::string& id : ids) {
        if (GuildQuestInstance* instance = GetGuildQuestInstanceByID(id)) instances.push_back(instance);
    }
    return instances;
}

void GuildsManager::Quests_AddInstance(const GuildQuestInstance* kQuestInstance) {
    // Stores a copy under the instance's unique id, in place of an earlier one with that id; null
    // is ignored.
    if (kQuestInstance) m_kGuildQuestInstances[kQuestInstance->m_strUniqueID] = *kQuestInstance;
}

void GuildsManager::Quest_Reset() {
    // Does nothing while the archive or the deltas are still in progress. Otherwise the instances
    // go, the catalogue stays, and the deltas are due again.
    if (!GetQuestsAreReady()) return;
    m_kGuildQuestInstances.clear();
    m_eQuestsState = EQuestsState::E_QUESTS_NEED_CALL_DELTAS;
}

void GuildsManager::CreateGuildQuest(int64_t iQuestCode, const Json& kQuestJSON) {
    // An existing quest wins over an added one; changes to it have to come through
    // UpdateGuildQuest.
    if (m_kGuildQuests.contains(iQuestCode)) return;
    GuildQuest quest;
    quest.ProcessQuestDetails(kQuestJSON);
    m_kGuildQuests[iQuestCode] = std::move(quest);
}

void GuildsManager::UpdateGuildQuest(int64_t iQuestCode, const Json& kQuestJSON) {
    // Read over the existing quest, so a name or goals missing from the update keep their values.
    // Unknown codes are ignored.
    if (const auto found = m_kGuildQuests.find(iQuestCode); found != m_kGuildQuests.end())
        found->second.ProcessQuestDetails(kQuestJSON);
}

void GuildsManager::FinishQuests(bool includingDeltas) {
    // Set before the listener is told, so GetQuestsAreReady is already true inside its callback.
    m_eQuestsState = includingDeltas ? EQuestsState::E_QUESTS_FINISH : EQuestsState::E_QUESTS_FINISH_NO_DELTAS;
    if (m_kGuildsListener) m_kGuildsListener->onQuestAreReady(includingDeltas);
}

void GuildsManager::Quests_Deltas() {
    if (!LoggedIn()) return FinishQuests(false);
    m_eQuestsState = EQuestsState::E_QUESTS_MAKING_DELTAS;
    const std::optional<int64_t> timeStamp = Numbers::ParseLong(Preferences::GetString(PREF_TIME_STAMP));
    // Without an archive's time stamp there are no changes to ask for: the catalogue is ready as it stands.
    if (!Preferences::Has(PREF_TIME_STAMP) || !timeStamp) return FinishQuests(false);
    // The server gets the codes of the whole catalogue besides the time stamp, for example ids
    // [12, 13].
    Json ids = Json::Array();
    for (const auto& [code, quest] : m_kGuildQuests) ids.Add(code);
    Send(GUILDS_QUESTS_DELTAS, Json::Object({{"ids", ids}, {"timestamp", *timeStamp}}));
}

void GuildsManager::Quests_Status() {
    if (LoggedIn()) Send(GUILDS_QUESTS_STATUS);
}

bool GuildsManager::OnQuestDeltas(const std::string& body, const std::string&, int status) {
    if (status == 200) {
        const Json reply = body.empty() ? Json() : Json::Parse(body);
        // Added, updated, then removed: a code in the first two lists ends with the updated
        // details, and one that is also in the third is gone.
        for (const Json& element : reply["add"].items()) CreateGuildQuest(element["code"].AsLong(), element);
        for (const Json& element : reply["update"].items()) UpdateGuildQuest(element["code"].AsLong(), element);
        for (const Json& code : reply["remove"].items()) m_kGuildQuests.erase(code.AsLong());
    }
    // Changed or not, the catalogue is ready once the server has answered or given up.
    FinishQuests(true);
    return false;
}

bool GuildsManager::OnQuestStatus(const std::string& body, const std::string&, int status) {
    if (status == 503) {
        if (m_kGuildsListener) m_kGuildsListener->onGuildsServiceIsUnavailable();
        return false;
    }
    if (status == 404) {
        if (m_kGuildsListener) m_kGuildsListener->onQuestStatusFailed(EGuildErrors::E_STATUS_NOT_FOUND);
        return false;
    }
    // Other failures end here without a word to the listener, unlike 503 and 404 above.
    if (status != 200) return false;
    const Json reply = body.empty() ? Json() : Json::Parse(body);
    std::vector<std::string> ids;
    for (const auto& [key, instances] : reply.members()) {
        const std::optional<int64_t> code = ParseCode(key);
        if (!code) break;  // what was read before stays
        // Instances of a quest that the catalogue lacks are dropped, so the catalogue should be
        // ready before the status is asked for.
        if (!m_kGuildQuests.contains(*code)) continue;
        for (const Json& element : instances.items()) {
            const std::string id = element["questId"].AsString();
            // Creates the instance or updates the known one in place. Instances that the reply
            // does not mention stay as they were.
            GuildQuestInstance& instance = m_kGuildQuestInstances[id];
            instance.ProcessQuestInstanceDetails(element, *code);
            ids.push_back(id);
        }
    }
    if (m_kGuildsListener) m_kGuildsListener->onQuestStatusSucceeded(ids);
    return false;
}

// Reading

bool GuildsManager::GuildQuest::ProcessQuestDetails(const Json& kDetails) {
    // Tabs and icons are rebuilt from the details on each call, whereas the other fields keep
    // their values when their key is absent.
    m_kQuestTabs.clear();
    m_kIcons.clear();
    m_kOriginalJSON = kDetails;
    if (kDetails.Has("code")) m_iCode = kDetails["code"].AsLong();
    SetIfPresent(kDetails, "name", m_strName);
    const Json tabs = kDetails["tabs"];
    const Json english = tabs["en"];
    if (kDetails.Has("gameData")) m_kGameData = kDetails["gameData"];
    if (kDetails.Has("goals")) m_kGoals = kDetails["goals"];
    for (const auto& [key, icon] : kDetails["icons"].members()) m_kIcons.push_back(icon.AsString());
    for (const auto& [language, name] : kDetails["eventDisplayName"].members())
        m_kCommonByLanguage[language] = CommonByLanguage{name.AsString()};
    // Without an English version there are no tabs to list; this still counts as a success.
    if (!kDetails.Has("tabs") || !tabs.Has("en")) return true;

    // The English tabs decide which ones exist. A tab that only another language has is not read.
    for (const auto& [tabKey, unused] : english.members()) {
        QuestTab tab;
        for (const auto& [language, byLanguage] : tabs.members()) {
            // The entry is made before the check, so a language that lacks this tab still has an
            // empty one.
            TabByLanguage& read = tab.m_kTabByLanguage[language];
            const Json node = byLanguage[tabKey];
            if (node.isNone()) continue;
            SetIfPresent(node, "tabName", read.m_strTabName);
            SetIfPresent(node, "text", read.m_strNormalText);
            SetIfPresent(node, "title", read.m_strTabTitle);
            for (const Json& button : node["buttons"].items()) {
                const std::optional<ePopupButtonAction> action =
                    ParseEnum<ePopupButtonAction>(button["action"].AsString());
                // An unknown button action ends the reading: the tab keeps what was read so far,
                // the tabs after it are left out, and the result is false.
                if (!action) {
                    m_kQuestTabs.push_back(std::move(tab));
                    return false;
                }
                CustomiserPopupButton made;
                made.m_strText = button["text"].AsString();
                made.m_strParam = button["param"].AsString();
                made.m_eButtonAction = *action;
                // Keyed by action, so a second button with the same action replaces the first.
                read.m_kTabButtons[*action] = made;
            }
            read.m_strId = tabKey;
        }
        m_kQuestTabs.push_back(std::move(tab));
    }
    return true;
}

void GuildsManager::GuildQuestInstance::ProcessQuestInstanceDetails(const Json& kDetails, int64_t iParentQuest) {
    m_iParentQuest = iParentQuest;
    SetIfPresent(kDetails, "questId", m_strUniqueID);
    if (kDetails.Has("startedAt")) m_iStartedAt = kDetails["startedAt"].AsLong();
    if (kDetails.Has("finishedAt")) m_iFinishedAt = kDetails["finishedAt"].AsLong();
    if (kDetails.Has("status")) {
        const std::string status = kDetails["status"].AsString();
        const std::pair<std::string_view, QuestInstanceState> states[] = {
            {c_strPending, QuestInstanceState::E_QUEST_PENDING},
            {c_strStarted, QuestInstanceState::E_QUEST_STARTED},
            {c_strCancelled, QuestInstanceState::E_QUEST_CANCELLED},
            {c_strCompleted, QuestInstanceState::E_QUEST_COMPLETED},
            {c_strExpired, QuestInstanceState::E_QUEST_EXPIRED}};
        // A status that matches none of the texts leaves the state unchanged.
        for (const auto& [text, state] : states) {
            if (status == text) m_eState = state;
        }
    }
    if (kDetails.Has("gameData")) m_kGameData = kDetails["gameData"];
    if (kDetails.Has("progress")) m_kProgress = kDetails["progress"];
}

}  // namespace game
