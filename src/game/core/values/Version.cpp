/*
 * Reads, writes and orders three-part version numbers. Loading from data goes through `Parse`, and
 * the comparison operators of the base class rest on `CompareToImpl`.
 */
#include "game/core/values/Version.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(Version, m_major, m_minor, m_patch)

Version Version::Parse(std::string_view text) {
    std::vector<std::string> parts = Strings::Split(text, '.');
    parts.resize(3);
    const auto part = [&](int index) { return Numbers::ParseInt(parts[index]).value_or(0); };
    return Version(part(0), part(1), part(2));
}

bool Version::LoadShortForm(const Json& data, LoadContext&) {
    // Data that is not text leaves the version unchanged and returns false.
    if (data.isText()) *this = Parse(data.text());
    return data.isText();
}

std::string Version::ToString(Format format) const {
    switch (format) {
        case Format::FULL: return fmt::format("{}.{}.{}", m_major, m_minor, m_patch);
        case Format::NO_PATCH: return fmt::format("{}.{}", m_major, m_minor);
        case Format::NO_PATCH_IF_0: return ToString(m_patch == 0 ? Format::NO_PATCH : Format::FULL);
        case Format::TEXT: return fmt::format("major: {}, minor: {}, patch: {}", m_major, m_minor, m_patch);
    }
    return {};
}

int Version::CompareToImpl(const Version& other) const {
    // Numeric and major first, so 1.10.0 is above 1.9.5.
    const auto order = std::tie(m_major, m_minor, m_patch) <=> std::tie(other.m_major, other.m_minor, other.m_patch);
    return (order > 0) - (order < 0);
}

}  // namespace game
