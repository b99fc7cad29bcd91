#pragma once

#include "engine/base/Delegate.h"
#include "game/core/singletons/Singleton.h"
#include "game/live/perks/HappyHour.h"
#include "game/live/perks/HappyHourSaveData.h"

namespace game {

/// Starts and ends the one happy hour: by a purchase of gems, by date, or for welcome back. The offers manager loads
/// and ticks it.
class HappyHourManager : public Singleton<HappyHourManager> {
public:
    using SaveData = HappyHourSaveData;

    HappyHourManager();

    void InitFromDefinitions();
    /// From the profile, after `InitFromDefinitions`.
    void Load();
    /// Now and then, outside runs.
    void Update();

    bool IsActive() const { return m_happyHour.IsActive(); }
    const HappyHour& happyHour() const { return m_happyHour; }
    /// `pack` may be none.
    bool IsPackAffected(const Definition& pack) const;
    /// The gem pack bought last; may be none.
    const Definition& lastPackDef() const { return m_lastPackDef; }

    /// Whether enabled or not. Both do nothing for a sku that the rules do not have.
    void ForceStart(std::string_view sku);
    void ForceStop(std::string_view sku);

    /// Opens the popup that tells of the running happy hour with the pack that it offers, and answers whether it did.
    /// The shop's screens set it.
    static inline Delegate<bool(const Definition&)> popupOpener;
    /// Offers the gem pack bought last, or else the best value among the packs of gems; false when the popup is open
    /// already or did not open.
    bool OpenPopup();

    /// The popup waits for the menu, and for the player to have played so many runs.
    bool pendingPopup() const { return m_pendingPopup; }
    void setPendingPopup(bool pending) { m_pendingPopup = pending; }
    int triggerPopupAtRun() const { return m_triggerPopupAtRun; }

private:
    Shared<HappyHour::Data> Find(std::string_view sku) const;
    void ActivateHappyHour(Shared<HappyHour::Data> data);
    void OnHcPackAcquired(bool forcePopup, const std::string& packSku);
    void Save();

    std::vector<Shared<HappyHour::Data>> m_allHappyHours;
    HappyHour m_happyHour;
    /// Keeps a happy hour with dates from running twice.
    DateTime m_lastHappyHourExpirationDate;
    Definition m_lastPackDef;
    bool m_pendingPopup = false;
    int m_triggerPopupAtRun = 0;
};

}  // namespace game
