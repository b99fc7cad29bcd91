#pragma once

#include "engine/base/Files.h"
#include "engine/base/Ref.h"

namespace game {

/// Keeps small texts from the server in files, so that they survive a restart. A versioned one is kept for the running
/// client version alone. It is only a cache: a file that cannot be written costs a warning.
class CacheServerManager {
public:
    using VersionNumbers = std::array<int, 3>;

    static constexpr std::string_view OBSOLETE_KEY = "obsolete";

    static Ptr<CacheServerManager> SharedInstance();

    /// The first numbers of the form "1.2" or "1.2.3" anywhere in the text.
    static std::optional<VersionNumbers> VersionStrToInts(std::string_view text);
    /// Both are false when either text has no version.
    static bool IsVersionOlder(std::string_view version, std::string_view other);
    static bool IsVersionOlderOrEqual(std::string_view version, std::string_view other);

    /// Also deletes what older versions have cached.
    void Init(std::string_view version);
    void ClearStorage();

    bool HasKey(std::string_view key, bool versioned = true) const;
    /// Empty if there is none.
    std::string GetVariable(std::string_view key, bool versioned = true) const;
    void SetVariable(std::string_view key, std::string_view value, bool versioned = true);
    void DeleteKey(std::string_view key, bool versioned = true);
    /// Throws for a key that is not a plain file name.
    Files::Path GetFilePath(std::string_view key, bool versioned = true) const;

    /// The version that the server has said must be updated; all 0 for none.
    const VersionNumbers& obsoleteVersion() const { return m_obsoleteVersion; }
    void SetVersionAsObsolete(std::string_view version);
    void SaveCurrentVersionAsObsolete() { SetVersionAsObsolete(m_usingVersion); }
    void RemoveObsoleteVersion() { DeleteKey(OBSOLETE_KEY, false); }
    /// Never in this edition, whose channels deliver the updates.
    bool GameNeedsUpdate() const { return false; }

    /// Forgotten at each start.
    bool IsCountryBlacklisted() const { return m_isCountryBlacklisted; }
    void SetCountryBlacklisted(bool blacklisted) { m_isCountryBlacklisted = blacklisted; }

private:
    void LoadObsoleteVersion();
    void ClearOldVersions();

    std::string m_usingVersion;
    VersionNumbers m_obsoleteVersion{};
    bool m_isCountryBlacklisted = false;
};

}  // namespace game
