#pragma once

#include "engine/scene/SceneObject.h"
#include "game/results/ResultsLeagueSteps.h"
#include "game/results/ResultsScreenController.h"

namespace game {

/// The results' step that sends the run's score to the league, with its busy and error panels, begun for a
/// controller as the results screen begins it. It counts the times it has finished.
struct LeagueSyncStep {
    static constexpr const char* TEMPLATE =
        "{'components': {'ResultsScreenStepLeagueSync': {'busyPanel': 'busy', 'errorPanel': 'error'}}, 'children': "
        "{'busy': {'components': {'ShowHideAnimator': {}}}, 'error': {'components': {'ShowHideAnimator': {}}}}}";

    /// `source` is made from `TEMPLATE`.
    LeagueSyncStep(SceneObject& source, ResultsScreenController& controller)
        : root(*source.Instantiate()), sync(*root.GetComponent<ResultsScreenStepLeagueSync>()) {
        sync.OnFinished.Add({&listener, [this] { ++finished; }});
        sync.Init(&controller, ResultsStep::LEAGUE_SYNC);
    }

    SceneObject& root;
    ResultsScreenStepLeagueSync& sync;
    int finished = 0;

private:
    const Trackable listener;
};

}  // namespace game
