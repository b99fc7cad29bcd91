#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Destroys its object after some seconds or frames, optionally leaving another in its place.
class SelfDestroy : public Component {
    CLASS(SelfDestroy, Component)

public:
    enum class Mode { SECONDS, FRAMES };

    static Ptr<SelfDestroy> AddToObject(SceneObject& object, float lifeTime, Mode mode = Mode::SECONDS);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    /// What is left. Setting either sets the mode too.
    float seconds() const { return m_seconds; }
    void setSeconds(float seconds);
    int frames() const { return m_frames; }
    void setFrames(int frames);
    /// A resource path, or empty.
    const std::string& replacementTemplate() const { return m_replacementTemplate; }
    void setReplacementTemplate(std::string path) { m_replacementTemplate = std::move(path); }

    virtual void CheckDestroy();
    virtual void DoDestroy();

protected:
    void OnCreate() override { CheckDestroy(); }
    void OnFrame() override;

private:
    Mode m_mode = Mode::SECONDS;
    float m_seconds = 0.f;
    int m_frames = 0;
    std::string m_replacementTemplate;

    bool m_destroyed = false;
};

class DestroyInSeconds : public SelfDestroy {
    CLASS(DestroyInSeconds, SelfDestroy)

    void OnCreate() override;
};

/// Destroys its object when something collides with it.
class Destroy : public Component {
    CLASS(Destroy, Component)

    void OnCollisionEnter(const Collision&) override { object().Destroy(); }
};

}  // namespace game
