#include "game/hud/root/FeedbackData.h"

#include "engine/base/Random.h"
#include "game/content/LocalizationManager.h"

namespace game {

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
    const std::string tid = GetFeedbackTid(type);
    return tid.empty() ? std::string() : LocalizationManager::SharedInstance()->Localize(tid);
}

std::string FeedbackData::GetFeedbackTid(Type type) const {
    const std::vector<std::string>& list = feedbacks(type).data;
    if (list.empty()) return {};
    // Both numbers are drawn whatever the chance says, so that whether a creature speaks never shifts the chance of
    // what follows in the run.
    const float roll = Random::Value();
    const std::string& tid = list[Random::Index(list)];
    if (!(roll < probability(type))) return {};
    return tid;
}

}  // namespace game
