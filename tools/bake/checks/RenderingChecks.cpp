// Whether the components that set drawing orders and draw lines name everything they work on: an entry with no target,
// or a line with fewer segments than spans, would draw nothing where the content means something.
#include "bake/checks/Audit.h"
#include "game/fx/rendering/FastLineRenderer.h"
#include "game/fx/rendering/RenderQueueSetter.h"

namespace bake {

namespace {

template <class Checked>
void CheckEach(Audit& audit, const Document& document, std::string_view name) {
    for (const Checked* component : document.root->GetComponentsInChildren<Checked>(true)) {
        const Json at = Audit::SourceOf(*component, document);
        for (std::string& problem : component->FindProblems())
            audit.Report(document, at, fmt::format("{}: {}", name, std::move(problem)));
    }
}

void CheckRendering(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root) continue;
        CheckEach<game::RenderQueueSetter>(audit, document, "RenderQueueSetter");
        CheckEach<game::FastLineRenderer>(audit, document, "FastLineRenderer");
    }
}

}  // namespace

CONTENT_CHECK(CheckRendering)

}  // namespace bake
