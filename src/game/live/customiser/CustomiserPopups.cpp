/*
 * Keeps the list of popups that may be shown, fetches their pictures and counts how often they
 * were seen. Replace sets the list and cleans up after popups that have left it. A request through
 * PrepareOrGetCustomiserPopup either hands out a ready popup or queues one; OnFrame then starts a
 * Prepare routine for the front of the queue, and that routine ends by raising onPopupIsPrepared.
 * The prepare state stored in each popup links these steps. View counts live in the preferences
 * under the popup's code, so they outlast the list itself.
 */
#include "game/live/customiser/CustomiserPopups.h"

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Texture.h"
#include "game/assets/remote/GenericFileDownloaderManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {

DESCRIBE(CustomiserPopups)

namespace {

constexpr std::string_view ONLINE_POPUP_SHOWN = "/api/popup/view";
constexpr std::string_view OFFLINE_POPUP_SHOWN = "/api/popup/syncViews";
constexpr std::string_view POPUP_SHOWN_CHECK = "/api/popup/checkViews";
constexpr std::string_view POPUP_ACCEPT = "/api/popup/accept";
// Holds the codes of the last list given to Replace, joined by commas.
constexpr std::string_view KEY_POPUPLIST = "Customiser.PopupList";
/// Between the end of a picture's download and its decoding.
constexpr float PAUSE_SECONDS = 1.f;

using DownloadResult = GenericFileDownloaderManager::eResult;

std::string ViewsKey(int64_t code) {
    return fmt::format("Customiser.PopupViews.{}", code);
}

UrlParams QueryFor(const CustomiserPopupConfig& popup) {
    UrlParams query = GameSessionManager::SharedInstance()->credentials();
    query["code"] = std::to_string(popup.m_iCustomizerCode);
    return query;
}

// The stored count only ever rises: with 1 stored and 3 in the reply it becomes 3, while with 4
// stored it stays 4. Views that the server has not heard of yet are therefore kept.
bool OnViewsChecked(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    const std::string key = ViewsKey(reply["code"].AsLong());
    if (status == 200 && Preferences::GetInt(key) < reply["timesViewed"].AsInt())
        Preferences::SetInt(key, reply["timesViewed"].AsInt());
    return true;
}

}  // namespace

void CustomiserPopups::OnCreate() {
    const auto listen = [](std::string_view path, const OnResponse& handler) {
        // Status 500 reaches the handlers as well, so a handler that cares about success has to
        // test for 200 itself.
        NetworkManager::SharedInstance()->RegistryEndPoint(path, EPacketEncryption::E_ENCRYPTION_NONE, {200, 500},
                                                           handler);
    };
    const auto ignore = [](const std::string&, const std::string&, int) { return true; };
    const auto onAccepted = [this](const std::string&, const std::string&, int status) {
        if (status == 200) onCustomizerPopupAccepted.Invoke();
        return true;
    };
    listen(ONLINE_POPUP_SHOWN, ignore);
    listen(OFFLINE_POPUP_SHOWN, ignore);
    listen(POPUP_SHOWN_CHECK, &OnViewsChecked);
    listen(POPUP_ACCEPT, {this, onAccepted});
}

Files::Path CustomiserPopups::GetPopupResourcesFolder(int64_t code) {
    return Files::UserFolder() / "customiserResources" / std::to_string(code);
}

// The codes saved last time are compared with the new ones before they are overwritten, since they
// are the only record of what an earlier list left behind. With "12,15" saved and 15 and 20
// arriving, the count and folder of 12 are deleted, 15 keeps its own, and "15,20" is saved.
void CustomiserPopups::Replace(std::vector<Popup> popups) {
    m_kPopupsToShow = std::move(popups);
    std::vector<std::string> codes;
    for (const Popup& popup : m_kPopupsToShow) codes.push_back(std::to_string(popup->m_iCustomizerCode));

    for (const std::string& stored : Strings::Words(Preferences::GetString(KEY_POPUPLIST), ",")) {
        const std::optional<int64_t> code = Numbers::ParseLong(stored);
        // An entry that is not a number is skipped, so no key or folder is ever built from it.
        if (!code || std::ranges::count(codes, stored) > 0) continue;
        Preferences::Delete(ViewsKey(*code));
        // A folder that cannot be deleted is only logged. Its code drops out of the saved list all
        // the same, so the deletion is not tried again from there.
        if (const FileStatus status = Files::DeleteTree(GetPopupResourcesFolder(*code)); !status)
            Log::Warning("{}", status.message);
        GenericFileDownloaderManager::SharedInstance()->UntrackFileDateTimeUnder(
            GetPopupResourcesFolder(*code).string());
    }
    if (codes.empty()) {
        Preferences::Delete(KEY_POPUPLIST);
    } else {
        Preferences::SetString(KEY_POPUPLIST, Strings::Join(codes, ","));
    }
}

// Popups are tried in list order. An online popup qualifies whatever its count; another one needs
// a stored count below its limit, so with a limit of 2 it is passed over once 2 views are stored.
int64_t CustomiserPopups::GetCustomizerCodeForAvailablePopup() const {
    for (const Popup& popup : m_kPopupsToShow) {
        if (popup->m_bIsOnline || Preferences::GetInt(ViewsKey(popup->m_iCustomizerCode)) < popup->m_iTimesToShow)
            return popup->m_iCustomizerCode;
    }
    return -1;
}

// A call hands out one popup or asks for at most one to be prepared, and gives none in the second
// case. Popups already handed out or still queued are passed over, so the caller has to ask again
// later to get the one it waited for.
auto CustomiserPopups::PrepareOrGetCustomiserPopup(const std::string& language) -> Popup {
    for (const Popup& popup : m_kPopupsToShow) {
        CustomiserPopupConfig::PrepareState& state = popup->m_kPrepareState;
        if (state.m_bIsReturned || std::ranges::count(m_kPopupsToPrepare, popup) > 0) continue;
        const bool speaksIt = popup->m_kPopupConfigByLanguage.contains(language);
        // A prepared popup will do if it does not depend on the language, if it lacks the wanted
        // language anyway, or if it was prepared for that very language. One prepared in "en" is
        // handed out for a "de" it does not have, but is prepared again for an "fr" that it has.
        if (state.m_bIsPrepared &&
            (!state.m_bNeedToBePreparedByLanguage || !speaksIt || state.m_strPreparedLanguage == language)) {
            state.m_bIsReturned = true;
            return popup;
        }
        state.m_strLanguageToPrepare = speaksIt ? language : "en";
        // The popup now being prepared is not queued a second time. Changing its language above is
        // enough, because the loop in Prepare compares that field after every pass.
        if (popup != m_kPreparingPopup) m_kPopupsToPrepare.push_back(popup);
        break;
    }
    return nullptr;
}

void CustomiserPopups::OnFrame() {
    if (m_kPreparingPopup || m_kPopupsToPrepare.empty()) return;
    // This stays set until Prepare clears it, which keeps a second routine from starting
    // meanwhile.
    m_kPreparingPopup = m_kPopupsToPrepare.front();
    m_kPopupsToPrepare.pop_front();
    StartRoutine(Prepare(m_kPreparingPopup));
}

// The routine holds its own share of the popup, so the state reference below stays valid across
// the waits even if Replace drops the popup. If the download fails, the popup stays unprepared and
// no event is raised; a later request can queue it again.
Routine CustomiserPopups::Prepare(Popup popup) {
    CustomiserPopupConfig::PrepareState& state = popup->m_kPrepareState;
    const Files::Path folder = GetPopupResourcesFolder(popup->m_iCustomizerCode);
    // Shared with the download callback, which may run while the routine is suspended.
    const auto result = std::make_shared<std::optional<DownloadResult>>();
    // Cleared first, so that a request during the download does not hand out the popup with the
    // picture of another language.
    state.m_bIsPrepared = false;

    // Another language may be asked for meanwhile.
    std::string language;
    CustomiserPopupConfig::Texts texts;
    while (language != state.m_strLanguageToPrepare) {
        language = state.m_strLanguageToPrepare;
        texts = popup->m_kPopupConfigByLanguage.Get(language);
        *result = DownloadResult::E_OK;
        // Without a picture the result stays E_OK, and the popup becomes ready after the pause
        // alone.
        if (!texts.m_strIconURL.empty()) {
            result->reset();
            GenericFileDownloaderManager::SharedInstance()->DownloadFile(
                texts.m_strIconURL, folder, [result](auto, DownloadResult ended) { *result = ended; });
            co_await Until([result] { return result->has_value(); });
        }
        co_await RealSeconds(PAUSE_SECONDS);
    }
    // Nothing suspends between the last language check and this line. A new language is thus
    // either seen by the loop or queues the popup afresh.
    m_kPreparingPopup = nullptr;

    // A popup that is not online makes do with an older copy of its picture.
    if (popup->m_bIsOnline ? *result != DownloadResult::E_OK : *result == DownloadResult::E_ERROR) co_return;
    // A file that cannot be read does not stop the popup: it is still marked as prepared, only
    // without a texture.
    const std::optional<std::string> picture =
        texts.m_strIconURL.empty() ? std::nullopt : Files::Read(folder / texts.m_strIconURLOnlyFilename);
    popup->m_kImageTexture = picture ? Texture::Decode(*picture, texts.m_strIconURLOnlyFilename) : nullptr;
    state.m_strPreparedLanguage = language;
    state.m_bIsPrepared = true;
    onPopupIsPrepared.Invoke(popup);
}

void CustomiserPopups::DiscardPopupResourcesAndSayToServer(Popup popup, bool remove) {
    // A popup that was removed or replaced in the meantime is neither counted nor reported.
    if (std::ranges::count(m_kPopupsToShow, popup) == 0) return;
    UrlParams query = QueryFor(*popup);
    if (!popup->m_bIsOnline) {
        const std::string key = ViewsKey(popup->m_iCustomizerCode);
        // Counted before the query is filled in, so the server is told the total including this
        // view.
        Preferences::SetInt(key, Preferences::GetInt(key) + 1);
        query["timesViewed"] = std::to_string(Preferences::GetInt(key));
    }
    // Without a token nothing is sent, but the local count above stands.
    if (!query["token"].empty())
        ServerManager::SharedInstance()->SendCommand(popup->m_bIsOnline ? ONLINE_POPUP_SHOWN : OFFLINE_POPUP_SHOWN,
                                                     query);
    if (remove) std::erase(m_kPopupsToShow, popup);
}

void CustomiserPopups::DiscardPopupResourcesAndStartTransaction(Popup popup) {
    // Only the call that really removes the popup tells the server, so accepting it twice sends
    // one command. The by-value parameter keeps the popup alive after the erase.
    if (std::erase(m_kPopupsToShow, popup) > 0)
        ServerManager::SharedInstance()->SendCommand(POPUP_ACCEPT, QueryFor(*popup));
}

}  // namespace game
