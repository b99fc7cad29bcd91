/*
 * Lists the fields by which the sound data is described, and answers how long an item is and
 * whether it may play again yet.
 */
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
    if (knownLength) return *knownLength;
    const auto clip = clips.empty() ? nullptr : Resources::Load<SoundClip>(clips.front());
    // A clip still to be downloaded is read again when next asked.
    if (!clip) return 0.f;
    knownLength = clip->length();
    return *knownLength;
}

bool AudioItem::playedTooRecently() const {
    // An item that has never played is never too early. With a gap of 0.04, 0.03 seconds is.
    return lastPlayedAt && Time::Real() - *lastPlayedAt < minGap;
}

}  // namespace engine
