/*
 * Builds the local and the cloud save driver, owns both for as long as it lives and lends out
 * plain pointers to them.
 */
#pragma once

#include "game/profile/cloud/PersistenceCloudDriver.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

/// The two drivers that the `PersistenceFacade` works with.
class PersistenceFacadeConfig {
public:
    /// The real ones.
    PersistenceFacadeConfig() { Setup<PersistenceLocalDriver, PersistenceCloudDriver>(); }

    Ptr<PersistenceLocalDriver> LocalDriver() const { return m_localDriver.get(); }
    Ptr<PersistenceCloudDriver> CloudDriver() const { return m_cloudDriver.get(); }

protected:
    template <class Local, class Cloud>
    void Setup() {
        m_localDriver = std::make_unique<Local>();
        // The cloud driver is handed a pointer to the local one, so the local driver has to exist
        // first.
        m_cloudDriver = std::make_unique<Cloud>(m_localDriver.get());
    }

private:
    std::unique_ptr<PersistenceLocalDriver> m_localDriver;
    std::unique_ptr<PersistenceCloudDriver> m_cloudDriver;
};

}  // namespace game
