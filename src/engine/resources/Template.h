#pragma once

#include "engine/reflect/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Owns a dormant tree of objects, which is there to be copied.
class Template : public Asset {
    CLASS(Template, Asset)

public:
    explicit Template(SceneObject& root) : m_root(&root) {}
    ~Template() override;

    Ptr<SceneObject> root() const { return m_root; }

private:
    Ref<SceneObject> m_root;
};

}  // namespace engine
