#include "engine/audio/AudioItem.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"

namespace engine {

DESCRIBE(AudioItem, id, category, clips, loop, volume, pitchSpread, minGap, maxAtOnce)
DESCRIBE(SoundBank, m_items)
DESCRIBE(AudioCategory, name, volume, placed, range, groupName)
DESCRIBE(AudioSettings, m_mixer, m_categories)

float AudioItem::length() const {
    const auto clip = clips.empty() ? nullptr : Resources::Load<SoundClip>(clips.front());
    return clip ? clip->length() : 0.f;
}

bool AudioItem::playedTooRecently() const {
    return lastPlayedAt && Time::Real() - *lastPlayedAt < minGap;
}

}  // namespace engine
