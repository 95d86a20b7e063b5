/*
 * Turns the bytes of a RIFF WAVE file into mono float samples in [-1, 1) and a sample rate. Decode
 * finds the fmt and data chunks, reads the format fields and hands the data body to the 16-bit PCM
 * or the IMA ADPCM decoder, which fills the clip. Chunk bodies are views into the caller's bytes,
 * so nothing is copied until samples are written. The byte readers check no bounds; their callers
 * test the sizes first.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace hex {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatImaAdpcm = 0x11;
// The format is then the first two bytes of the sub-format GUID (OpenAL Soft's wave writer uses it).
constexpr int kFormatExtensible = 0xFFFE;
// A longer sound is a corrupt header, not content of ours.
constexpr int kMaxSampleRate = 192000;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Chunk {
    std::span<const std::uint8_t> body;
};

// The first chunk with the tag after the RIFF header; none when absent or cut short.
std::optional<Chunk> FindChunk(std::span<const std::uint8_t> bytes, std::string_view tag) {
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        // The loop condition keeps this subtraction from wrapping. Testing the size before the tag
        // means a returned body lies wholly inside the bytes.
        if (size > bytes.size() - at - 8) return std::nullopt;
        if (Tag(bytes, at, tag)) return Chunk{bytes.subspan(at + 8, size)};
        // Chunks start on even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}

constexpr std::array<int, 89> kStepTable{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble; bit 3 is only the sign, so both halves match. Magnitudes 0 to 3
// lower the step index, larger ones raise it.
constexpr std::array<int, 16> kIndexTable{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct AdpcmState {
    int predictor = 0;
    int index = 0;

    // Adds step / 8 plus the parts of the step picked by bits 0 to 2, then moves the index for the
    // following nibble. From a zero state, nibble 7 has step 7 and diff 0 + 1 + 3 + 7 = 11, so the
    // predictor becomes 11 and the index 8 (step 16).
    float Next(int nibble) {
        const int step = kStepTable[static_cast<std::size_t>(index)];
        int diff = step >> 3;
        if (nibble & 1) diff += step >> 2;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 4) diff += step;
        predictor = std::clamp(predictor + ((nibble & 8) ? -diff : diff), -32768, 32767);
        index = std::clamp(index + kIndexTable[static_cast<std::size_t>(nibble)], 0, 88);
        return static_cast<float>(predictor) / 32768.0f;
    }
};

}  // namespace

bool WavFile::Decode(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const std::optional<Chunk> format = FindChunk(bytes, "fmt ");
    const std::optional<Chunk> data = FindChunk(bytes, "data");
    if (!format || format->body.size() < 16 || !data) {
        error = "no complete fmt and data chunks";
        return false;
    }
    // The sub-format is read at offset 24, so the body must have 26 bytes; a shorter one keeps the
    // extensible tag and is refused below.
    const bool extensible = U16(format->body, 0) == kFormatExtensible && format->body.size() >= 26;
    const int tag = extensible ? U16(format->body, 24) : U16(format->body, 0);
    const int channels = U16(format->body, 2);
    const std::uint32_t rate = U32(format->body, 4);
    const int blockAlign = U16(format->body, 12);
    const int bits = U16(format->body, 14);
    if (rate == 0 || rate > kMaxSampleRate) {
        error = "sample rate " + std::to_string(rate) + " out of range";
        return false;
    }
    // Failures above leave the clip as it was; those below leave it with the new rate and no
    // samples.
    clip.sampleRate = static_cast<int>(rate);
    clip.samples.clear();
    if (tag == kFormatPcm && bits == 16 && (channels == 1 || channels == 2)) {
        return DecodePcm16(data->body, channels, clip);
    }
    if (tag == kFormatImaAdpcm && bits == 4 && channels == 1) {
        if (!DecodeImaAdpcm(data->body, blockAlign, clip, error)) return false;
        // The last block is padded; the fact chunk has the true length (a loop needs it exact).
        const std::optional<Chunk> fact = FindChunk(bytes, "fact");
        // Only ever shortens: two full 256-byte blocks decode to 2 * 505 = 1010 samples, and a
        // count of 800 drops the last 210.
        if (fact && fact->body.size() >= 4 && U32(fact->body, 0) < clip.samples.size()) {
            clip.samples.resize(U32(fact->body, 0));
        }
        return true;
    }
    error = "format " + std::to_string(tag) + " with " + std::to_string(channels) + " channels of " +
            std::to_string(bits) + " bits is not read (16-bit PCM or mono IMA ADPCM)";
    return false;
}

bool WavFile::DecodePcm16(std::span<const std::uint8_t> data, int channels, AudioClip& clip) {
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(channels);
    // Rounds down, so a trailing partial frame is dropped.
    const std::size_t frames = data.size() / frameBytes;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += static_cast<float>(static_cast<std::int16_t>(U16(data, i * frameBytes + 2u * c)));
        }
        // Averages the channels: stereo 16384 and 0 give 16384 / 65536 = 0.25.
        clip.samples[i] = sum / (32768.0f * static_cast<float>(channels));
    }
    return true;
}

// Each block: the first sample and the step index in a 4-byte header, then two samples a byte,
// low nibble first.
bool WavFile::DecodeImaAdpcm(std::span<const std::uint8_t> data, int blockAlign, AudioClip& clip,
                             std::string& error) {
    if (blockAlign <= 4) {
        error = "ADPCM block size " + std::to_string(blockAlign) + " too small";
        return false;
    }
    const std::size_t block = static_cast<std::size_t>(blockAlign);
    clip.samples.reserve(data.size() / block * (2 * (block - 4) + 1));
    // A short last block is decoded as far as it goes; under 4 bytes there is no whole header, so
    // the rest is ignored.
    for (std::size_t at = 0; at + 4 <= data.size(); at += block) {
        const std::size_t end = std::min(at + block, data.size());
        AdpcmState state;
        state.predictor = static_cast<std::int16_t>(U16(data, at));
        // Past 88 the first Next would read beyond kStepTable.
        state.index = std::min<int>(data[at + 2], 88);
        clip.samples.push_back(static_cast<float>(state.predictor) / 32768.0f);
        for (std::size_t i = at + 4; i < end; ++i) {
            clip.samples.push_back(state.Next(data[i] & 0x0f));
            clip.samples.push_back(state.Next(data[i] >> 4));
        }
    }
    return true;
}

}  // namespace hex
