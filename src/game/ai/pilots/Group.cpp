/*
 * Keeps members in order of joining, where a member's index is also its formation slot, and marks
 * one of them with the Leader signal. Bodies come and go through GroupMembership, which keeps the
 * list in step with the body's own pointer. Offsets are worked out from the slot on demand, so
 * when a member leaves, those behind it move up a slot.
 */
#include "game/ai/pilots/Group.h"

#include "game/ai/body/IMachine.h"

namespace game {
namespace {

// Each slot turns about 137.5 degrees further while the radius grows with the square root, which
// fills a disc evenly: slot 99 lies at the full 6.
Vec3 SunflowerOffset(int slot) {
    constexpr float RADIUS = 6.f;
    constexpr float GOLDEN_RATIO_SQUARED = 2.6180341f;
    const float radius = RADIUS * std::sqrt((slot + 0.5f) / (Group::SLOTS - 0.5f));
    const float angle = (slot + 1) * 2 * Math::Pi / GOLDEN_RATIO_SQUARED;
    return {radius * std::cos(angle), radius * std::sin(angle), 0.f};
}

// Rows hold 1, 2, 3 and so on. Slot 4 falls in row 2, which starts at slot 3, and so gets (0, 2,
// 0).
Vec3 TriangleOffset(int slot) {
    int row = 0;
    int first = 0;
    while (first + row + 1 <= slot) first += ++row;
    // Row 13 starts at slot 91 with nine slots left, so it is centred on nine, not fourteen.
    const int width = std::min(row + 1, Group::SLOTS - first);
    return {slot - first - (width - 1) / 2.f, static_cast<float>(row), 0.f};
}

}  // namespace

void Group::Enter(IMachine* member) {
    m_members.emplace_back(member);
    if (m_leader < 0) Promote(0);
}

void Group::Leave(IMachine* member) {
    const int index = GetIndex(member);
    if (index < 0) return;
    m_members.erase(m_members.begin() + index);
    if (m_members.empty()) {
        m_leader = -1;
    } else if (index == m_leader) {
        Promote(0);
    } else if (index < m_leader) {
        // The list has closed up by one, so the index must follow to keep the same leader.
        --m_leader;
    }
    member->SetSignal(SignalType::Leader, false);
}

void Group::ChangeLeader() {
    if (m_leader < 0) return;
    leader()->SetSignal(SignalType::Leader, false);
    Promote((m_leader + 1) % count());
}

// Leaves the former leader's signal set; the callers clear it.
void Group::Promote(int index) {
    m_leader = index;
    if (IMachine* member = leader()) member->SetSignal(SignalType::Leader, true);
}

int Group::GetIndex(const IMachine* member) const {
    const auto found = std::ranges::find(m_members, member, &Ref<IMachine>::get);
    return found == m_members.end() ? -1 : static_cast<int>(found - m_members.begin());
}

Vec3 Group::GetOffset(const IMachine* member, float radius) const {
    const int slot = GetIndex(member);
    if (slot < 0 || slot >= SLOTS) return Vec3::zero;
    return (m_formation == Formation::Triangle ? TriangleOffset(slot) : SunflowerOffset(slot)) * radius;
}

void Group::UpdateRotation(Vec3 direction) {
    // The angle has no sign, so x supplies the side.
    const float angle = Vec3::Angle(Vec3::down, direction);
    m_rotation = Quat::AngleAxis(direction.x < 0.f ? -angle : angle, Vec3::forward);
}

Vec3 Group::GetSunflowerPosAt(int slot) const {
    return m_rotation * SunflowerOffset(slot);
}

Vec3 Group::GetTrianglePosAt(int slot) const {
    return m_rotation * TriangleOffset(slot);
}

void GroupMembership::Enter(IMachine& member, const std::shared_ptr<Group>& group) {
    if (group == m_group) return;
    // The local copy keeps the old group alive until Leave returns, even if this body was its last
    // holder.
    if (const std::shared_ptr<Group> old = std::exchange(m_group, group)) old->Leave(&member);
    if (m_group) m_group->Enter(&member);
}

}  // namespace game
