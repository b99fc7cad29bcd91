#pragma once

#include "engine/base/Json.h"
#include "engine/base/Trackable.h"

namespace game {

/// One piece of the player's live data. It has a key in the server's reply and a file of that name in the cache.
class GVLiveDataController : public Trackable {
public:
    const std::string& type() const { return m_type; }
    bool isDataFromCache() const { return m_dataLoadedFromCache; }
    /// Whether it takes part in the coming run.
    bool isActive() const { return m_active; }
    /// What is made on the device lives in the profile, and neither the server nor the cache has a say in it.
    virtual bool isLocal() const { return false; }

    virtual void Activate() {}
    virtual void Deactivate() {}
    /// The modifiers that hold only within a run.
    virtual void ActivateLaterMods() {}
    virtual void DeactivateLaterMods() {}
    virtual void ApplyDragonMods() {}

    virtual void CleanData() = 0;
    virtual bool ShouldSaveData() const = 0;
    virtual Json SaveData() const = 0;
    virtual void LoadDataFromCache() = 0;
    virtual void LoadData(const Json& data) = 0;
    /// The server has answered, with or without data for this controller.
    virtual void OnLiveDataResponse() {}

    /// Whether rewards were collected without the server having heard of it. If it can be reached, it is told now.
    bool IsFinishPending();
    void SaveToCache() const;
    void DeleteCache();

protected:
    explicit GVLiveDataController(std::string type) : m_type(std::move(type)) {}

    /// None when there is no such file, or it is not JSON.
    Json ReadCache() const;
    virtual void SendPendingFinish() = 0;

    bool m_dataLoadedFromCache = false;
    bool m_active = false;
    bool m_isFinishPending = false;

private:
    std::string m_type;
};

}  // namespace game
