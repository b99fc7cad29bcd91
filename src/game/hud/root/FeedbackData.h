#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

/// What an entity says, and how often, when it hurts the dragon, is eaten, is burnt or is destroyed.
class FeedbackData {
public:
    enum class Type { DAMAGE, EAT, BURN, DESTROY, COUNT };

    struct FeedbackList {
        std::vector<std::string> data;
    };

    void InitFromDef(const DefinitionNode& def);
    /// Localised, or empty when chance says no or the entity has nothing to say.
    std::string GetFeedback(Type type) const;
    /// The same draw, as its text id, for a label that writes it again at a change of language.
    std::string GetFeedbackTid(Type type) const;

    float probability(Type type) const { return m_probabilities[static_cast<size_t>(type)]; }
    const FeedbackList& feedbacks(Type type) const { return m_feedbacks[static_cast<size_t>(type)]; }

private:
    std::array<float, static_cast<size_t>(Type::COUNT)> m_probabilities{};
    std::array<FeedbackList, static_cast<size_t>(Type::COUNT)> m_feedbacks;
};

}  // namespace game
