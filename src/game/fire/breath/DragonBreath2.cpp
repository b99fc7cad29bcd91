/*
 * Prepares the flame's mesh once at start and afterwards only tests for ground at intervals,
 * spawning a spark at the point and along the normal of each hit. The sparks come from a pool
 * created before the first test.
 */
#include "game/fire/breath/DragonBreath2.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace game {

DESCRIBE(DragonBreath2, m_distance, m_collisionFireTemplate, m_collisionFireDelay, m_groundLayer, m_canonScale,
         m_initialColor, m_collisionColor, EnableFlame)

void DragonBreath2::OnStart() {
    m_spark = ParticleData(m_collisionFireTemplate, std::string(SPARK_FOLDER));
    m_spark.CreatePool();
    m_whipEnd = transform().Find("WhipEnd").get();
    m_iniCanon = transform().Find("IniCanon").get();
    m_groundLayerMask = LayerMask::Named({m_groundLayer});
    // Must follow the search for IniCanon, whose renderer it recolours.
    PrepareCanon();
    m_lastTime = Time::Now();
}

void DragonBreath2::PrepareCanon() {
    const Ptr<MeshRenderer> renderer = m_iniCanon ? m_iniCanon->object().GetComponent<MeshRenderer>() : nullptr;
    // Without a renderer or mesh m_mesh stays null, and the sparks work all the same.
    if (!renderer || !renderer->mesh()) return;
    // A copy of its own, coloured from the mouth to the far end; it lights nothing, so it has no normals.
    std::vector<Vertex> vertices = renderer->mesh()->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& vertex = vertices[i];
        vertex.position = Vec3(vertex.position.x * m_canonScale.x, vertex.position.y * m_canonScale.y,
                               vertex.position.z * m_canonScale.z);
        // Vertices 0 to 3 take the initial colour, 4 to 8 stay white, and 9 onwards take the
        // collision colour.
        const Color color = i < MOUTH_VERTICES       ? m_initialColor
                            : i >= FAR_VERTICES_FROM ? m_collisionColor
                                                     : Color::white;
        vertex.color = Color32(color);
        vertex.normal = Vec3();
    }
    m_mesh = std::make_shared<Mesh>(std::move(vertices), renderer->mesh()->indices());
    renderer->setMesh(m_mesh);
}

void DragonBreath2::OnFrame() {
    if (Time::Now() - m_lastTime <= m_collisionFireDelay) return;
    // Restarted before the ray is cast, so a miss also waits the full delay before the next try.
    m_lastTime = Time::Now();
    // The flame points along the object's local down axis.
    const Ray ray{transform().position(), -transform().up()};
    if (const std::optional<RayHit> hit = Physics::Raycast(ray, m_distance, m_groundLayerMask))
        m_spark.Spawn(hit->point, Quat::LookRotation(-Vec3::forward, hit->normal));
}

void DragonBreath2::EnableFlame(bool value) {
    object().SetActive(value);
}

}  // namespace game
