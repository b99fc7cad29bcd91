/*
 * Turns references written in data into objects and counts the errors met on the way. The base
 * class looks nothing up: its finders return null, so a reference to a template fails unless a
 * subclass overrides FindTemplate.
 */
#include "engine/reflect/LoadContext.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace engine {

std::shared_ptr<Asset> LoadContext::FindAsset(std::string_view, const Class&) {
    return nullptr;
}

Object* LoadContext::FindTemplate(std::string_view) {
    return nullptr;
}

void LoadContext::Error(const Json& at, std::string_view message) {
    // Counted here and not in the virtual Report, so an override cannot lose the count.
    ++m_errorCount;
    Report(at, message);
}

void LoadContext::Report(const Json&, std::string_view message) {
    Log::Error("{}: {}", origin ? origin->DebugName() : "data", message);
}

Object* LoadContext::FindObject(const Json& reference, const Object::Filter& wanted, const std::type_info& wantedType) {
    if (reference.isNone() || reference.isNull()) return nullptr;

    Object* start = origin;
    std::string path = reference.AsString();
    if (reference.isObject()) {
        start = FindTemplate(reference["template"].text());
        if (!start) {
            Error(reference, fmt::format("there is no template '{}'", reference["template"].text()));
            return nullptr;
        }
        // Without a child the path is ".", which Object::Resolve takes as the object itself.
        path = reference["child"].AsString(".");
    }

    // An array or a missing origin skips Resolve and ends in the error below.
    Object* found = start && !reference.isArray() ? start->Resolve(path, wanted) : nullptr;
    if (!found) Error(reference, fmt::format("there is no {} at {}", TypeName(wantedType), reference.ToString()));
    return found;
}

}  // namespace engine
