// Whether each component, and each behaviour of a creature's brain, finds what it needs in its template: what each
// needs is declared beside its description (`CONTENT_NEEDS`).
#include "bake/checks/Audit.h"
#include "game/ai/behaviours/movement/Flock.h"
#include "game/ai/brains/Brain.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/content/ContentNeeds.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/entities/EntityGroupController.h"
#include "game/world/spawners/Spawner.h"

namespace bake {

namespace {

void CheckNeeds(Audit& audit) {
    // A spawner names its templates by id, which is a template's file name.
    std::map<std::string, const SceneObject*, std::less<>> templates;
    for (const auto& [file, document] : audit.documents()) {
        if (document.root && !document.forTests)
            templates.emplace(std::filesystem::path(file).stem().string(), document.root.get());
    }
    game::ContentNeeds::SetTemplateFinder([&templates](std::string_view id) -> const SceneObject* {
        const auto found = templates.find(id);
        return found == templates.end() ? nullptr : found->second;
    });
    std::vector<const SceneObject*> dragons;
    for (const auto& [id, root] : templates) {
        if (root->GetComponent<game::DragonPlayer>()) dragons.push_back(root);
    }
    game::ContentNeeds::SetDragons(std::move(dragons));
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root || document.forTests) continue;
        // A base template, which others complete, needs nothing yet.
        if (std::filesystem::path(file).filename().string().starts_with('_')) continue;
        for (Component* component : document.root->GetComponentsInChildren<Component>(true)) {
            const auto say = [&](std::string message) {
                audit.Report(document, Audit::SourceOf(*component, document),
                             fmt::format("{}: {}", component->object().Path(), message));
            };
            game::ContentNeeds::Run(component->objectClass(), *component, say);
            const auto* pilot = dynamic_cast<const game::AIPilot*>(component);
            if (!pilot || !pilot->brainResource()) continue;
            std::set<const Class*> behaviours;
            for (const game::Brain::State& state : pilot->brainResource()->states())
                behaviours.insert(state.behaviours.begin(), state.behaviours.end());
            // A behaviour's refusal points at its parameters, where the pilot gives them.
            const Json data = Audit::SourceOf(*component, document)["data"];
            for (const Class* behaviour : behaviours) {
                const std::string name(behaviour->name());
                const Json at = data.Has(name) ? data[name] : Audit::SourceOf(*component, document);
                game::ContentNeeds::Run(*behaviour, *pilot, [&](std::string message) {
                    audit.Report(document, at, fmt::format("{}: {}", component->object().Path(), message));
                });
            }
        }
    }
    game::ContentNeeds::SetTemplateFinder(nullptr);
    game::ContentNeeds::SetDragons({});
}

/// A creature that follows its flock's leader stands still without a flock: a spawner that brings out more than one of
/// them needs an `EntityGroupController`, which makes them a flock with a leader.
void CheckFlocks(Audit& audit) {
    std::set<std::string> followers;
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root) continue;
        for (const game::AIPilot* pilot : document.root->GetComponents<game::AIPilot>()) {
            if (!pilot->brainResource()) continue;
            for (const game::Brain::State& state : pilot->brainResource()->states()) {
                for (const Class* behaviour : state.behaviours) {
                    if (behaviour->IsA(game::FollowLeader::StaticClass()))
                        followers.insert(std::filesystem::path(file).stem().string());
                }
            }
        }
    }
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root) continue;
        for (game::Spawner* spawner : document.root->GetComponentsInChildren<game::Spawner>(true)) {
            if (spawner->quantityMax() < 2 || spawner->GetComponent<game::EntityGroupController>()) continue;
            for (const std::string& name : spawner->GetTemplateList()) {
                if (!followers.contains(name)) continue;
                audit.Report(document, Audit::SourceOf(*spawner, document),
                             fmt::format("{}: its {} follow a leader, which they have only in a flock: the spawner "
                                         "needs an EntityGroupController",
                                         spawner->object().Path(), name));
                break;
            }
        }
    }
}

}  // namespace

CONTENT_CHECK(CheckNeeds)
CONTENT_CHECK(CheckFlocks)

}  // namespace bake
