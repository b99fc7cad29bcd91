#include "game/dragon/equip/EquipableParts.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/dragon/equip/DragonEquip.h"

namespace game {

DESCRIBE(EquipableParticleSetViewMesh)
DESCRIBE(DragonPet)

namespace {

/// A mesh shape that is to emit from a posed body: it names no mesh of its own and no renderer but a skinned one.
/// Shapes on a rigid mesh keep it.
bool EmitsFromASkin(const ParticleShape& shape) {
    return shape.type == ParticleShape::Type::Mesh && !shape.mesh &&
           (!shape.renderer || dynamic_cast<const SkinnedMeshRenderer*>(shape.renderer.get()));
}

}  // namespace

void EquipableParticleSetViewMesh::OnStart() {
    const Ptr<DragonEquip> dragon = GetComponentInParents<DragonEquip>();
    if (!dragon) return;
    const std::vector<ParticleEmitter*> emitters = GetComponentsInChildren<ParticleEmitter>(true);
    if (emitters.empty()) return;
    const Ptr<Transform> view = dragon->transform().Find("view");
    const Ptr<SkinnedMeshRenderer> body =
        view ? view->object().GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!body) return;
    for (ParticleEmitter* emitter : emitters) {
        if (EmitsFromASkin(emitter->shape)) emitter->shape.renderer = body.get();
    }
}

void DragonPet::OnStart() {
    if (const Ptr<Transform> view = transform().Find("view")) {
        if (const Ptr<Animator> animator = view->object().GetComponent<Animator>()) animator->setSpeed(ANIMATION_SPEED);
    }
}

}  // namespace game
