#pragma once
// The OpenAL output: one streaming source fed with 16-bit mono blocks from the mixer. Pump,
// once a frame, refills every block the device has played, so what is queued (blocks x
// blockFrames) is the delay from a sound's start to the speaker; it must outlast the longest
// frame, or the source runs dry and is restarted (a gap, no crash). OpenAL Soft on the desktop,
// emscripten's OpenAL over Web Audio in the browser.
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace hex {

class AudioDevice {
  public:
    static constexpr int kSampleRate = 48000;

    AudioDevice(int blockFrames, int blocks);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False with the reason when there is no device or it refuses the stream.
    bool Open(std::string& error);
    bool isOpen() const { return source_ != 0; }
    void Pump(Mixer& mixer);
    void Close();
    // Times the source ran dry and was started again.
    long underruns() const { return underruns_; }

  private:
    void Fill(unsigned buffer, Mixer& mixer);

    int blockFrames_;
    int blocks_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    unsigned source_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<float> mix_;
    std::vector<std::int16_t> pcm_;
    long underruns_ = 0;
};

}  // namespace hex
