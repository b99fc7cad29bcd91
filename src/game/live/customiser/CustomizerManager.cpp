/*
 * Asks the server for a customisation reply, stores or applies it, and writes its rules into the
 * game's definitions. A reply that is not online goes to a file, from which ApplyCustomiser later
 * reads it and checks its time window; an online one goes straight to ApplyCustomiserResponse.
 * From there each admitted content passes through ProcessContent and AlterRulesFiles to AlterFile,
 * which changes single properties. Every definition touched is remembered, and
 * ResetContentToOriginalValues uses that record to undo the changes. The outside world learns of
 * all this through the listener.
 */
#include "game/live/customiser/CustomizerManager.h"

#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/framework/GameContext.h"
#include "game/live/customiser/LiveEventsManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {

DESCRIBE(CustomizerManager)

namespace {

constexpr std::string_view CMD_CUSTOMIZER = "customizer";
constexpr std::string_view CUSTOMISER_APPLIES = "/api/customizer/applies";

// The build version is part of the path, so after an update to another version the reply stored by
// the earlier one is no longer found.
Files::Path StoredReplyPath() {
    return Files::UserFolder() / "customiser" / KestioSettings::LoadOrDefault()->GetClientBuildVersion() /
           "sCustomise.json";
}

}  // namespace

Ptr<CustomizerManager> CustomizerManager::SharedInstance() {
    static Ref<CustomizerManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<CustomizerManager>();
    return s_pInstance;
}

void CustomizerManager::OnCreate() {
    m_getTimeMillis = &ServerManager::GetCurrentTimeMillis;
    m_popups = GameContext::AddMainComponent<CustomiserPopups>();
    // These callbacks look up m_listener when they run, so a listener set after creation still
    // gets the events.
    m_popups->onPopupIsPrepared.Add({this, [this](const auto& popup) { m_listener->onPopupIsPrepared(popup); }});
    m_popups->onCustomizerPopupAccepted.Add({this, [this] { m_listener->onCustomizerPopupAccepted(); }});

    const auto onApplies = [this](const std::string&, const std::string&, int status) {
        // The endpoint also accepts 204 and 500, and neither of them reaches the listener.
        if (status == 200) m_listener->onCustomizerApplies();
        return true;
    };
    const Ptr<NetworkManager> network = NetworkManager::SharedInstance();
    network->RegistryCmdToEndPoint(GameSessionManager::GAME_END_POINT, CMD_CUSTOMIZER,
                                   {this, &CustomizerManager::OnCustomizerResponseCMD});
    network->RegistryEndPoint(CUSTOMISER_APPLIES, EPacketEncryption::E_ENCRYPTION_NONE, {200, 204, 500},
                              {this, onApplies});
}

// When not logged in it returns without sending anything, and no listener call will follow.
void CustomizerManager::GetCustomizationsFromServer() {
    if (!GameSessionManager::SharedInstance()->IsLogged()) return;
    const Json body = Json::Object({
        {"sid", GameSessionManager::SharedInstance()->GetSessionID()},
        {"newUser", ServerManager::SharedInstance()->GetServerAuthBConfig()["new"].AsBool()},
        {"ageRestricted", GDPRManager::SharedInstance()->IsAgeRestrictionEnabled()},
    });
    ServerManager::SharedInstance()->FlushActionsNow(GameSessionManager::GAME_END_POINT, CMD_CUSTOMIZER, body, {});
}

void CustomizerManager::CheckIfCustomizerApplies() {
    ServerManager::SharedInstance()->SendCommand(CUSTOMISER_APPLIES,
                                                 GameSessionManager::SharedInstance()->credentials());
}

bool CustomizerManager::OnCustomizerResponseCMD(const std::string& text, const std::string&, int status) {
    const std::optional<Customiser> reply = Customiser::Parse(text);
    if (status != 200 || !reply) return true;
    if (reply->online) {
        // The flag makes no difference here, since an online reply skips the targetability check.
        ApplyCustomiserResponse(*reply, false);
    } else if (const FileStatus stored = Files::Write(StoredReplyPath(), text)) {
        // Storing does not apply anything. The listener is told only once the file is written, so
        // it can read the new reply back at once.
        m_listener->onCustomizationStored();
    } else {
        Log::Warning("The customiser's reply is not kept: {}", stored.message);
    }
    return true;
}

// Reads and parses the file on every call, so the result is a separate copy that later replies do
// not alter.
std::optional<Customiser> CustomizerManager::GetCustomiserForCurrentBuild() {
    return Customiser::Parse(Files::Read(StoredReplyPath()).value_or(""));
}

bool CustomizerManager::ApplyCustomiser(bool targetableAllowed) {
    const std::optional<Customiser> reply = GetCustomiserForCurrentBuild();
    if (!reply || !reply->IsValidForTimestamp(m_getTimeMillis())) return false;
    ApplyCustomiserResponse(*reply, targetableAllowed);
    return true;
}

// Applies the customisations in order, then swaps the popups, passes on the live events and
// applies one experiment. Because the experiment comes last, its value wins where it sets the same
// property as a customisation. What an earlier reply changed is not undone here; a caller that
// wants a fresh start resets first.
void CustomizerManager::ApplyCustomiserResponse(const Customiser& reply, bool targetableAllowed) {
    // Content of an online reply is always admitted. Otherwise its own window must be open now,
    // besides that of the whole reply, and its targeting must be permitted.
    const auto admitted = [&](const ApiContentWindow& content) {
        return reply.online ||
               (content.IsValidForTimestamp(m_getTimeMillis()) && content.CheckTargetability(targetableAllowed));
    };
    std::vector<CustomiserPopups::Popup> popups;
    for (const ApiCustomisation& customisation : reply.customisations) {
        if (!admitted(customisation)) continue;
        // Set before the rules are processed, because AlterFile stamps this code on each property
        // it changes.
        m_iCustomizationCode = customisation.code;
        ProcessContent(customisation);
        for (const Json& data : customisation.popups.items()) {
            if (const auto popup = CustomiserPopupConfig::FromJson(data, customisation.code, reply.online))
                popups.push_back(popup);
        }
    }
    // Counted before the move, which gives the vector's contents away.
    const size_t newPopups = popups.size();
    m_popups->Replace(std::move(popups));
    // One call for each popup, made after the swap so that a listener can already find the popups
    // in the list.
    for (size_t i = 0; i < newPopups; ++i) m_listener->onNewPopupReceived();
    if (reply.timeToNext != -1) m_listener->onTimeToNextReceived(reply.timeToNext);

    LiveEventsManager::SharedInstance()->ProcessLiveEventsInfo(reply.liveEvents);
    // Only the first admitted experiment is applied, even if the windows of several are open.
    if (const auto experiment = std::ranges::find_if(reply.experiments, admitted);
        experiment != reply.experiments.end())
        ProcessContent(*experiment);
    m_listener->onCustomizationFinished();
}

// Runs once for each admitted content, so the listener may hear several end times for a single
// reply.
void CustomizerManager::ProcessContent(const ApiContentWindow& content) {
    m_listener->onTimeToEndReceived(content.timeToEnd);
    for (const Json& rules : content.rules) AlterRulesFiles(rules);
}

// The listener gets one call with all changed files of this rules object, and none if nothing
// changed. A file whose entry is null is skipped.
void CustomizerManager::AlterRulesFiles(const Json& rules) {
    std::vector<std::string> changedFiles;
    for (const auto& [file, changes] : rules.members()) {
        if (!changes.isNull() && AlterFile(file, changes)) changedFiles.push_back(file);
    }
    if (!changedFiles.empty()) m_listener->onCustomizationChangedFiles(changedFiles);
}

// The file name leads to a category, the category and sku to a definition, and the definition to
// its properties. An unknown sku is reported and skipped, while the others in the file are still
// applied.
bool CustomizerManager::AlterFile(const std::string& file, const Json& changes) {
    const Ptr<DefinitionsManager> definitions = DefinitionsManager::SharedInstance();
    const std::string category = definitions->GetCategoryForContentFile(file);
    if (category.empty()) m_listener->onCustomizationError(eCustomizerError::E_NO_CATEGORY_FOUND, file, "", "");
    if (!definitions->GetDefinitions(category)) return false;

    bool changed = false;
    for (const auto& [sku, properties] : changes.members()) {
        const Definition def = definitions->GetDefinition(category, sku);
        if (!def) {
            m_listener->onCustomizationError(eCustomizerError::E_NO_DEFINITION_FOUND, file, sku, "");
            continue;
        }
        for (const auto& [property, value] : properties.members()) {
            // Numbers, nulls and nested values are dropped without an error. An sku that has
            // nothing else does not count as a change.
            if (!value.isText() && !value.isBool()) continue;
            const std::string text = value.isText() ? value.text() : value.ToString();
            if (def->Has(property)) {
                def->ChangeValueByCustomizer(property, text, m_iCustomizationCode);
            } else {
                // A property that the definition lacks is added and still reported, and it counts
                // as a change like any other.
                def->AddValueByCustomizer(property, text, m_iCustomizationCode);
                m_listener->onCustomizationError(eCustomizerError::E_NO_ATTRIBUTE_FOUND, file, sku, property);
            }
            // A set, so a definition changed through several properties or by several contents is
            // held once for each file.
            m_kChangedDefinitionNodes[file].insert(def);
            changed = true;
        }
    }
    return changed;
}

// Undoes every recorded change. The list of popups is left as it is.
void CustomizerManager::ResetContentToOriginalValues() {
    // The record is emptied before anything is called, so changes that a listener applies in
    // response go into a new record and are not lost.
    const auto changed = std::exchange(m_kChangedDefinitionNodes, {});
    for (const auto& [file, nodes] : changed) {
        for (const Definition& def : nodes) def->ResetToOriginalValues();
    }
    if (!changed.empty()) m_listener->onCustomizationChangedFiles(changed.keys());
    // Sent even if there was nothing to undo.
    m_listener->onContentRestored();
}

}  // namespace game
