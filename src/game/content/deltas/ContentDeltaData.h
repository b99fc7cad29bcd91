#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace game {

/// An assets lookup table: which content and bundles a client of one release should have, and where to get them.
struct ContentDeltaData {
    enum class EAssetType { Content, Bundle };

    /// Missing members keep their defaults. The address is taken as it stands.
    static ContentDeltaData FromJson(const Json& document);
    /// Content for any other text than "bundle".
    static EAssetType StringToAssetType(std::string_view name);

    /// -1, 0 or 1. A part that is no number counts as 0.
    static int CompareReleaseVersions(std::string_view a, std::string_view b);
    /// By release, then by delta version. Between equals, 1 if `a` has later bundles and else 0.
    static int CompareContentDeltaData(const ContentDeltaData& a, const ContentDeltaData& b);

    /// Whether the release is numbers separated by dots.
    bool HasValidRelease() const;
    /// "1.4.0.12/3.57": release, deltas, bundles and revision.
    std::string VersionAsString() const;
    /// Ends in "/". It depends on how the content delta manager was set up.
    std::string GetAssetsBundleUrlBase() const;

    std::string m_strURLBase;
    int m_iDeltasVersion = 0;
    int m_iBundlesVersion = 0;
    int m_iRevisionVersion = 0;
    std::string m_iReleaseVersion;
    std::string m_strBundlesBase;
    /// By file name without the extension.
    OrderedMap<std::string, int64_t> m_kAssetCRCs;
    OrderedMap<std::string, int64_t> m_kAssetSizes;
    OrderedMap<std::string, EAssetType> m_kAssetTypes;
};

}  // namespace game
