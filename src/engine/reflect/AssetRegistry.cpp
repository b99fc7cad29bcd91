/*
 * Finds assets by walking the live tracked objects and keeping those that cast to `Asset`; it
 * stores no list or total, so each call costs a full walk.
 */
#include "engine/reflect/AssetRegistry.h"

#include "engine/base/LiveObjects.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Class.h"

namespace engine::AssetRegistry {

void Visit(const std::function<void(const Entry&)>& visitor) {
    LiveObjects::Visit([&](Trackable& object) {
        if (auto* asset = dynamic_cast<Asset*>(&object))
            visitor({asset, asset->objectClass().name(), asset->byteSize()});
    });
}

uint64_t TotalBytes() {
    uint64_t total = 0;
    Visit([&](const Entry& entry) { total += entry.bytes; });
    return total;
}

}  // namespace engine::AssetRegistry
