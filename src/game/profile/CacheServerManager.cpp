/*
 * Stores each cached text as a file named after its key, either in the running version's folder
 * or, unversioned, directly in the user folder. Init must come first, because it sets the version
 * from which the versioned paths are built, and it also removes the folders of older versions. The
 * obsolete version is itself an unversioned text, so it outlives an update of the client.
 */
#include "game/profile/CacheServerManager.h"

#include <regex>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace game {
namespace {

Files::Path VersionList() {
    return Files::UserFolder() / "cachedVersions.txt";
}

Files::Path VersionFolder(std::string_view version) {
    return Files::UserFolder() / "cachedVersions" / version;
}

void WarnOnFailure(const FileStatus& status) {
    if (!status) Log::Warning("server cache: {}", status.message);
}

}  // namespace

Ptr<CacheServerManager> CacheServerManager::SharedInstance() {
    static CacheServerManager instance;
    return &instance;
}

std::optional<CacheServerManager::VersionNumbers> CacheServerManager::VersionStrToInts(std::string_view text) {
    constexpr size_t LONGEST_NAME = 255;  // the matcher recurses, so it must not be given a damaged file whole
    static const std::regex PATTERN(R"(([0-9]+)\.([0-9]+)\.?([0-9]+)?)");
    // The match refers into this string, so the copy has to live as long as the match does.
    const std::string name(text.substr(0, LONGEST_NAME));
    std::smatch match;
    if (!std::regex_search(name, match, PATTERN)) return std::nullopt;
    VersionNumbers numbers;
    // "v4.10" gives {4, 10, 0}: a missing third number, or one that ParseInt rejects, counts as 0.
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = Numbers::ParseInt(match.str(i + 1)).value_or(0);
    return numbers;
}

// Compares number by number, so 1.9 is older than 1.10, which a comparison of the texts would get
// wrong.
bool CacheServerManager::IsVersionOlder(std::string_view version, std::string_view other) {
    const auto first = VersionStrToInts(version), second = VersionStrToInts(other);
    return first && second && *first < *second;
}

bool CacheServerManager::IsVersionOlderOrEqual(std::string_view version, std::string_view other) {
    const auto first = VersionStrToInts(version), second = VersionStrToInts(other);
    return first && second && *first <= *second;
}

void CacheServerManager::Init(std::string_view version) {
    m_usingVersion = version;
    m_isCountryBlacklisted = false;
    WarnOnFailure(Files::CreateFolder(VersionFolder(version)));
    LoadObsoleteVersion();
    ClearOldVersions();
}

void CacheServerManager::ClearStorage() {
    ClearOldVersions();
    RemoveObsoleteVersion();
}

void CacheServerManager::ClearOldVersions() {
    const std::string listed = Files::Read(VersionList()).value_or("");
    // Each line ends up in the path of a tree to delete, so it must be a plain name as well as an
    // older version. Running 2.0 with 1.9 listed deletes the folder of 1.9 and leaves 2.0 alone in
    // the list.
    for (const std::string& line : Strings::Lines(listed)) {
        if (Files::IsPlainName(line) && IsVersionOlder(line, m_usingVersion)) {
            WarnOnFailure(Files::DeleteTree(VersionFolder(line)));
        }
    }
    const std::string running = m_usingVersion + "\n";
    if (listed != running) WarnOnFailure(Files::Write(VersionList(), running));
}

bool CacheServerManager::HasKey(std::string_view key, bool versioned) const {
    return Files::Exists(GetFilePath(key, versioned));
}

// An empty file and a missing one look the same here; HasKey tells them apart.
std::string CacheServerManager::GetVariable(std::string_view key, bool versioned) const {
    return Files::Read(GetFilePath(key, versioned)).value_or("");
}

void CacheServerManager::SetVariable(std::string_view key, std::string_view value, bool versioned) {
    WarnOnFailure(Files::Write(GetFilePath(key, versioned), value));
}

void CacheServerManager::DeleteKey(std::string_view key, bool versioned) {
    WarnOnFailure(Files::Delete(GetFilePath(key, versioned)));
}

Files::Path CacheServerManager::GetFilePath(std::string_view key, bool versioned) const {
    if (!Files::IsPlainName(key)) throw std::invalid_argument(fmt::format("'{}' cannot name a cached variable", key));
    // For version 1.2.3 the key "news" leads to cachedVersions/1.2.3/news, or to news in the user
    // folder if unversioned.
    return (versioned ? VersionFolder(m_usingVersion) : Files::UserFolder()) / key;
}

// Reads the file back, so the numbers in memory are those that the next start will find. A text
// without a version gives all 0.
void CacheServerManager::SetVersionAsObsolete(std::string_view version) {
    SetVariable(OBSOLETE_KEY, version, false);
    LoadObsoleteVersion();
}

void CacheServerManager::LoadObsoleteVersion() {
    m_obsoleteVersion = VersionStrToInts(GetVariable(OBSOLETE_KEY, false)).value_or(VersionNumbers{});
}

}  // namespace game
