// A fingerprint of the game as it stands, so that two playings of one script can be compared: they match only if
// every active object stands exactly where it stood in the other, and the shared chance has been drawn as often.
#include "drive/Driver.h"
#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"

namespace drive {
namespace {

/// FNV-1a, over the bytes of whatever is added.
class Fingerprint {
public:
    void Add(std::string_view bytes) {
        for (const char byte : bytes) m_hash = (m_hash ^ static_cast<unsigned char>(byte)) * PRIME;
    }
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
    std::string Hex() const { return fmt::format("{:016x}", m_hash); }

private:
    static constexpr uint64_t PRIME = 0x100000001b3;
    uint64_t m_hash = 0xcbf29ce484222325;
};

/// Positions and rotations to the last bit, with the name and place in the walk of each object that carries them.
Json WorldDigest() {
    Fingerprint fingerprint;
    fingerprint.Add(Random::State());
    int64_t objects = 0;
    Scenes::Walk(false, [&](SceneObject& object) {
        const Transform& transform = object.transform();
        fingerprint.Add(object.name());
        fingerprint.Add(transform.position());
        fingerprint.Add(transform.rotation());
        ++objects;
        return false;
    });
    return fmt::format("{} objects, {}", objects, fingerprint.Hex());
}

}  // namespace

DRIVE_VALUE("world.digest", WorldDigest())

}  // namespace drive
