#pragma once

#include "bake/frame/Job.h"

namespace bake {

/// A piece of music as notes in time. See docs/sound.md for how it is written.
struct Score {
    struct Track {
        bool drums = false;
        int instrument = 0;  // General MIDI, from 0
        float volume = 1.f;
        float pan = 0.f;
        float reverb = 0.f;
    };
    struct Note {
        size_t track = 0;
        int key = 0;
        int velocity = 0;
        double start = 0.;  // seconds
        double end = 0.;
    };

    static Score Read(const Job& job, const Json& data);

    std::vector<Track> tracks;
    std::vector<Note> notes;
    double seconds = 0.;
};

}  // namespace bake
