// Whether the boss's and its tentacles' clips raise every event that their fight waits for: without one of them the
// boss never wakes, its phase never becomes active, or a tentacle never rises.
#include "bake/checks/Audit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/bosses/boss/BossViziruTentacle.h"

namespace bake {

namespace {

// Compared letter for letter with the method names in the clips, so a renamed event has to be
// renamed here too.
constexpr std::array BOSS_EVENTS = {"WakeupFinished", "ShowTentacles", "OnBossAppear", "OnBossDeathAnimationEnd"};
constexpr std::array TENTACLE_EVENTS = {"SetTentacleVisible", "EnableMeleeWeapons", "DisableMeleeWeapons", "EndStrike"};

// Joins the events of all clips: it is enough that one clip raises an event, whichever it is.
// Empty clip slots are skipped.
std::set<std::string> RaisedEvents(const Animator& animator) {
    std::set<std::string> raised;
    for (const std::shared_ptr<AnimationClip>& clip : animator.Clips()) {
        if (!clip) continue;
        for (const ClipEvent& event : clip->events()) raised.insert(event.method);
    }
    return raised;
}

// The animator has to sit on the receiver's own object; one on a parent or child does not count.
// Each missing event is a problem of its own, so clips that raise three of a tentacle's four
// events give one report. `N` follows from the list, which lets the two lists differ in length.
template <class Receiver, size_t N>
void CheckReceivers(Audit& audit, const Document& document, const std::array<const char*, N>& wanted) {
    for (const Receiver* receiver : document.root->GetComponentsInChildren<Receiver>(true)) {
        const Ptr<Animator> animator = receiver->object().template GetComponent<Animator>();
        const Json at = Audit::SourceOf(*receiver, document);
        if (!animator) {
            audit.Report(document, at, fmt::format("{} has no animator to raise its events", receiver->name()));
            continue;
        }
        const std::set<std::string> raised = RaisedEvents(*animator);
        for (const char* event : wanted) {
            if (!raised.contains(event))
                audit.Report(
                    document, at,
                    fmt::format("no clip of {} raises {}, which its fight waits for", receiver->name(), event));
        }
    }
}

void CheckBossEvents(Audit& audit) {
    for (const auto& [file, document] : audit.documents()) {
        // Described assets have no tree, and neither has a template that failed to load;
        // `CheckReceivers` uses the root without asking.
        if (!document.root) continue;
        CheckReceivers<game::BossViziruAnimationEvents>(audit, document, BOSS_EVENTS);
        CheckReceivers<game::BossViziruTentacleAnimationEvents>(audit, document, TENTACLE_EVENTS);
    }
}

}  // namespace

// Registered before `main` starts, and called once the audit has loaded everything.
CONTENT_CHECK(CheckBossEvents)

}  // namespace bake
