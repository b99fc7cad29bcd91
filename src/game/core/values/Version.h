#pragma once

#include "engine/reflect/Object.h"
#include "game/core/values/IComparableWithOperators.h"

namespace engine {
class Json;
class LoadContext;
}  // namespace engine

namespace game {

/// A version number of three parts. In data it is written "1.2.3".
class Version : public IComparableWithOperators<Version> {
    RECORD(Version)

public:
    enum class Format { FULL, NO_PATCH, NO_PATCH_IF_0, TEXT };

    explicit Version(int major = 0, int minor = 0, int patch = 0) : m_major(major), m_minor(minor), m_patch(patch) {}
    /// A part that is missing or no number is 0.
    static Version Parse(std::string_view text);
    bool LoadShortForm(const Json& data, LoadContext& context);

    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int patch() const { return m_patch; }
    void Set(int major, int minor, int patch) { *this = Version(major, minor, patch); }

    std::string ToString(Format format = Format::FULL) const;

private:
    int CompareToImpl(const Version& other) const override;
    size_t GetHashCodeImpl() const override { return std::hash<std::string>()(ToString()); }

    int m_major;
    int m_minor;
    int m_patch;
};

}  // namespace game
