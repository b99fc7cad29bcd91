// Whether the layer matrix names only layers that the game defines.
#include "bake/checks/Audit.h"
#include "engine/reflect/DataForm.h"
#include "engine/scene/Layers.h"

namespace bake {

namespace {

// Only a document whose own top-level `class` is "PhysicsSettings" is looked at.
void CheckLayerMatrix(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        if (document.json["class"].text() != "PhysicsSettings") continue;
        // A table's key is plain text with no `Json` of its own, so a bad key is reported at the
        // value beside it, while a bad entry in the list is reported at itself.
        const auto check = [&](const std::string& layer, const Json& at) {
            if (Layers::Find(layer) < 0) audit.Report(document, at, fmt::format("there is no layer '{}'", layer));
        };
        for (const char* table : {"meets", "ignores"}) {
            for (const auto& [layer, others] : document.json[table].members()) {
                check(layer, others);
                for (const Json& other : engine::detail::ListItems(others)) check(other.AsString(), other);
            }
        }
    }
}

}  // namespace

CONTENT_CHECK(CheckLayerMatrix)

}  // namespace bake
