/*
 * Builds the scenes that the physics tests share and records what happens to their objects. Put
 * turns component text into an object that also carries a Feeler, and Ball and Ground call Put and
 * then adjust what it made. During collisions the Feeler keeps the latest contacts, counts stays
 * and appends to its notes, which tests read afterwards.
 */
#include "engine/physics/PhysicsFixture.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Mesh.h"

namespace engine {

DESCRIBE(Feeler)

void Feeler::OnCollisionEnter(const Collision& collision) {
    contacts.assign(collision.contacts.begin(), collision.contacts.end());
    impactVelocity = collision.relativeVelocity;
    Note("C+", *collision.collider);
}

void Feeler::OnCollisionStay(const Collision& collision) {
    contacts.assign(collision.contacts.begin(), collision.contacts.end());
    ++stays;
}

void Feeler::OnPhysicsStep() {
    if (eachStep) eachStep();
}

void Feeler::Note(std::string_view sign, const Collider& other) {
    notes += fmt::format("{}{}{}", notes.empty() ? "" : " ", sign, other.name());
    // Runs last, so the callback already finds this event in the notes.
    if (afterNote) afterNote();
}

SceneObject& PhysicsFixture::Put(std::string name, Vec3 position, const std::string& components, SceneObject* parent) {
    SceneObject& object = *MakeTemplate("{'components': {'Feeler': {}, " + components + "}}")
                               .Instantiate(position, Quat::identity, parent);
    object.setName(std::move(name));
    return object;
}

RigidBody& PhysicsFixture::Ball(std::string name, Vec3 position, Vec3 velocity) {
    RigidBody& body = *Put(std::move(name), position, "'RigidBody': {'gravity': false}, 'SphereCollider': {}")
                           .GetComponent<RigidBody>();
    body.setVelocity(velocity);
    return body;
}

SceneObject& PhysicsFixture::Ground(float slope) {
    constexpr uint32_t SIDE = 41;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < SIDE * SIDE; ++i) {
        const uint32_t row = i / SIDE;
        const uint32_t column = i % SIDE;
        vertices.push_back({.position = Vec3(column - 20.f, slope * (column - 20.f), row - 20.f)});
        // The last row and column have no neighbour beyond them and start no square, which leaves
        // 40 by 40. Square 0 becomes the triangles 0, 41, 1 and 1, 41, 42.
        if (row + 1 < SIDE && column + 1 < SIDE)
            indices.insert(indices.end(), {i, i + SIDE, i + 1, i + 1, i + SIDE, i + SIDE + 1});
    }
    SceneObject& ground = Put("ground", Vec3::zero, "'MeshCollider': {}");
    ground.GetComponent<MeshCollider>()->setMesh(std::make_shared<Mesh>(vertices, indices));
    return ground;
}

}  // namespace engine
