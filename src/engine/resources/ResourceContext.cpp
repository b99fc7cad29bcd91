/*
 * Resolves the assets and templates that a document names through `Resources`, and sends its
 * errors to the current watcher or, without one, to the log.
 */
#include "engine/resources/ResourceContext.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::shared_ptr<Asset> ResourceContext::FindAsset(std::string_view path, const Class& type) {
    return Resources::Load(path, type);
}

Object* ResourceContext::FindTemplate(std::string_view path) {
    // `Resources::UnloadUnused` leaves templates loaded, so it does not cut off this plain
    // pointer.
    return Resources::LoadTemplate(path).get();
}

void ResourceContext::Report(const Json& at, std::string_view message) {
    if (DocumentWatcher::current) return DocumentWatcher::current->OnError(m_file, at, message);
    Log::Error("{}: {}{}", m_file, message, origin ? fmt::format(" (in {})", origin->DebugName()) : "");
}

}  // namespace engine
