/*
 * Counts a lifetime down in frames or seconds and destroys the owning object when it runs out,
 * first spawning a replacement if a template loads. The same check also runs at creation, so a
 * lifetime of zero or less ends there. A flag makes repeated destroy calls harmless.
 */
#include "game/core/components/SelfDestroy.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/core/objects/ObjectUtil.h"

namespace game {

DESCRIBE(SelfDestroy, m_mode, m_seconds, m_frames, m_replacementTemplate, DoDestroy)
DESCRIBE(DestroyInSeconds)
DESCRIBE(Destroy)

Ptr<SelfDestroy> SelfDestroy::AddToObject(SceneObject& object, float lifeTime, Mode mode) {
    return object.AddComponent<SelfDestroy>([&](SelfDestroy& added) {
        // Frames are whole numbers, so a lifeTime of 2.7 becomes 3.
        mode == Mode::FRAMES ? added.setFrames(Math::RoundToInt(lifeTime)) : added.setSeconds(lifeTime);
    });
}

void SelfDestroy::setSeconds(float seconds) {
    m_seconds = seconds;
    m_mode = Mode::SECONDS;
}

void SelfDestroy::setFrames(int frames) {
    m_frames = frames;
    m_mode = Mode::FRAMES;
}

void SelfDestroy::OnFrame() {
    // Counting comes before the check: from 2 frames, the second call reaches 0 and destroys the
    // object.
    if (m_mode == Mode::FRAMES && m_frames > 0) --m_frames;
    if (m_mode == Mode::SECONDS && m_seconds > 0) m_seconds -= Time::Delta();
    CheckDestroy();
}

void SelfDestroy::CheckDestroy() {
    if (m_mode == Mode::FRAMES ? m_frames < 1 : m_seconds <= 0) DoDestroy();
}

void SelfDestroy::DoDestroy() {
    // The object lasts until the frame ends, and must not be replaced twice meanwhile.
    if (std::exchange(m_destroyed, true)) return;
    // With no template loaded, the object goes without a successor.
    if (const SceneObject* source = Resources::LoadTemplate(m_replacementTemplate)) {
        source->Instantiate(object().parent(), [&](SceneObject& replacement) {
            Util::CopyFrom(replacement, object());
            replacement.setLayer(object().layer());
        });
    }
    object().Destroy();
}

// The mode must be set before the base runs its check, or a mode of FRAMES would have it test
// m_frames.
void DestroyInSeconds::OnCreate() {
    setMode(Mode::SECONDS);
    SelfDestroy::OnCreate();
}

}  // namespace game
