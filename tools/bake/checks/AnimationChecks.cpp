// Whether each animator has the clips, the objects and the receivers of events that its controller counts on.
#include "bake/checks/Audit.h"
#include "engine/animation/Animator.h"

namespace bake {

namespace {

/// Where the object is written or, for one that a model made, the nearest object above it.
Json SourceOf(const SceneObject& object, const Document& document) {
    if (&object == document.root) return document.json;
    const Json parent = SourceOf(*object.parent(), document);
    return parent["children"].Has(object.name()) ? parent["children"][object.name()] : parent;
}

void CheckAnimators(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root) continue;
        for (const Animator* animator : document.root->GetComponentsInChildren<Animator>(true)) {
            const Json node = SourceOf(animator->object(), document);
            const Json at = node["components"].Has("Animator") ? node["components"]["Animator"] : node;
            for (std::string& problem : animator->FindProblems()) audit.Report(document, at, std::move(problem));
        }
    }
}

}  // namespace

CONTENT_CHECK(CheckAnimators)

}  // namespace bake
