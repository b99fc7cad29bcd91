/*
 * Runs at most one happy hour at a time, built from the rules. Control comes in two ways: Update
 * is polled and ends the running one or starts one by date, while a gem purchase starts an undated
 * one or strengthens the one that runs. Changes are written to the profile by Save and taken up
 * again by Load, which needs the list that InitFromDefinitions fills. The last expiry is kept
 * after a happy hour ends, because Update compares it with start dates.
 */
#include "game/live/perks/HappyHourManager.h"

#include "game/app/GameSettings.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/RoutineRunner.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

namespace {

/// Where the shop's screens keep the popup.
constexpr std::string_view POPUP_PATH = "UI/Popups/Economy/PF_PopupHappyHour";
/// Game seconds from a purchase to the popup.
constexpr float POPUP_DELAY = 1.5f;

Definition ShopPack(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
}

}  // namespace

HappyHourManager::HappyHourManager() {
    Messenger::AddListener<MessengerEvents::HC_PACK_ACQUIRED>({this, &HappyHourManager::OnHcPackAcquired});
}

void HappyHourManager::InitFromDefinitions() {
    m_allHappyHours.clear();
    // Finishes without Save, so the profile still holds the running one for Load to resume.
    m_happyHour.Finish();
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::HAPPY_HOUR)) {
        m_allHappyHours.push_back(std::make_shared<HappyHour::Data>(def));
    }
}

// The first match wins if the rules repeat a sku; null if there is none.
Shared<HappyHour::Data> HappyHourManager::Find(std::string_view sku) const {
    const auto found = std::ranges::find_if(m_allHappyHours, [&](const auto& data) { return data->def->sku() == sku; });
    return found == m_allHappyHours.end() ? nullptr : *found;
}

void HappyHourManager::Load() {
    const SaveData& saved = *UsersManager::currentUser()->happyHourData();
    m_happyHour.Finish();
    // Set before the early return below, so the last pack is restored even when no happy hour is.
    m_lastPackDef = ShopPack(saved.lastPackSku);
    m_lastHappyHourExpirationDate = DateTime::min;

    const Shared<HappyHour::Data> data = Find(saved.activeSku);
    // A saved one is dropped if its sku has left the rules, it is disabled now, or its expiry or
    // factor is unset. A past expiry is not tested here; Update ends such a one.
    if (!data || !data->enabled || saved.expirationTime == DateTime::min || saved.extraGemsFactor <= 0.f) return;
    m_lastHappyHourExpirationDate = saved.expirationTime;
    m_happyHour.Resume(data, saved.expirationTime, saved.extraGemsFactor);
}

// Replaces the whole section. The running check also guards data(), which is null when nothing
// runs.
void HappyHourManager::Save() {
    *UsersManager::currentUser()->happyHourData() = {
        .activeSku = IsActive() ? m_happyHour.data()->def->sku() : "",
        .expirationTime = m_lastHappyHourExpirationDate,
        .extraGemsFactor = m_happyHour.extraGemsFactor(),
        .lastPackSku = m_lastPackDef ? m_lastPackDef->sku() : "",
    };
    PersistenceFacade::instance()->Save_Request();
}

void HappyHourManager::Update() {
    if (IsActive()) {
        // While one runs, no dated one is considered, and the call that ends it starts nothing
        // either.
        if (m_happyHour.TimeLeftSecs() > 0) return;
        m_happyHour.Finish();
        Save();
        return;
    }
    // This minimum of runs holds back dated ones only; a purchase is not tested against it.
    if (UsersManager::currentUser()->gamesPlayed() < GameSettings::ENABLE_HAPPY_HOUR_AT_RUN()) return;
    const DateTime now = GameServerManager::GetEstimatedServerTime();
    for (const Shared<HappyHour::Data>& data : m_allHappyHours) {
        const bool due = data->triggeredByDate() && data->startDate <= now && now < data->endDate;
        // The last expiry stops a repeat: with a start on day 1 and a last expiry on day 3, 3 <= 1
        // fails, but a happy hour that starts on day 5 passes.
        if (data->enabled && data->autoStart && due && m_lastHappyHourExpirationDate <= data->startDate)
            return ActivateHappyHour(data);
    }
}

// Checks neither dates nor flags, which is left to the callers. Activate comes first because it
// sets the expiry copied next, and Save then writes that copy.
void HappyHourManager::ActivateHappyHour(Shared<HappyHour::Data> data) {
    m_happyHour.Activate(data);
    m_lastHappyHourExpirationDate = m_happyHour.expirationTime();
    // With 10 games played and a popupTriggerRunNumber of 2, the popup is due at run 12.
    m_triggerPopupAtRun = UsersManager::currentUser()->gamesPlayed() + data->popupTriggerRunNumber;
    Save();
}

void HappyHourManager::OnHcPackAcquired(bool forcePopup, const std::string& packSku) {
    if (IsActive()) {
        m_happyHour.IncreaseExtraGemsFactor();
        // The increase may have restarted the timer, so the copy that Save writes must follow.
        m_lastHappyHourExpirationDate = m_happyHour.expirationTime();
    } else {
        const auto next = std::ranges::find_if(m_allHappyHours, [](const auto& data) {
            return data->enabled && data->autoStart && !data->triggeredByDate();
        });
        if (next != m_allHappyHours.end()) ActivateHappyHour(*next);
    }
    if (IsActive()) {
        m_lastPackDef = ShopPack(packSku);
        // The popup opens by itself only if it is forced and needs no runs first; otherwise it is
        // left pending.
        if (!forcePopup || m_happyHour.data()->popupTriggerRunNumber != 0) {
            m_pendingPopup = true;
        } else {
            RoutineRunner::DelayedCall([] { HappyHourManager::instance()->OpenPopup(); }, POPUP_DELAY, false);
        }
    }
    // The save inside ActivateHappyHour ran before the pack was remembered, so this one is needed
    // to store it.
    Save();
}

bool HappyHourManager::OpenPopup() {
    if (PopupManager::GetOpenPopup(POPUP_PATH)) return false;
    Definition pack = m_lastPackDef;
    if (!pack) {
        for (const Definition& def :
             DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SHOP_PACKS)) {
            if (def->Get("type") == "hc" && def->GetAsBool("enabled") && def->GetAsBool("bestValue")) {
                pack = def;
                break;
            }
        }
    }
    return pack && popupOpener(pack);
}

bool HappyHourManager::IsPackAffected(const Definition& pack) const {
    // Must come first, since the price limits read the running happy hour's data.
    if (!pack || !IsActive()) return false;
    const float price = pack->GetAsFloat("refPrice", 1.f);
    // Both limits are inclusive: with 5 and 20, packs at 5 and at 20 are affected.
    if (price < m_happyHour.minPriceAffected() || price > m_happyHour.maxPriceAffected()) return false;
    if (m_happyHour.affectedPacks() == HappyHour::AffectedPacks::ALL_PACKS) return true;
    if (!m_lastPackDef) return false;
    if (m_happyHour.affectedPacks() == HappyHour::AffectedPacks::LAST_PACK_PURCHASED)
        return pack->sku() == m_lastPackDef->sku();
    // The last pack counts too: if its order is 3, orders 3 and 4 are affected and 2 is not.
    return pack->GetAsInt("order") >= m_lastPackDef->GetAsInt("order");
}

// Replaces a happy hour that is already running.
void HappyHourManager::ForceStart(std::string_view sku) {
    if (const Shared<HappyHour::Data> data = Find(sku)) ActivateHappyHour(data);
}

void HappyHourManager::ForceStop(std::string_view sku) {
    if (!IsActive() || m_happyHour.data()->def->sku() != sku) return;
    m_happyHour.Finish();
    // Clears the barrier, so the stopped one's expiry no longer holds back a dated one.
    m_lastHappyHourExpirationDate = DateTime::min;
    Save();
}

}  // namespace game
