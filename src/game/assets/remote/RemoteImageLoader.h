#pragma once

#include "game/core/singletons/SingletonComponent.h"

namespace engine {
class HttpCall;
class RawImage;
class Texture;
}  // namespace engine

namespace game {

/// Shows a downloaded picture in the raw image on its object, and a placeholder when there is none to be had.
class RemoteImageLoader : public Component {
    CLASS(RemoteImageLoader, Component)

public:
    enum class State { IDLE, QUEUE_PENDING, QUEUE, LOADING, POST_LOADING };

    static constexpr float REQUEST_TIMEOUT = 10.f;  // seconds of real time

    /// Does nothing for the address that it has already.
    void Load(std::string_view url);
    State state() const { return m_state; }
    void ChangeState(State newState);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void Show(const std::shared_ptr<Texture>& picture);
    void ToggleImage(bool show);

    std::string m_url;
    std::shared_ptr<Texture> m_placeholderImage;
    Ref<SceneObject> m_loadingPlaceholderTemplate;

    State m_state = State::IDLE;
    Ref<RawImage> m_targetImage;
    Ref<SceneObject> m_loadingPlaceholderInstance;
    float m_timer = 0.f;  // seconds while loading, and then frames
    std::shared_ptr<HttpCall> m_call;
};

/// Lets a few pictures load at a time, in the order asked.
class RemoteImageLoaderManager : public SingletonComponent<RemoteImageLoaderManager> {
    CLASS(RemoteImageLoaderManager, SingletonComponent<RemoteImageLoaderManager>)

public:
    static constexpr size_t MAX_SIMULTANEOUS_LOADS = 3;

    /// To the back of the queue. It leaves by changing its state, or by dying.
    static void Add(RemoteImageLoader& loader);

private:
    void OnFrame() override;

    std::deque<Ref<RemoteImageLoader>> m_queue;
    std::vector<Ref<RemoteImageLoader>> m_loading;
};

}  // namespace game
