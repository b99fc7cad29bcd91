// Whether each animator has the clips, the objects and the receivers of events that its controller counts on.
#include "bake/checks/Audit.h"
#include "engine/animation/Animator.h"

namespace bake {

namespace {

void CheckAnimators(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        if (!document.root) continue;
        for (const Animator* animator : document.root->GetComponentsInChildren<Animator>(true)) {
            const Json at = Audit::SourceOf(*animator, document);
            for (std::string& problem : animator->FindProblems()) audit.Report(document, at, std::move(problem));
        }
    }
}

}  // namespace

CONTENT_CHECK(CheckAnimators)

}  // namespace bake
