/*
 * Gives objects their rising ids and assets their path, with a short name cut from it.
 */
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Object)
DESCRIBE(Asset)

int64_t Object::NextInstanceId() {
    static std::atomic<int64_t> last = 0;
    return ++last;
}

Object* Object::Resolve(std::string_view reference, const Filter& wanted) {
    return (reference.empty() || reference == ".") && wanted(*this) ? this : nullptr;
}

void Asset::setPath(std::string path) {
    m_path = std::move(path);
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    m_name = m_path.substr(m_path.rfind('/') + 1);
}

std::string Asset::DebugName() const {
    return fmt::format("{} '{}'", objectClass().name(), m_path.empty() ? m_name : m_path);
}

}  // namespace engine
