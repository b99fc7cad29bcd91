// Whether each component, and each behaviour of a creature's brain, finds what it needs in its template: what each
// needs is declared beside its description (`CONTENT_NEEDS`).
#include "bake/checks/Audit.h"
#include "game/ai/brains/Brain.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/content/ContentNeeds.h"

namespace bake {

namespace {

void CheckNeeds(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root || document.forTests) continue;
        // A base template, which others complete, needs nothing yet.
        if (std::filesystem::path(file).filename().string().starts_with('_')) continue;
        for (Component* component : document.root->GetComponentsInChildren<Component>(true)) {
            const auto say = [&](std::string message) {
                audit.Report(document, document.json, fmt::format("{}: {}", component->object().Path(), message));
            };
            game::ContentNeeds::Run(component->objectClass(), *component, say);
            const auto* pilot = dynamic_cast<const game::AIPilot*>(component);
            if (!pilot || !pilot->brainResource()) continue;
            std::set<const Class*> behaviours;
            for (const game::Brain::State& state : pilot->brainResource()->states())
                behaviours.insert(state.behaviours.begin(), state.behaviours.end());
            for (const Class* behaviour : behaviours) game::ContentNeeds::Run(*behaviour, *pilot, say);
        }
    }
}

}  // namespace

CONTENT_CHECK(CheckNeeds)

}  // namespace bake
