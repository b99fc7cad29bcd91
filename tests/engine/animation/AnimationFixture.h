#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Color.h"
#include "engine/base/Quat.h"
#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace engine {

/// Has fields to animate, and notes what clips and behaviours tell it.
class Puppet : public Component {
    CLASS(Puppet, Component)

public:
    void Note(const std::string& what);
    void Hide() { object().SetActive(false); }
    /// Destroys the animator at once.
    void Unanimate();
    /// Takes the animator's controller away.
    void Forget();
    /// Switches the animator off and on again, which lists it anew.
    void Blink();
    void OnValuesAnimated() override { ++animated; }
    /// The notes since the last call, joined by spaces.
    std::string TakeNotes() { return std::exchange(m_notes, {}); }

    Vec2 aim;
    float amount = 5.f;
    int count = 0;
    Color tint{1.f, 1.f, 1.f, 1.f};
    Quat turn;
    std::string label = "rest";
    bool awake = false;
    int animated = 0;
    std::function<void()> afterFrame;

private:
    void OnAfterFrame() override;

    std::string m_notes;
};

/// Frames last a tenth of a second.
class AnimationFixture : public EngineTest {
protected:
    AnimationFixture() { Time::setTargetRate(10); }

    /// An object with a `Puppet`, the children "arm", "arm/hand" and "leg", and an animator with this controller.
    Animator& Animate(const std::string& controller);

    float X(std::string_view path = ".") const { return m_puppet->object().Find(path)->transform().localPosition().x; }
    std::string NotesAfter(int frames);

    Ref<Puppet> m_puppet;
};

}  // namespace engine
