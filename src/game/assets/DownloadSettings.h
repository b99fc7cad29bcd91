#pragma once

#include "engine/reflect/Asset.h"

namespace game {

/// Where downloadable content lies when the assets table does not say.
class DownloadSettings : public Asset {
    CLASS(DownloadSettings, Asset)

public:
    static constexpr std::string_view PATH = "Addressables/DownloadSettings";

    std::string m_internalUrlBase;  ///< For the local, integration and development environments.
    std::string m_productionUrlBase;
};

}  // namespace game
