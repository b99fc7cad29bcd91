#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"

namespace engine {
class Asset;
class AssetLoad;
}  // namespace engine

namespace game {

/// Plays numbered pictures of the resources as a film, by the wall clock, holding only a few at a time. It draws
/// nothing: a listener gets each picture.
class UIImageVideoStream : public Component {
    CLASS(UIImageVideoStream, Component)

public:
    enum class EFramesType { E_TEXTURES, E_SPRITES, E_UNKNOWN };

    class ChangeResourceImageListener : public Trackable {
    public:
        /// A texture or a sprite.
        virtual void onChangeResourceImage(const std::shared_ptr<Asset>& image) {}
        virtual void onPlaybackFinished() {}
    };

    static constexpr int EXTRA_BUFFER_IMAGES = 2;

    /// The pictures are `path` followed by a number of at least two digits.
    void Configure(EFramesType type, std::string path, int firstFrame, int lastFrame, int fps);
    void SetListener(ChangeResourceImageListener* listener) { m_listener = listener; }
    /// Picture numbers to a shown frame.
    void SetPlaybackSpeed(float speed) { m_playbackSpeed = speed; }
    void SetIsInRewindMode(bool rewind) { m_rewindMode = rewind; }

    /// After an end, from the start again.
    void Play();
    void Stop();

    int GetCurrentFrame() const { return m_frames.empty() ? m_firstFrame : m_frames.front().number; }
    int GetTotalFrames() const { return m_lastFrame - m_firstFrame; }
    bool GetPlaybackFinished() const;
    /// May be none.
    std::shared_ptr<Asset> GetCurrentFrameResource() const;

private:
    struct Frame {
        int number = 0;
        std::shared_ptr<Asset> image;
        std::shared_ptr<AssetLoad> load;  // none for one that was loaded at once
    };

    void OnFrame() override;
    void LoadInitImages();
    void LoadNextFrame(bool wait);
    void HandOverFrame() const;

    Ref<ChangeResourceImageListener> m_listener;
    EFramesType m_framesType = EFramesType::E_UNKNOWN;
    std::string m_path;
    int m_firstFrame = 0;
    int m_lastFrame = 0;
    int m_frameDelay = 1;  // milliseconds
    float m_playbackSpeed = 1.f;
    bool m_rewindMode = false;

    std::deque<Frame> m_frames;  // the first is on show
    float m_nextLoadingFrame = 0.f;
    DateTime m_shownSince;
    bool m_playing = false;
};

}  // namespace game
