#pragma once

#include "engine/base/Trackable.h"

namespace game {

/// Tells the server the player's language whenever it differs from the one told last. A request that fails is not
/// repeated until the language changes again.
class LanguageSync : public Trackable {
public:
    void Update();
    void OnLanguageChanged() { m_needsUpdate = true; }
    /// Also forgets a request that is under way.
    void Reset();

private:
    bool m_needsUpdate = true;
    std::string m_requestedSku;  // empty unless an answer is awaited
};

}  // namespace game
