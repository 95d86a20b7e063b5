#pragma once
// Reads the WAV files of content/Sound: 16-bit PCM (mono or stereo, mixed down to mono) and
// IMA ADPCM (mono, the compact form the long music loop is kept in). Anything else, or a file
// cut short, is refused with a one-line reason.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace hex {

class WavFile {
  public:
    static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string& error);

  private:
    static bool DecodePcm16(std::span<const std::uint8_t> data, int channels, AudioClip& clip);
    static bool DecodeImaAdpcm(std::span<const std::uint8_t> data, int blockAlign, AudioClip& clip,
                               std::string& error);
};

}  // namespace hex
