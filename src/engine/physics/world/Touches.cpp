/*
 * Gathers the pairs that touch during a step and tells their objects what began, went on or ended.
 * `AddOverlap` and `AddContact` fill the present list, then `Report` compares it with the past
 * one, calls the hooks and makes the present list the past. Pairs are known by their visit
 * numbers, not by their colliders, so one that left the world and came back makes a new touch.
 */
#include "engine/physics/world/Touches.h"

#include "engine/base/Guard.h"
#include "engine/physics/world/Body.h"
#include "engine/physics/world/Proxy.h"

namespace engine::physics {

void Touches::AddOverlap(const Proxy& a, const Proxy& b) {
    // The lower visit goes first, so that a pair has the same key in whichever order it arrives.
    if (a.visit() > b.visit()) return AddOverlap(b, a);
    m_present.push_back({.visits = {a.visit(), b.visit()}, .a = &a.collider(), .b = &b.collider(), .trigger = true});
}

void Touches::AddContact(const Proxy& a, const Proxy& b, std::span<const ContactPoint> contacts,
                         const Vec3& relativeVelocity) {
    Touch& touch = m_present.emplace_back(Touch{{a.visit(), b.visit()},
                                                &a.collider(),
                                                &b.collider(),
                                                false,
                                                relativeVelocity,
                                                m_contacts.size(),
                                                contacts.size()});
    m_contacts.insert(m_contacts.end(), contacts.begin(), contacts.end());
    // Only now that its contacts are stored, since their normals are turned too.
    if (a.visit() > b.visit()) TurnRound(touch);
}

void Touches::TurnRound(Touch& touch) {
    std::swap(touch.visits.first, touch.visits.second);
    std::swap(touch.a, touch.b);
    touch.relativeVelocity = -touch.relativeVelocity;
    for (ContactPoint& contact : ContactsOf(touch)) contact.normal = -contact.normal;
}

std::span<ContactPoint> Touches::ContactsOf(const Touch& touch) {
    return std::span(m_contacts).subspan(touch.firstContact, touch.contactCount);
}

void Touches::Report() {
    // The binary searches need this order; the past list still has it from its own step.
    std::ranges::sort(m_present, {}, &Touch::visits);
    const auto isIn = [](const std::vector<Touch>& touches, const Touch& touch) {
        return std::ranges::binary_search(touches, touch.visits, {}, &Touch::visits);
    };
    // Exits come first, so that whoever passes from one piece of ground to the next ends up on the ground.
    for (Touch& touch : m_past) {
        // The indices are from the last step, whose contacts are gone, so an exit carries none.
        touch.firstContact = touch.contactCount = 0;
        // A collider that was destroyed, withdrawn or given a new visit ends its touches without
        // an exit.
        if (!isIn(m_present, touch) && StillThere(touch.a, touch.visits.first) &&
            StillThere(touch.b, touch.visits.second)) {
            Report(touch, Stage::Exit);
        }
    }
    for (const Touch& touch : m_present) Report(touch, isIn(m_past, touch) ? Stage::Stay : Stage::Enter);

    std::swap(m_past, m_present);
    m_present.clear();
    m_contacts.clear();
}

bool Touches::StillThere(const Collider* collider, uint64_t visit) {
    return collider && Proxy::Of(*collider).visit() == visit;
}

void Touches::Report(Touch touch, Stage stage) {
    // The older collider is told first, then the touch is turned for the other. `touch` is a copy
    // but its normals are shared, and the second turn, made even after a `continue`, puts them
    // back.
    for (int side = 0; side < 2; ++side, TurnRound(touch)) {
        // Checked for each side, since hooks called for the first may have removed either
        // collider.
        if (!StillThere(touch.a, touch.visits.first) || !touch.b) continue;
        Deliver({touch.b.get(), touch.a.get(), touch.relativeVelocity, ContactsOf(touch)}, touch.trigger, stage);
    }
}

void Touches::Deliver(const Collision& collision, bool trigger, Stage stage) {
    // Both tables are indexed by `Stage` and must keep its order.
    static constexpr std::array TRIGGER_HOOKS{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                              &Component::OnTriggerExit};
    static constexpr std::array COLLISION_HOOKS{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                                &Component::OnCollisionExit};
    const auto deliverTo = [&](const SceneObject& object) {
        // By index, since a hook may add or remove components.
        for (size_t i = 0; i < object.components().size() && object.activeInHierarchy(); ++i) {
            Component& component = *object.components()[i];
            Guard(&component, [&] {
                trigger ? (component.*TRIGGER_HOOKS[static_cast<size_t>(stage)])(*collision.collider)
                        : (component.*COLLISION_HOOKS[static_cast<size_t>(stage)])(collision);
            });
        }
    };
    const SceneObject& own = collision.ownCollider->object();
    const Body* body = Proxy::Of(*collision.ownCollider).body();
    deliverTo(own);
    // The body's object hears of it too, unless it holds the collider itself and has just been
    // told.
    if (body && &body->object() != &own) deliverTo(body->object());
}

}  // namespace engine::physics
