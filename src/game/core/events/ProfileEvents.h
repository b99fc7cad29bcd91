#pragma once

#include "game/core/events/Messenger.h"

namespace engine {
class Json;
}  // namespace engine

namespace game {

enum class Currency;
enum class PopupMergeType;
enum class TutorialStep;
enum class TutorialStepExtended;

namespace Metagame {
class Reward;
}

/// A step of either tutorial enumeration. Compare it with the step that you wait for.
struct AnyTutorialStep {
    AnyTutorialStep(TutorialStep step) : value(step) {}
    AnyTutorialStep(TutorialStepExtended step) : value(step) {}
    bool operator==(const AnyTutorialStep&) const = default;

    std::variant<TutorialStep, TutorialStepExtended> value;
};

// The messenger events about the player's profile and account.

MESSENGER_EVENT(PROFILE_CURRENCY_CHANGED, Currency, int64_t oldAmount, int64_t newAmount);
MESSENGER_EVENT(PROFILE_REWARD_PUSHED, const std::shared_ptr<Metagame::Reward>&);
MESSENGER_EVENT(PROFILE_REWARD_POPPED, const std::shared_ptr<Metagame::Reward>&);
MESSENGER_EVENT(TUTORIAL_STEP_TOGGLED, AnyTutorialStep, bool completed);
MESSENGER_EVENT(MERGE_SHOW_POPUP_NEEDED, PopupMergeType, const Json& localAccount, const Json& cloudAccount);

}  // namespace game
