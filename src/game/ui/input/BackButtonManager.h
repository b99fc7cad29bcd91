#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

class BackButtonHandler;

/// Hands the back key to the handler that registered last, and to no other.
class BackButtonManager : public Singleton<BackButtonManager> {
public:
    static void Register(BackButtonHandler* handler);
    static void Unregister(BackButtonHandler* handler);

    /// The application calls it once a frame.
    void Update();

private:
    std::vector<Ref<BackButtonHandler>> m_handlers;
};

}  // namespace game
