#pragma once

#include "engine/render/model/Model.h"
#include "engine/scene/Component.h"

namespace engine {

/// Marks the object that a model was built under.
class ModelInstance final : public Component {
    CLASS(ModelInstance, Component)

public:
    /// Builds the model's nodes below `parent`, and marks that.
    static void Build(std::shared_ptr<Model> model, SceneObject& parent);

    const std::shared_ptr<Model>& model() const { return m_model; }

private:
    std::shared_ptr<Model> m_model;
};

}  // namespace engine
