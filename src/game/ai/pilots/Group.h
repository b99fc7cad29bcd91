#pragma once

#include "engine/base/Quat.h"
#include "engine/base/Ref.h"

namespace game {

class IMachine;

enum class GroupFormation { SunFlower, Triangle };

/// A flock: who is in it, who leads, and where each flies in the formation. Held by `std::shared_ptr`.
class Group {
public:
    using Formation = GroupFormation;
    static constexpr int SLOTS = 100;

    void Enter(IMachine* member);
    void Leave(IMachine* member);
    void ChangeLeader();

    int count() const { return static_cast<int>(m_members.size()); }
    /// None for an empty group.
    Ptr<IMachine> leader() const { return m_leader < 0 ? nullptr : (*this)[m_leader]; }
    Ptr<IMachine> operator[](int index) const { return m_members.at(index); }
    /// -1 for a stranger.
    int GetIndex(const IMachine* member) const;

    Formation formation() const { return m_formation; }
    void SetFormation(Formation formation) { m_formation = formation; }
    /// Not rotated. Zero for a stranger, and for a member past the last slot.
    Vec3 GetOffset(const IMachine* member, float radius) const;
    /// Turns the formation so that its rows trail behind.
    void UpdateRotation(Vec3 direction);
    Quat GetRotation() const { return m_rotation; }
    Vec3 GetSunflowerPosAt(int slot) const;
    Vec3 GetTrianglePosAt(int slot) const;

private:
    void Promote(int index);

    std::vector<Ref<IMachine>> m_members;
    int m_leader = -1;
    Formation m_formation = Formation::SunFlower;
    Quat m_rotation;
};

/// A body's place in at most one group.
class GroupMembership {
public:
    Ptr<Group> group() const { return m_group.get(); }
    void Enter(IMachine& member, const std::shared_ptr<Group>& group);
    void Leave(IMachine& member) { Enter(member, nullptr); }

private:
    std::shared_ptr<Group> m_group;
};

}  // namespace game
