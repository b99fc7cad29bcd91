/*
 * Drives the sound library over a string in memory: a WAV is written into it, then reopened from
 * it and checked frame by frame, both straight through and after seeks. Bytes that hold no sound
 * must give a null handle.
 */
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoundFileTest, WhatIsWrittenIsReadBackWholeAndFromAnyPlaceItSeeks) {
    // A ramp, so that each frame tells where it is.
    std::vector<short> ramp(4000);
    // The last value is 3999 * 8 = 31992, which still fits a short, so no two frames share a
    // value.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<short>(i * 8);
    std::string bytes;
    {
        SoundFile written(bytes, {.samplerate = 22050, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16});
        ASSERT_TRUE(written.handle());
        // In two pieces, the second written over the end of what the library already laid down.
        EXPECT_EQ(sf_writef_short(written.handle(), ramp.data(), 1000), 1000);
        EXPECT_EQ(sf_writef_short(written.handle(), ramp.data() + 1000, 3000), 3000);
    }
    // One channel of 16-bit samples takes 8000 bytes, and the header comes on top.
    ASSERT_GT(bytes.size(), ramp.size() * 2);

    const SoundFile read(bytes);
    ASSERT_TRUE(read.handle());
    EXPECT_EQ(read.info().frames, 4000);
    EXPECT_EQ(read.info().samplerate, 22050);
    EXPECT_EQ(read.info().channels, 1);
    std::vector<short> back(4100);
    EXPECT_EQ(sf_readf_short(read.handle(), back.data(), 4100), 4000) << "no more than there is";
    back.resize(4000);
    EXPECT_EQ(back, ramp);
    EXPECT_EQ(sf_readf_short(read.handle(), back.data(), 10), 0) << "nothing past the end";

    // Each check below also reads one frame, which moves the place on: after 1500 it stands at
    // 1501, so 500 back gives 1001.
    const std::tuple<sf_count_t, int, sf_count_t> seeks[] = {
        {1500, SEEK_SET, 1500}, {-500, SEEK_CUR, 1001}, {-100, SEEK_END, 3900}, {0, SEEK_SET, 0}};
    for (const auto& [offset, from, frame] : seeks) {
        EXPECT_EQ(sf_seek(read.handle(), offset, from), frame) << offset << " from " << from;
        short one = 0;
        EXPECT_EQ(sf_readf_short(read.handle(), &one, 1), 1);
        EXPECT_EQ(one, ramp[frame]) << offset << " from " << from;
    }
}

TEST(SoundFileTest, BytesThatAreNoSoundOpenToNothing) {
    for (const std::string_view bytes : {std::string_view(), std::string_view("RIFF"), std::string_view("not a sound")})
        EXPECT_FALSE(SoundFile(bytes).handle()) << bytes;
}

}  // namespace
}  // namespace engine
