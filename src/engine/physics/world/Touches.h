#pragma once

#include "engine/physics/Collision.h"

namespace engine::physics {

class Proxy;

/// The pairs of colliders that touch in this step and did in the last, from which come enter, stay and exit.
class Touches {
public:
    void AddOverlap(const Proxy& a, const Proxy& b);
    /// The normals of `contacts` point towards `a`; `relativeVelocity` is b's less a's.
    void AddContact(const Proxy& a, const Proxy& b, std::span<const ContactPoint> contacts,
                    const Vec3& relativeVelocity);

    /// Calls the hooks, older colliders first, and starts the next step's list.
    void Report();

private:
    enum class Stage { Enter, Stay, Exit };

    struct Touch {
        std::pair<uint64_t, uint64_t> visits;  // the lower first
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        Vec3 relativeVelocity;
        size_t firstContact = 0;
        size_t contactCount = 0;
    };

    static bool StillThere(const Collider* collider, uint64_t visit);
    std::span<ContactPoint> ContactsOf(const Touch& touch);
    /// Makes it the same touch as the other collider sees it.
    void TurnRound(Touch& touch);
    void Report(Touch touch, Stage stage);
    static void Deliver(const Collision& collision, bool trigger, Stage stage);

    std::vector<Touch> m_present;
    std::vector<Touch> m_past;
    std::vector<ContactPoint> m_contacts;
};

}  // namespace engine::physics
