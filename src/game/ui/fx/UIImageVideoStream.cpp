/*
 * Plays a numbered sequence of pictures from a short queue whose front is the one on show.
 * Configure or Play fills the queue with blocking loads; after that OnFrame drops the front when
 * its time is up, starts one asynchronous load at the back and hands the new front to the
 * listener. The queue thus keeps its length until Stop empties it.
 */
#include "game/ui/fx/UIImageVideoStream.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace game {

DESCRIBE(UIImageVideoStream, Play, Stop)

void UIImageVideoStream::Configure(EFramesType type, std::string path, int firstFrame, int lastFrame, int fps) {
    m_framesType = type;
    m_path = std::move(path);
    m_firstFrame = firstFrame;
    m_lastFrame = lastFrame;
    // Whole milliseconds: 30 fps gives 33. The inner bound avoids a division by zero, the outer
    // one a delay of 0 above 1000 fps, by which LoadInitImages would divide.
    m_frameDelay = std::max(1000 / std::max(fps, 1), 1);
    LoadInitImages();
}

// So many that one load never takes longer than the frames ahead of it last.
void UIImageVideoStream::LoadInitImages() {
    m_frames.clear();
    m_nextLoadingFrame = static_cast<float>(m_firstFrame);
    const double start = Time::Real();
    LoadNextFrame(true);
    // A first load of 50 ms at a delay of 33 gives 2, so the queue holds 4. It gets at least 3,
    // which lets OnFrame read m_frames[1].
    const int framesPerLoad = std::max(Math::CeilToInt((Time::Real() - start) * 1000 / m_frameDelay), 1);
    while (std::ssize(m_frames) < EXTRA_BUFFER_IMAGES + framesPerLoad) LoadNextFrame(true);
}

void UIImageVideoStream::LoadNextFrame(bool wait) {
    Frame& frame = m_frames.emplace_back(static_cast<int>(m_nextLoadingFrame));
    // Clamped so that the last number is met exactly, as GetPlaybackFinished tests for equality: 1
    // to 6 at speed 2 goes 1, 3, 5, 6.
    m_nextLoadingFrame = Math::Clamp(m_nextLoadingFrame + (m_rewindMode ? -m_playbackSpeed : m_playbackSpeed),
                                     m_firstFrame, m_lastFrame);
    if (m_framesType == EFramesType::E_UNKNOWN) return;

    const std::string path = fmt::format("{}{:02}", m_path, frame.number);
    const Class& type = m_framesType == EFramesType::E_SPRITES ? Sprite::StaticClass() : Texture::StaticClass();
    if (wait) {
        frame.image = Resources::Load(path, type);
    } else {
        frame.load = Resources::LoadAsync(path, type);
    }
}

void UIImageVideoStream::Play() {
    if (m_playing) return;
    if (m_frames.empty()) LoadInitImages();
    m_playing = true;
    m_shownSince = DateTime::UtcNow();
    HandOverFrame();
}

void UIImageVideoStream::Stop() {
    m_playing = false;
    // The frames let go before UnloadUnused. The listener comes last, so it finds the stream
    // stopped and can call Play again.
    m_frames.clear();
    Resources::UnloadUnused();
    if (m_listener) m_listener->onPlaybackFinished();
}

bool UIImageVideoStream::GetPlaybackFinished() const {
    return !m_playing || GetCurrentFrame() == (m_rewindMode ? m_firstFrame : m_lastFrame);
}

std::shared_ptr<Asset> UIImageVideoStream::GetCurrentFrameResource() const {
    if (m_frames.empty()) return nullptr;
    return m_frames.front().load ? m_frames.front().load->asset() : m_frames.front().image;
}

void UIImageVideoStream::HandOverFrame() const {
    const std::shared_ptr<Asset> image = GetCurrentFrameResource();
    if (m_listener && image) m_listener->onChangeResourceImage(image);
}

void UIImageVideoStream::OnFrame() {
    const DateTime due = m_shownSince + TimeSpan::FromMilliseconds(m_frameDelay);
    if (!m_playing || DateTime::UtcNow() < due) return;
    if (GetPlaybackFinished()) return Stop();
    // While the next picture is still loading, the old one stays on show and the check is repeated
    // next frame.
    if (m_frames[1].load && !m_frames[1].load->done()) return;

    m_shownSince = due;  // not now, so that lateness is made up
    m_frames.pop_front();
    LoadNextFrame(false);
    HandOverFrame();
    Resources::UnloadUnused();
}

}  // namespace game
