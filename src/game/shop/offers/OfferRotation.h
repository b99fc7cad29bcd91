#pragma once

#include "engine/base/Shared.h"
#include "game/shop/OfferPackType.h"

namespace game {

class OfferPack;

/// Takes turns among the packs of one type. The profile keeps the history of those shown, oldest first, so that none
/// comes again too soon.
class OfferRotation {
public:
    explicit OfferRotation(OfferPackType type) : m_type(type) {}

    bool hasHistory() const { return !history().empty(); }
    /// One that can start and is not in the history. Failing that, it forgets up to `maxTries` of the oldest and takes
    /// the first of those that can. May be none.
    Shared<OfferPack> Pick(int maxTries) const;
    int historySize() const { return static_cast<int>(history().size()); }
    void Remember(const OfferPack& pack) const;
    /// Forgets inactive packs first. An active one that has to go is sent back to waiting.
    void TrimHistory(int maxSize) const;

    std::vector<Shared<OfferPack>> pool;

private:
    std::deque<std::string>& history() const;
    /// An active pack goes to the back of the history instead, and the result is none.
    std::optional<std::string> ForgetOldestUnlessActive() const;

    OfferPackType m_type;
};

}  // namespace game
