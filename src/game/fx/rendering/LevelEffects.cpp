/*
 * Holds several level effects that do not depend on each other. Lava and mesh dents run on
 * countdown timers, where zero or less means that nothing is pending. Plants build up a bend while
 * the boosting dragon is just past them and pass it to their materials each frame. The dented mesh
 * is rebuilt from its rest shape each frame, and the background filter feeds its offsets to a
 * material of its own.
 */
#include "game/fx/rendering/LevelEffects.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"

namespace game {
namespace {

constexpr std::string_view LAVA_TRIGGER = "start";
constexpr float BEND_RATE = 10.f;     // of the displacement, a second
constexpr float SPRING_BACK = 0.95f;  // of the bend kept each frame

}  // namespace

DESCRIBE(LavaFXController, m_delayRandomInterval)
DESCRIBE(VegetationMovement, m_maxDisplacement, m_distanceCheck)
DESCRIBE(DeformableMesh, m_meshFilter, m_forceMultiplier, m_distanceCheck, m_forceDuration)
DESCRIBE(BackgroundTintFX, m_shader, m_renderCamera, m_TexelOffset, m_LensOffset, setRenderCameraActive)
DESCRIBE(BakedLightDestroyer)

void LavaFXController::OnCreate() {
    m_anim = GetComponent<Animator>();
}

void LavaFXController::OnFrame() {
    // A timer that has run out stays out. Without an animator the method returns before setting a
    // new wait, so the lava then stays quiet.
    if (m_timer <= 0.f) return;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    if (!m_anim) return;
    m_anim->SetTrigger(LAVA_TRIGGER);
    m_timer = m_anim->CurrentState(0).length + m_delayRandomInterval.GetRandom();
}

void VegetationMovement::OnStart() {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>()) {
        const float height = renderer->bounds().size().y;
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            // Only materials whose shader name ends in the suffix are kept, so `OnFrame` writes
            // the bend to no others.
            if (!material || !material->shader() || !material->shader()->displayName().ends_with(SHADER_SUFFIX))
                continue;
            material->SetFloat("_Height", height);
            m_materials.push_back(material);
        }
    }
    FindPlayer();
    m_distanceSq = m_distanceCheck * m_distanceCheck;
}

void VegetationMovement::FindPlayer() {
    // A run's level starts before its dragon is placed, and so before it is known.
    if (m_playerMotion) return;
    m_player = InstanceManager::player();
    if (!m_player) return;
    m_boost = m_player->dragonBoostBehaviour();
    m_playerMotion = m_player->dragonMotion();
}

void VegetationMovement::OnFrame() {
    // Looks again each frame until the dragon's motion is known, and from then on returns at once.
    FindPlayer();
    const float dt = Time::Delta();
    bool grew = false;
    if (m_boost && m_boost->IsBoostActive() && m_playerMotion) {
        const Vec3 here = transform().position();
        const Vec3 dragon = m_playerMotion->position();
        const bool right = m_playerMotion->direction().x > 0.f;
        // Going right, a dragon at x = 5 has passed a plant at x = 3, and the plant bends the
        // positive way. A direction with no x part counts as going left.
        const bool passed = right ? here.x < dragon.x : here.x > dragon.x;
        if (passed && (here - dragon).lengthSquared() < m_distanceSq) {
            m_currentDisplacement += BEND_RATE * dt * (right ? 1.f : -1.f);
            grew = true;
        }
        // A frame of 0.02 seconds adds 0.2, so a limit of 1 is reached in five such frames and
        // held there.
        m_currentDisplacement = std::clamp(m_currentDisplacement, -m_maxDisplacement, m_maxDisplacement);
    }
    // Applies in each frame without growth, whether the boost has ended or the dragon is out of
    // reach. About half of the bend is left after 14 frames, as 0.95 to the 14th is roughly 0.49.
    if (!grew) m_currentDisplacement *= SPRING_BACK;
    for (const std::shared_ptr<Material>& material : m_materials)
        material->SetFloat("_WindDiplacement", m_currentDisplacement);
}

void DeformableMesh::OnStart() {
    if (!m_meshFilter) m_meshFilter = GetComponent<MeshRenderer>().get();
    if (!m_meshFilter || !m_meshFilter->mesh()) return;
    // Its own copy, so that other users of the mesh keep their shape.
    m_mesh = std::make_shared<Mesh>(*m_meshFilter->mesh());
    m_meshFilter->setMesh(m_mesh);
    for (const Vertex& vertex : m_mesh->vertices()) m_vertices.push_back(vertex.position);
    m_originalVertices = m_vertices;
    m_atRest = true;
    m_other = nullptr;
}

void DeformableMesh::OnTriggerExit(Collider& other) {
    const auto* sphere = dynamic_cast<SphereCollider*>(&other);
    if (!sphere) return;
    const Transform& space = m_meshFilter ? m_meshFilter->transform() : transform();
    // Brought into the mesh's own space, where the vertices are, so that `OnFrame` can compare
    // them directly. A new exit replaces the point and restarts the dent.
    m_startForcrePosition = space.InverseTransformPoint(sphere->bounds().center);
    m_forceTimer = m_forceDuration;
}

void DeformableMesh::OnFrame() {
    // At rest the mesh keeps the shape that it was last given back, and is left alone.
    if (!m_mesh || (m_forceTimer <= 0.f && m_atRest)) return;
    // Starting from the rest shape each time keeps the shifts of successive frames from adding up.
    m_vertices = m_originalVertices;
    // Judged before the timer is lowered. The frame after it runs out therefore still writes the
    // plain rest shape once, and only then does the early return take over.
    m_atRest = m_forceTimer <= 0.f;
    if (m_forceTimer > 0.f) {
        // The timer falls from the full duration to zero, so the sine rises from 0 to 1 at half
        // time and sinks back to 0. The dent neither starts nor ends with a jump.
        const float force = std::sin(m_forceTimer / m_forceDuration * Math::Pi) * m_forceMultiplier;
        const float radiusSq = m_distanceCheck * m_distanceCheck;
        for (Vec3& vertex : m_vertices) {
            const Vec3 away = vertex - m_startForcrePosition;
            const float distanceSq = away.lengthSquared();
            // The second test guards the division below: with a radius of 0, a vertex exactly at
            // the point would pass the first.
            if (distanceSq > radiusSq || radiusSq <= 0.f) continue;
            // Pulls the vertex towards the point, more strongly the farther away it is within the
            // radius. With force 1 and radius 1, a vertex at distance 0.5 moves by 0.25.
            vertex -= away.normalized() * (force * distanceSq / radiusSq);
        }
        m_forceTimer -= Time::Delta();
    }
    std::vector<Vertex>& vertices = m_mesh->EditVertices();
    for (size_t i = 0; i < vertices.size() && i < m_vertices.size(); ++i) vertices[i].position = m_vertices[i];
}

void BackgroundTintFX::OnStart() {
    // Without a shader no material is made here, and `OnFrame` allows for that.
    if (m_shader) m_material = std::make_shared<Material>(m_shader);
    m_originalCamera = GetComponent<Camera>();
    m_tintActive = false;
    m_fade = true;
}

void BackgroundTintFX::OnFrame() {
    if (!m_material) return;
    m_material->SetFloat("_TexelOffset", m_TexelOffset);
    m_material->SetFloat("_LensOffset", m_LensOffset);
}

void BackgroundTintFX::setRenderCameraActive(bool active) {
    if (m_renderCamera) m_renderCamera->object().SetActive(active);
}

void BackgroundTintFX::OnDestroy() {
    // The render camera ends with this component, so whoever assigns one must not count on it
    // afterwards.
    if (!m_renderCamera) return;
    m_renderCamera->setTargetTexture(nullptr);
    m_renderCamera->DestroyNow();
}

}  // namespace game
