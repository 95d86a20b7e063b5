/*
 * Tests the WAV decoder on files assembled byte by byte in memory, so nothing is read from disk.
 * The Put helpers append little-endian fields, Wav wraps sample data in a header whose fields the
 * caller picks freely, valid or not, and Decode turns the bytes into float samples or refuses them
 * with a reason.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Low byte first; negative samples come out as two's complement, so -32768 becomes 00 80.
void Put16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, static_cast<int>(v & 0xffff));
    Put16(b, static_cast<int>(v >> 16));
}
// Copies exactly four characters without the terminator, so the tag must have at least four.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, int blockAlign,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own eight-byte header: the WAVE tag, the fmt header and body,
    // the data header and the data.
    Put32(b, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * blockAlign));
    Put16(b, blockAlign);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavFileTest, ReadsPcmMonoAndMixesStereoDown) {
    std::vector<std::uint8_t> mono;
    // Samples are divided by 32768, so these come out as exact floats and can be compared with ==.
    for (int v : {0, 16384, -32768}) Put16(mono, v);
    hex::AudioClip clip;
    std::string error;
    ASSERT_TRUE(hex::WavFile::Decode(Wav(1, 1, 22050, 16, 2, mono), clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));

    std::vector<std::uint8_t> stereo;
    // Two interleaved frames, each averaged: (16384 + 0) / 2 is 8192, or 0.25. The clip still
    // holds the mono result, which Decode must replace.
    for (int v : {16384, 0, -16384, -16384}) Put16(stereo, v);
    ASSERT_TRUE(hex::WavFile::Decode(Wav(1, 2, 48000, 16, 4, stereo), clip, error)) << error;
    EXPECT_EQ(clip.samples, (std::vector<float>{0.25f, -0.5f}));
}

// One block: a header sample of 1000 at step index 0, then nibbles 7 (up by 7/4 of a step plus
// an eighth) and 8 (no change, down by an eighth of the new step).
TEST(WavFileTest, DecodesImaAdpcmBlocks) {
    std::vector<std::uint8_t> block;
    Put16(block, 1000);
    block.push_back(0);
    block.push_back(0);
    // The low nibble comes first, so 0x87 gives 7, then 8. With the header's own sample that makes
    // three samples from five bytes.
    block.push_back(0x87);
    hex::AudioClip clip;
    std::string error;
    ASSERT_TRUE(hex::WavFile::Decode(Wav(0x11, 1, 22050, 4, 5, block), clip, error)) << error;
    ASSERT_EQ(clip.samples.size(), 3u);
    EXPECT_FLOAT_EQ(clip.samples[0], 1000.0f / 32768.0f);
    // step 7: 7/8 + 7/4 + 7/2 + 7 -> 0 + 1 + 3 + 7 = 11 (integer shifts); index +8 -> step 16, an eighth of it is 2
    EXPECT_FLOAT_EQ(clip.samples[1], 1011.0f / 32768.0f);
    EXPECT_FLOAT_EQ(clip.samples[2], (1011.0f - 2.0f) / 32768.0f);
}

TEST(WavFileTest, RefusesWhatItCannotReadWithAReason) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Cuts the file to one data byte while its header still promises four.
    std::vector<std::uint8_t> truncated = Wav(1, 1, 22050, 16, 2, {0, 0, 0, 0});
    truncated.resize(truncated.size() - 3);
    // The second case is a RIFF file of another kind; the last has blocks too small for the
    // four-byte ADPCM header.
    const std::vector<Case> cases{
        {{}, "not a RIFF WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        {truncated, "no complete fmt and data chunks"},
        {Wav(3, 1, 22050, 32, 4, {0, 0, 0, 0}), "format 3"},
        {Wav(1, 1, 0, 16, 2, {0, 0}), "sample rate 0"},
        {Wav(0x11, 1, 22050, 4, 2, {0, 0}), "block size 2"},
    };
    for (const Case& c : cases) {
        hex::AudioClip clip;
        std::string error;
        EXPECT_FALSE(hex::WavFile::Decode(c.bytes, clip, error)) << c.reason;
        // Only part of the message is matched, so its wording around the reason may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
