#include "game/hud/root/FeedbackData.h"

#include "engine/base/Random.h"
#include "game/content/LocalizationManager.h"

namespace game {
namespace {

/// What a creature says is left to chance of its own, so that its words change nothing else in the run.
RandomGenerator& Chance() {
    static RandomGenerator s_chance(Random::Entropy());
    return s_chance;
}

}  // namespace

void FeedbackData::InitFromDef(const DefinitionNode& def) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> PROPERTIES{{
        {"damageFeedbackChance", "tidDamageFeedback"},
        {"eatFeedbackChance", "tidEatFeedback"},
        {"burnFeedbackChance", "tidBurnFeedback"},
        {"destroyFeedbackChance", "tidDestroyFeedback"},
    }};
    for (size_t i = 0; i < PROPERTIES.size(); ++i) {
        m_probabilities[i] = def.GetAsFloat(PROPERTIES[i].first, 1.f);
        m_feedbacks[i].data = def.GetAsList<std::string>(PROPERTIES[i].second);
    }
}

std::string FeedbackData::GetFeedback(Type type) const {
    const std::vector<std::string>& list = feedbacks(type).data;
    if (list.empty()) return {};
    if (!(Chance().Value() < probability(type))) return {};
    const std::string& tid = list[Chance().Range(0, static_cast<int>(list.size()))];
    return tid.empty() ? std::string() : LocalizationManager::SharedInstance()->Localize(tid);
}

}  // namespace game
