/*
 * Builds lookup tables from JSON, orders them by version and derives the address their bundles
 * come from. FromJson only reads and converts; a caller that needs a well-formed release has to
 * ask HasValidRelease separately. The bundle address also depends on the options of the shared
 * ContentDeltaManager, not on the table alone.
 */
#include "game/content/deltas/ContentDeltaData.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/core/text/StringUtils.h"

namespace game {
namespace {

// Numbers compare part by part, so 1.10 follows 1.9, which a text comparison would reverse. When
// one list is the start of the other, the shorter sorts first: 1.4 comes before 1.4.0.
std::vector<int> ReleaseNumbers(std::string_view release) {
    std::vector<int> numbers;
    for (const std::string& part : Strings::Split(release, '.')) numbers.push_back(Numbers::ParseInt(part).value_or(0));
    return numbers;
}

int Sign(std::strong_ordering order) {
    return (order > 0) - (order < 0);
}

}  // namespace

ContentDeltaData ContentDeltaData::FromJson(const Json& document) {
    const auto version = [&](std::string_view key) { return Numbers::ParseInt(document[key].AsString()).value_or(0); };
    ContentDeltaData table{.m_strURLBase = document["urlBase"].AsString(),
                           .m_iDeltasVersion = version("deltas"),
                           .m_iBundlesVersion = version("bundles"),
                           .m_iRevisionVersion = version("revision"),
                           .m_iReleaseVersion = document["release"].AsString(),
                           .m_strBundlesBase = document["bundlesBase"].AsString()};
    const Json assets = document["assets"];
    for (const auto& [file, asset] : assets.members()) {
        const std::string name = StringUtils::FormatPath(file, StringUtils::PathFormat::FULL_PATH_WITHOUT_EXTENSION);
        // An entry is either an object with its checksum under "crc32" or the bare checksum
        // itself.
        table.m_kAssetCRCs.emplace(name, (asset.isObject() ? asset["crc32"] : asset).AsLong());
        table.m_kAssetSizes.emplace(name, asset["size"].AsLong());
        table.m_kAssetTypes.emplace(name, StringToAssetType(asset["type"].text()));
    }
    return table;
}

ContentDeltaData::EAssetType ContentDeltaData::StringToAssetType(std::string_view name) {
    return name == "bundle" ? EAssetType::Bundle : EAssetType::Content;
}

int ContentDeltaData::CompareReleaseVersions(std::string_view a, std::string_view b) {
    return Sign(ReleaseNumbers(a) <=> ReleaseNumbers(b));
}

int ContentDeltaData::CompareContentDeltaData(const ContentDeltaData& a, const ContentDeltaData& b) {
    if (const int order = CompareReleaseVersions(a.m_iReleaseVersion, b.m_iReleaseVersion)) return order;
    if (const int order = Sign(a.m_iDeltasVersion <=> b.m_iDeltasVersion)) return order;
    // Swapped arguments need not give the opposite sign: bundles 57 against 56 give 1, but 56
    // against 57 give 0. A 0 thus does not prove the tables equal.
    return a.m_iBundlesVersion > b.m_iBundlesVersion ? 1 : 0;
}

bool ContentDeltaData::HasValidRelease() const {
    return std::ranges::all_of(Strings::Split(m_iReleaseVersion, '.'),
                               [](const std::string& part) { return Numbers::ParseInt(part).has_value(); });
}

std::string ContentDeltaData::VersionAsString() const {
    return fmt::format("{}.{}/{}.{}", m_iReleaseVersion, m_iDeltasVersion, m_iBundlesVersion, m_iRevisionVersion);
}

std::string ContentDeltaData::GetAssetsBundleUrlBase() const {
    const ContentDeltaManager::Options& options = ContentDeltaManager::SharedInstance()->options();
    if (!options.useAssetBundlesFormat) return m_strURLBase + m_iReleaseVersion + "/";
    std::string address = m_strURLBase;
    // Empty folders are skipped to avoid a double slash. Nothing adds a slash after the base, so
    // m_strURLBase must already end in one.
    for (const std::string& folder : {m_strBundlesBase, options.platform}) {
        if (!folder.empty()) address += folder + "/";
    }
    return address;
}

}  // namespace game
