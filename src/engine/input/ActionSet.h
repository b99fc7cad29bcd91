#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/base/Vector.h"
#include "engine/input/Controls.h"

namespace engine {

/// Something the player can do, with the keys and pad controls that do it.
class InputAction : public Trackable {
public:
    explicit InputAction(std::string name) : m_name(std::move(name)) {}

    InputAction& Bind(Key key);
    InputAction& Bind(PadControl control);
    void ClearBindings();

    const std::string& name() const { return m_name; }
    /// 0..1, from the strongest binding.
    float value() const;
    bool isPressed() const { return value() > 0.f; }
    bool wasPressed() const;
    bool wasReleased() const;

private:
    std::string m_name;
    std::vector<Key> m_keys;
    std::vector<PadControl> m_padControls;
};

/// Four actions read as one direction.
class TwoAxisAction : public Trackable {
public:
    TwoAxisAction(const InputAction& left, const InputAction& right, const InputAction& down, const InputAction& up)
        : m_left(left), m_right(right), m_down(down), m_up(up) {}

    /// At most of length 1.
    Vec2 value() const;
    bool isPressed() const { return value() != Vec2(); }

private:
    const InputAction& m_left;
    const InputAction& m_right;
    const InputAction& m_down;
    const InputAction& m_up;
};

/// Owns a group of actions. Derive from it and keep the references that the `Create` calls return.
class ActionSet {
public:
    ActionSet() = default;
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    InputAction& CreateAction(std::string name) { return m_actions.emplace_back(std::move(name)); }
    TwoAxisAction& CreateTwoAxisAction(const InputAction& left, const InputAction& right, const InputAction& down,
                                       const InputAction& up) {
        return m_twoAxisActions.emplace_back(left, right, down, up);
    }

private:
    std::deque<InputAction> m_actions;
    std::deque<TwoAxisAction> m_twoAxisActions;
};

}  // namespace engine
