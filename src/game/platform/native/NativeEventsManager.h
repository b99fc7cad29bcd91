#pragma once

#include "engine/base/Json.h"
#include "game/core/framework/GameContext.h"

namespace game {

/// What the framework's native layer has to say. A text that is no event has an empty type and name.
struct NativeEvent {
    explicit NativeEvent(std::string_view json);

    std::string type;  ///< Says whom it is for.
    std::string name;
    Json parameters;
};

/// Hands each native event to the manager that owns its type.
class NativeEventsManager : public Component {
    CLASS(NativeEventsManager, Component)

public:
    static Ptr<NativeEventsManager> SharedInstance() { return GameContext::MainComponent<NativeEventsManager>(); }

    void onNativeEvent(const std::string& strJSONEvent);
};

}  // namespace game
