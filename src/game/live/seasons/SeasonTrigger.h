#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace game {

/// Keeps or removes objects of a scene by the season of the year. An entry for "none" applies out of season.
class SeasonTrigger : public Component {
    CLASS(SeasonTrigger, Component)

public:
    /// An object to ACTIVATE belongs to its season, and is destroyed in any other.
    enum class Action { ACTIVATE, DESTROY };

    struct SeasonalObject {
        RECORD(SeasonalObject)

        Ref<SceneObject> obj;
        Action action = Action::ACTIVATE;
    };

    struct SeasonData {
        RECORD(SeasonData)

        std::string sku = "none";
        std::vector<SeasonalObject> targets;
    };

    void Apply();

private:
    void OnCreate() override { Apply(); }

    std::vector<SeasonData> m_seasonsData;
};

/// Makes objects from templates by the season of the year.
class SeasonTriggerInstanciator : public Component {
    CLASS(SeasonTriggerInstanciator, Component)

public:
    struct SeasonalTemplate {
        RECORD(SeasonalTemplate)

        /// The parent; none for the component's own object.
        Ref<SceneObject> root;
        std::string resource;
    };

    struct SeasonTemplates {
        RECORD(SeasonTemplates)

        std::string sku = "none";
        std::vector<SeasonalTemplate> targets;
    };

    void Apply();

private:
    void OnCreate() override;

    std::vector<SeasonTemplates> m_seasonsData;
    BoundEvent<SceneObject*> m_onInstantiateEvent;
};

}  // namespace game
