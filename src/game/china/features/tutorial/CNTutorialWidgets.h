#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// The first run's reminder of the touch controls, a few seconds in: one finger steers, then one finger and two
/// fingers side by side for steering and boosting. Either goes at the player's first answer, and the whole goes away
/// after some seconds, or when the run ends.
class CNStep1 : public Component, public IBroadcastListener {
    CLASS(CNStep1, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Triggers/CNStep1";
    static constexpr float FIRST_UNTIL = 6.f;    // seconds after the fly-in
    static constexpr float SECOND_FROM = 10.f;   // seconds after the fly-in
    static constexpr float SECOND_UNTIL = 16.f;  // seconds after the fly-in

    /// Whether one of its hands or its note is on show.
    bool Showing() const {
        return (m_left && m_left->activeSelf()) || (m_right && m_right->activeSelf()) ||
               (m_text && m_text->activeSelf());
    }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    static void SetShown(const Ref<SceneObject>& part, bool shown);

    Ref<SceneObject> m_left;
    Ref<SceneObject> m_right;
    Ref<SceneObject> m_text;
    float timer = 0.f;  // seconds, from minus the fly-in
    bool isfirst = false;
    bool issecond = false;
    float flytime = 3.3f;  // seconds before the first reminder
};

/// Plays a few pictures one after the other on its image: swinging back and forth along them while it loops, else
/// one picture every `speed` seconds.
class CNSequence : public Component {
    CLASS(CNSequence, Component)

public:
    /// The picture on show.
    int shownIndex() const { return index; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Show(int frame);

    std::vector<std::shared_ptr<Sprite>> m_images;
    Ref<Image> self;
    bool loop = true;
    bool ignoretimescale = false;
    float timer = 0.f;
    float speed = 2.4f;
    int index = 0;
    double lasttime = 0.;  // real seconds at the last frame
};

}  // namespace game
