/*
 * Runs the cycle of asking for a customisation, waiting for it and applying it. Update sends the
 * request when the wait is over and the game is outside a run; the stored reply comes back through
 * the listener and moves the state to Done. CheckAndApply is separate from that cycle: it compares
 * the last reply with the server's time and applies it, leaves it or takes it back. Whatever is
 * applied must go through UnApplyCustomizer first, so that changes do not pile up.
 */
#include "game/live/customiser/GVCustomizerManager.h"

#include "engine/base/Time.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/content/ContentManager.h"
#include "game/live/customiser/CustomizerManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {

namespace {

constexpr float TIME_TO_WAIT_BETWEEN_REQUESTS = 600.f;

}  // namespace

// Nested, so that it can reach the private members of the manager. The notifications it does not
// override fall to the empty bodies of the base class.
class GVCustomizerManager::GVCustomizerListener : public CustomizerListener {
    void onCustomizationStored() override { instance()->OnCustomizerStored(); }
    void onPopupIsPrepared(const Shared<CustomiserPopupConfig>& popup) override {
        instance()->m_lastPreparedPopupConfig = popup;
    }
};

void GVCustomizerManager::OnCreateInstance() {
    // CheckAndApply reads the same clock. With two different ones, a window could be open here and
    // closed for CustomizerManager.
    CustomizerManager::SharedInstance()->SetTimestampGetter(&GameServerManager::GetEstimatedServerTimeAsLong);
    CustomizerManager::SharedInstance()->SetListener(std::make_shared<GVCustomizerListener>());
}

void GVCustomizerManager::Initialise() {
    // Reset leaves m_lastCustomizer alone; the next line loads it, so a reply from an earlier
    // session can be applied before the server answers.
    Reset();
    m_lastCustomizer = CustomizerManager::GetCustomiserForCurrentBuild();
}

void GVCustomizerManager::Reset() {
    UnApplyCustomizer();
    // With no time left to wait, the next Update may send a request at once if its other
    // conditions hold.
    m_timeToRequest = 0.f;
    m_state = EState::WaitingToRequestServer;
    m_lastSeenPopup = -1;
}

void GVCustomizerManager::Destroy() {
    if (ApplicationManager::IsAlive()) Reset();
}

void GVCustomizerManager::Wait(EState state) {
    m_state = state;
    m_timeToRequest = TIME_TO_WAIT_BETWEEN_REQUESTS;
}

// The countdown runs in every state. A reply that is stored but never applied waits twice: the
// first 600 run out in Done, the next 600 in WaitingToRequestServer, and then a new request goes
// out. An applied reply stays in Done until CheckAndApply finds it expired.
void GVCustomizerManager::Update() {
    if (m_timeToRequest > 0.f) m_timeToRequest -= Time::Delta();
    if (m_timeToRequest > 0.f) return;
    if (m_state == EState::Done && !m_hasBeenApplied) return Wait(EState::WaitingToRequestServer);
    if (m_state != EState::WaitingToRequestServer || FlowManager::IsInGameScene() || !ContentManager::ready()) return;
    if (!GameSessionManager::SharedInstance()->IsLogged()) return;
    // Set before the request, so that an answer arriving during the call is not overwritten by
    // this state.
    m_state = EState::WaitingForResponse;
    CustomizerManager::SharedInstance()->GetCustomizationsFromServer();
}

void GVCustomizerManager::NotifyServerDown() {
    // Ignored in the other states, so a failure elsewhere does not restart the wait or drop a
    // stored reply.
    if (m_state == EState::WaitingForResponse) Wait(EState::WaitingToRequestServer);
}

// Only notes that there is something new. The rules change at the next CheckAndApply, which the
// flag makes apply the reply even if the experiment is the same.
void GVCustomizerManager::OnCustomizerStored() {
    m_lastCustomizer = CustomizerManager::GetCustomiserForCurrentBuild();
    m_forceApply = true;
    Wait(EState::Done);
}

void GVCustomizerManager::CheckAndApply() {
    // One call uses up the flag, even if the reply turns out not to be valid.
    const bool forced = std::exchange(m_forceApply, false);
    const int64_t now = GameServerManager::GetEstimatedServerTimeAsLong();
    if (m_lastCustomizer && m_lastCustomizer->IsValidForTimestamp(now)) {
        if (!forced && IsAppliedAndUnchanged(now)) return;
        // Definitions go back to their original values first, so a property that the new reply no
        // longer mentions does not keep its old change.
        UnApplyCustomizer();
        Apply(now);
        ContentManager::OnRulesUpdated();
    } else if (m_hasBeenApplied) {
        UnApplyCustomizer();
        ContentManager::OnRulesUpdated();
        // The reply has run out, so a new one is asked for after the wait. A request already under
        // way is left alone.
        if (m_state == EState::Done) Wait(EState::WaitingToRequestServer);
    }
}

// With a current experiment, it is enough that this one is still valid. Without one, the first
// experiment whose window opens makes the rules be applied again.
bool GVCustomizerManager::IsAppliedAndUnchanged(int64_t now) const {
    if (!m_hasBeenApplied) return false;
    if (m_currentExperiment) return m_lastCustomizer->IsExperimentCodeValid(m_currentExperiment->code, now);
    return !m_lastCustomizer->GetFirstValidExperiment(now);
}

void GVCustomizerManager::Apply(int64_t now) {
    m_hasBeenApplied = CustomizerManager::SharedInstance()->ApplyCustomiser(
        !GDPRManager::SharedInstance()->IsConsentRestrictionEnabled());
    const ApiExperiment* experiment = m_lastCustomizer->GetFirstValidExperiment(now);
    if (!m_hasBeenApplied || !experiment) return;
    // Copied, because the pointer leads into m_lastCustomizer, which the next stored reply
    // replaces.
    m_currentExperiment = *experiment;
    const std::pair tracked(experiment->name, experiment->groupName);
    // Only a change of name or group is tracked. Applying A, A, B, A sends three notices, and
    // since Reset keeps the pair, applying the same experiment again afterwards sends none.
    if (std::exchange(m_lastExperimentTracked, tracked) != tracked)
        GVTrackingManager::Instance()->Notify_ExperimentApplied(experiment->name, experiment->groupName);
}

void GVCustomizerManager::UnApplyCustomizer() {
    CustomizerManager::SharedInstance()->ResetContentToOriginalValues();
    m_hasBeenApplied = false;
    m_currentExperiment.reset();
}

std::string GVCustomizerManager::GetExperimentNameForDef(const Definition& def) const {
    const ApiExperiment* experiment = def ? GetExperimentByCode(def->customizationCode()) : nullptr;
    return experiment ? experiment->name : "";
}

// The pointer leads into m_currentExperiment and must not be kept beyond the next time the
// customisation is applied or taken back.
const ApiExperiment* GVCustomizerManager::GetExperimentByCode(int64_t code) const {
    return m_currentExperiment && m_currentExperiment->code == code ? &*m_currentExperiment : nullptr;
}

bool GVCustomizerManager::IsCustomiserPopupAvailable() const {
    const int64_t code = CustomizerManager::SharedInstance()->popups().GetCustomizerCodeForAvailablePopup();
    // The popup seen last is not offered again until Reset, even if it has views left.
    return m_hasBeenApplied && code >= 0 && code != m_lastSeenPopup;
}

Shared<CustomiserPopupConfig> GVCustomizerManager::GetOrRequestCustomiserPopup(const std::string& languageCode) {
    return m_hasBeenApplied ? CustomizerManager::SharedInstance()->popups().PrepareOrGetCustomiserPopup(languageCode)
                            : nullptr;
}

// The popup must not be none. It leaves the list here, so the next one in line can become
// available.
void GVCustomizerManager::NotifyPopupViewed(const Shared<CustomiserPopupConfig>& popup) {
    m_lastSeenPopup = popup->m_iCustomizerCode;
    CustomizerManager::SharedInstance()->popups().DiscardPopupResourcesAndSayToServer(popup, true);
}

}  // namespace game
